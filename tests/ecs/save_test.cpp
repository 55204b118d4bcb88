// The saving tables: values in their saved forms, and back.
#include <map>
#include <nlohmann/json.hpp>
#include <span>
#include <utility>

#include "ecs/saving/save_slots.h"
#include "ecs_test_support.h"

namespace ecs_test {
namespace {

using SaveTest = ContextsTest;

// Throws on an unknown name, so a misspelt one ends the test with that name in the message instead
// of a null dereference. The Game table is the default; components of another context need their
// own table passed in.
const ecs::SaveSlot& Slot(const char* fullClassName, std::span<const ecs::SaveSlot> slots = ecs::GameSaveSlots()) {
    const ecs::SaveSlot* slot = ecs::FindSaveSlot(slots, fullClassName);
    if (slot == nullptr)
        throw std::runtime_error(std::string("no saved component ") + fullClassName);
    return *slot;
}

// The written form is compared as exact text, so the order of keys counts: squadNumber comes first
// although the alphabet would put indexEnemy before it.
TEST_F(SaveTest, RecordsListWritesFieldsInDeclarationOrderAndReadsBack) {
    GameEntity profile = game.CreateEntity();
    profile.AddListOfDeathEnemy({{1, 2}, {3, 4}});
    const ecs::SaveSlot& slot = Slot("Core.UserData.ListOfDeathEnemyComponent");
    ecs::SavedValue value;
    slot.get(game, profile.id(), value);
    EXPECT_EQ(value.dump(), R"([{"squadNumber":1,"indexEnemy":2},{"squadNumber":3,"indexEnemy":4}])");

    GameEntity loaded = game.CreateEntity();
    // The entity has no such component yet, so set must be able to add it, not just replace a
    // value.
    slot.set(game, loaded.id(), ecs::SavedValue::parse(R"([{"indexEnemy":9}])"));
    ASSERT_EQ(loaded.listOfDeathEnemy().value.size(), 1u);
    EXPECT_EQ(loaded.listOfDeathEnemy().value[0].squadNumber, 0);  // missing field keeps its default
    EXPECT_EQ(loaded.listOfDeathEnemy().value[0].indexEnemy, 9);
}

// The saved value is one string that contains JSON, not a JSON object. That is why the expected
// value is built from a string and not parsed.
TEST_F(SaveTest, MapStoredAsTextIsKeyedByMemberNames) {
    GameEntity e = game.CreateEntity();
    e.AddRescuedVillagersData({{VillagerType::Usual, 2}, {VillagerType::Banker, 1}});
    const ecs::SaveSlot& slot = Slot("Core.UserData.RescuedVillagersDataComponent");
    ecs::SavedValue value;
    slot.get(game, e.id(), value);
    EXPECT_EQ(value, ecs::SavedValue(R"({"Usual":2,"Banker":1})"));
    slot.set(game, e.id(), ecs::SavedValue(R"({"Farmer":5})"));
    EXPECT_EQ(e.rescuedVillagersData().Value.at(VillagerType::Farmer), 5);
}

TEST_F(SaveTest, UnconvertibleValuesRaiseAndLeaveTheEntityAlone) {
    GameEntity e = game.CreateEntity();
    e.AddUserDataGold(10);
    const ecs::SaveSlot& slot = Slot("Core.UserData.UserDataGoldComponent");
    // 2^40 doesn't fit in 32 bits and its low 32 bits are all zero, so a plain narrowing cast
    // would quietly store 0 gold. The range has to be checked before the value is narrowed.
    EXPECT_THROW(slot.set(game, e.id(), ecs::SavedValue(std::int64_t{1} << 40)), ecs::SavedValueError);
    EXPECT_THROW(slot.set(game, e.id(), ecs::SavedValue("ten")), ecs::SavedValueError);
    // Still 10 after both refusals: the conversion has to succeed before the component is touched.
    EXPECT_EQ(e.userDataGold().value, 10);
    slot.set(game, e.id(), ecs::SavedValue(nullptr));  // null reads as zero
    EXPECT_EQ(e.userDataGold().value, 0);
}

TEST_F(SaveTest, ATruthValueReadsFromANumberAsNotZero) {
    GameEntity e = game.CreateEntity();
    const ecs::SaveSlot& slot = Slot("BuildPurchasedComponent");
    // 0.5 is the telling case: it must be compared with zero as it stands, since cutting it to an
    // integer first would give 0 and read as false.
    const struct {
        const char* stored;
        bool read;
    } cases[] = {{"true", true}, {"false", false}, {"1", true},    {"0", false},
                 {"-2", true},   {"0.5", true},    {"0.0", false}, {"null", false}};
    for (const auto& c : cases) {
        slot.set(game, e.id(), ecs::SavedValue::parse(c.stored));
        EXPECT_EQ(e.buildPurchased().value, c.read) << c.stored;
    }
    EXPECT_THROW(slot.set(game, e.id(), ecs::SavedValue("yes")), ecs::SavedValueError);
    ecs::SavedValue written;
    // The last case of the loop, null, left the value false, and the refused text did not change
    // it.
    slot.get(game, e.id(), written);
    EXPECT_EQ(written.dump(), "false") << "written as a truth value still";
}

TEST_F(SaveTest, AnEnumerationReadsFromItsNumberItsNameOrItsNumberAsText) {
    GameEntity e = game.CreateEntity();
    const ecs::SaveSlot& slot = Slot("Core.UserData.UserDataLevelTypeComponent");
    for (const char* stored : {"1", R"("Bonus")", R"("1")"}) {
        // Back to Main before each form, otherwise the Bonus left by the previous round would let
        // a set that does nothing pass.
        e.ReplaceUserDataLevelType(LevelType::Main);
        slot.set(game, e.id(), ecs::SavedValue::parse(stored));
        EXPECT_EQ(e.userDataLevelType().Value, LevelType::Bonus) << stored;
    }
    // Refused are a number that no member has, as number and as text, a name in the wrong case, an
    // unknown name and a truth value.
    for (const char* refused : {"7", R"("bonus")", R"("Elsewhere")", R"("7")", "true"})
        EXPECT_THROW(slot.set(game, e.id(), ecs::SavedValue::parse(refused)), ecs::SavedValueError) << refused;
    EXPECT_EQ(e.userDataLevelType().Value, LevelType::Bonus);
    ecs::SavedValue written;
    slot.get(game, e.id(), written);
    // The last form accepted was the text "1", yet it is written as a bare number: the form read
    // is not remembered.
    EXPECT_EQ(written.dump(), "1");
}

// The buff table: one text a kind in its written form; the single keyed text of earlier builds still reads.
TEST_F(SaveTest, TheBuffTableIsAListOfEntryTextsAndItsEarlierFormStillReads) {
    UiContext& ui = contexts.ui;
    const ecs::SaveSlot& slot = Slot("UiBuffElementsComponent", ecs::UiSaveSlots());
    UiEntity table = ui.CreateEntity();
    table.AddUiBuffElements({{ButtonType::Speed, {2, 5}}, {ButtonType::Magnet, {0, 1}}});
    ecs::SavedValue written;
    slot.get(ui, table.id(), written);
    // Each entry is a string of its own inside the list, hence the escaped quotes. Speed is
    // written as 1 and Magnet as 3.
    EXPECT_EQ(written.dump(), R"(["{\"buttonType\":1,\"buffLevel\":2,\"buffCurrentCurrency\":5}",)"
                              R"("{\"buttonType\":3,\"buffLevel\":0,\"buffCurrentCurrency\":1}"])");

    const std::map<ButtonType, std::pair<int, int>> expected = {{ButtonType::Speed, {2, 5}},
                                                                {ButtonType::Magnet, {0, 1}}};
    // Three stored forms must give the same table: the text just written, the single keyed text
    // where Item1 is the level and Item2 the currency, and a list that names one button and
    // numbers the other. Its Magnet entry has no buffLevel and gets 0.
    for (const ecs::SavedValue& stored :
         {written, ecs::SavedValue(R"({"Speed":{"Item1":2,"Item2":5},"Magnet":{"Item1":0,"Item2":1}})"),
          ecs::SavedValue::array({R"({"buttonType":"Speed","buffLevel":2,"buffCurrentCurrency":5})",
                                  R"({"buttonType":3,"buffCurrentCurrency":1})"})}) {
        UiEntity loaded = ui.CreateEntity();
        slot.set(ui, loaded.id(), stored);
        EXPECT_EQ(loaded.uiBuffElements().value, expected) << stored.dump();
    }

    // The same button twice is an error, not a case of the later entry winning; that would have
    // left Speed at level 3.
    const ecs::SavedValue twice = ecs::SavedValue::array({R"({"buttonType":1,"buffLevel":2,"buffCurrentCurrency":5})",
                                                          R"({"buttonType":1,"buffLevel":3,"buffCurrentCurrency":0})"});
    for (const ecs::SavedValue& refused : {twice, ecs::SavedValue::array({"{not json"}), ecs::SavedValue::array({7})})
        EXPECT_THROW(slot.set(ui, table.id(), refused), ecs::SavedValueError) << refused.dump();
    EXPECT_EQ(table.uiBuffElements().value.at(ButtonType::Speed).first, 2) << "a refused table leaves the old one";
}

// HashCode is a real Game component with a slot, so a null result here means that it isn't saved,
// not that the name is unknown.
TEST_F(SaveTest, OnlySavedComponentsHaveRows) {
    EXPECT_EQ(ecs::FindSaveSlot(ecs::GameSaveSlots(), "HealthComponent")->slot, GameComponentsLookup::Health);
    EXPECT_EQ(ecs::FindSaveSlot(ecs::GameSaveSlots(), "Core.Common.HashCodeComponent"), nullptr);
}

}  // namespace
}  // namespace ecs_test

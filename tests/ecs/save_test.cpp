// The saving tables: values in their saved forms, and back.
#include <nlohmann/json.hpp>

#include "ecs/saving/save_slots.h"
#include "ecs_test_support.h"

namespace ecs_test {
namespace {

using SaveTest = ContextsTest;

const ecs::SaveSlot& Slot(const char* fullClassName) {
    const ecs::SaveSlot* slot = ecs::FindSaveSlot(ecs::GameSaveSlots(), fullClassName);
    if (slot == nullptr)
        throw std::runtime_error(std::string("no saved component ") + fullClassName);
    return *slot;
}

TEST_F(SaveTest, RecordsListWritesFieldsInDeclarationOrderAndReadsBack) {
    GameEntity profile = game.CreateEntity();
    profile.AddListOfDeathEnemy({{1, 2}, {3, 4}});
    const ecs::SaveSlot& slot = Slot("Core.UserData.ListOfDeathEnemyComponent");
    ecs::SavedValue value;
    slot.get(game, profile.id(), value);
    EXPECT_EQ(value.dump(), R"([{"squadNumber":1,"indexEnemy":2},{"squadNumber":3,"indexEnemy":4}])");

    GameEntity loaded = game.CreateEntity();
    slot.set(game, loaded.id(), ecs::SavedValue::parse(R"([{"indexEnemy":9}])"));
    ASSERT_EQ(loaded.listOfDeathEnemy().value.size(), 1u);
    EXPECT_EQ(loaded.listOfDeathEnemy().value[0].squadNumber, 0);  // missing field keeps its default
    EXPECT_EQ(loaded.listOfDeathEnemy().value[0].indexEnemy, 9);
}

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
    EXPECT_THROW(slot.set(game, e.id(), ecs::SavedValue(std::int64_t{1} << 40)), ecs::SavedValueError);
    EXPECT_THROW(slot.set(game, e.id(), ecs::SavedValue("ten")), ecs::SavedValueError);
    EXPECT_EQ(e.userDataGold().value, 10);
    slot.set(game, e.id(), ecs::SavedValue(nullptr));  // null reads as zero
    EXPECT_EQ(e.userDataGold().value, 0);
}

TEST_F(SaveTest, OnlySavedComponentsHaveRows) {
    EXPECT_EQ(ecs::FindSaveSlot(ecs::GameSaveSlots(), "HealthComponent")->slot, GameComponentsLookup::Health);
    EXPECT_EQ(ecs::FindSaveSlot(ecs::GameSaveSlots(), "Core.Common.HashCodeComponent"), nullptr);
}

}  // namespace
}  // namespace ecs_test

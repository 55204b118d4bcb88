// The generated registries: slot numbers, names, and the running order of event and cleanup systems.
#include <algorithm>
#include <cstring>

#include "ecs_test_support.h"

namespace ecs_test {
namespace {

// Slots are positions in one numbered table, so the last one, 1515, is TotalComponents minus one.
// The samples are spread over the range to help locate a shift: if 29 still holds but 76 fails, a
// component was added or dropped between those two.
TEST(RegistryTest, GameSlotsAreWhereSavedRecordsAndViewsExpectThem) {
    EXPECT_EQ(GameComponentsLookup::TotalComponents, 1516);
    EXPECT_EQ(GameComponentsLookup::AbilityCounter, 0);
    EXPECT_EQ(GameComponentsLookup::UnitPool, 28);
    EXPECT_EQ(GameComponentsLookup::AbilityStateTypeListener, 29);
    EXPECT_EQ(GameComponentsLookup::ALLPointBusy, 76);
    EXPECT_EQ(GameComponentsLookup::HashCode, 393);
    EXPECT_EQ(GameComponentsLookup::TimeScale, 405);
    EXPECT_EQ(GameComponentsLookup::UserData, 489);
    EXPECT_EQ(GameComponentsLookup::SkinZerirUI, 1239);
    EXPECT_EQ(GameComponentsLookup::TimeScaleListener, 1347);
    EXPECT_EQ(GameComponentsLookup::XAxisRotationListener, 1515);
}

TEST(RegistryTest, NamesAndFullClassNamesByContext) {
    struct Case {
        const engine::ecs::ContextInfo& info;
        int slot;
        const char* name;
        const char* fullClassName;
    };
    // The two TimeScale strings hold U+0441, a Cyrillic letter that looks like a Latin c, and the
    // escape keeps it visible. Retyped in Latin they would no longer match. Full class names can't
    // be worked out from the short ones: some have a namespace, some don't, and SaveData has no
    // Component suffix.
    const Case cases[] = {
        {GameContextInfo(), GameComponentsLookup::HashCode, "HashCode", "Core.Common.HashCodeComponent"},
        {GameContextInfo(), GameComponentsLookup::TimeScale, "TimeS\u0441ale", "Core.Common.TimeS\u0441aleComponent"},
        {GameContextInfo(), GameComponentsLookup::SaveData, "SaveData", "Core.DataStorage.SaveData"},
        {GameContextInfo(), GameComponentsLookup::AdsActiveStateListener, "AdsActiveStateListener",
         "AdsActiveStateListenerComponent"},
        {GameContextInfo(), GameComponentsLookup::GameSetActiveListener, "GameSetActiveListener",
         "GameSetActiveListenerComponent"},
        {MetaContextInfo(), MetaComponentsLookup::MetaCurrencyReward, "MetaCurrencyReward",
         "_GameLogic_.Meta.BattlePass.MetaCurrencyRewardComponent"},
        {UiContextInfo(), UiComponentsLookup::SetActive, "SetActive", "SetActiveComponent"},
    };
    // The slot number is used directly as an index, so a row that sits at the wrong position shows
    // up here as a wrong name.
    for (const Case& c : cases) {
        EXPECT_STREQ(c.info.slots[c.slot].name, c.name);
        EXPECT_STREQ(c.info.slots[c.slot].fullClassName, c.fullClassName);
    }
    EXPECT_EQ(GameContextInfo().slotCount, GameComponentsLookup::TotalComponents);
    EXPECT_EQ(UiComponentsLookup::TotalComponents, 477);
    EXPECT_EQ(MetaComponentsLookup::TotalComponents, 106);
    EXPECT_EQ(LevelContextInfo().slotCount, 0);
}

// A failed search gives -1 rather than 0, because 0 is a real slot (AbilityCounter). A difference
// in case alone is enough to miss.
TEST(RegistryTest, LoadSideFindsSlotsByExactFullClassName) {
    Contexts contexts;
    EXPECT_EQ(contexts.game.FindSlotByFullClassName("Core.Common.HashCodeComponent"), 393);
    EXPECT_EQ(contexts.game.FindSlotByFullClassName("core.common.hashcodecomponent"), -1);
    EXPECT_EQ(contexts.game.FindSlotByFullClassName("Core.Common.TimeScaleComponent"), -1);  // Latin c
}

int Listeners(std::span<const engine::ecs::EventRow> rows) {
    return static_cast<int>(rows.size());
}

// Game and Ui hold 414 and 150 of the 591 event rows, which leaves 27 for the other seven contexts
// together. A row that moves between two of those seven keeps the sum, so this test doesn't notice
// it.
TEST(RegistryTest, EveryContextHasItsEventAndCleanupSystems) {
    const int events = Listeners(AdvEventRows()) + Listeners(AnalyticEventRows()) + Listeners(AudioEventRows()) +
                       Listeners(GameEventRows()) + Listeners(InputEventRows()) + Listeners(LevelEventRows()) +
                       Listeners(MetaEventRows()) + Listeners(StateEventRows()) + Listeners(UiEventRows());
    EXPECT_EQ(events, 591);
    EXPECT_EQ(GameEventRows().size(), 414u);
    EXPECT_EQ(UiEventRows().size(), 150u);
    const std::size_t cleanups = AdvCleanupRows().size() + AnalyticCleanupRows().size() + AudioCleanupRows().size() +
                                 GameCleanupRows().size() + InputCleanupRows().size() + LevelCleanupRows().size() +
                                 MetaCleanupRows().size() + StateCleanupRows().size() + UiCleanupRows().size();
    EXPECT_EQ(cleanups, 410u);
    EXPECT_EQ(GameCleanupRows().size(), 252u);
}

// Rows 0, 17 and 411 follow the alphabet, from A to X, but 412 and 413 step back to T and P.
// Sorting the whole table by name would move those two and change the running order.
TEST(RegistryTest, GameEventOrderKeepsItsTwoLateSystems) {
    const auto rows = GameEventRows();
    EXPECT_STREQ(rows[0].system, "AbilityStateTypeEventSystem");
    EXPECT_STREQ(rows[17].system, "AnyAliveBotsCountEventSystem");
    EXPECT_STREQ(rows[411].system, "XAxisRotationEventSystem");
    EXPECT_STREQ(rows[412].system, "TimerActionPreparedFinishEventSystem");
    EXPECT_STREQ(rows[413].system, "PulseAnimationAreaActivateRemovedEventSystem");
    const auto removed = std::count_if(rows.begin(), rows.end(),
                                       [](const auto& r) { return r.kind == engine::ecs::EventKind::Removed; });
    EXPECT_EQ(removed, 19);
}

// Rows that destroy and rows that don't are mixed: row 0 doesn't, row 1 does, row 251 is a Remove
// row again. Grouping them by kind would break the order checked here.
TEST(RegistryTest, GameCleanupRunsInItsOwnOrder) {
    const auto rows = GameCleanupRows();
    EXPECT_STREQ(rows[0].system, "RemovePlayerLevelUpGameSystem");
    EXPECT_FALSE(rows[0].destroy);
    EXPECT_STREQ(rows[1].system, "DestroyPlayerLevelUpAnimationTimerEndGameSystem");
    EXPECT_TRUE(rows[1].destroy);
    EXPECT_STREQ(rows[251].system, "RemoveSpeedEffectGameSystem");
    // With 252 rows in all, 49 that destroy leave 203 that don't.
    const auto destroys = std::count_if(rows.begin(), rows.end(), [](const auto& r) { return r.destroy; });
    EXPECT_EQ(destroys, 49);
}

}  // namespace
}  // namespace ecs_test

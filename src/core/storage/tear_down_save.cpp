/*
 * Stores the play time of the current level when the game is torn down. The profile is updated
 * first and the records are written after it, so a profile that is itself a holder writes the new
 * value.
 */
#include "core/storage/tear_down_save.h"

#include <vector>

#include "core/storage/save_record.h"
#include "core/tools/game_tools_numbers.h"
#include "ecs/saving/save_slots.h"
#include "engine/ecs/members.h"
#include "engine/platform/preference_store.h"
#include "engine/time/date_time_source.h"

AnalyticSavePlayTimeTearDownSystem::AnalyticSavePlayTimeTearDownSystem(GameContext& game,
                                                                       engine::PreferenceStore& store,
                                                                       const engine::DateTimeSource& dates)
    : game_(game), store_(store), dates_(dates) {}

void AnalyticSavePlayTimeTearDownSystem::TearDown() {
    GameEntity profile = game_.userDataEntity();
    // Without a profile or a start time, an earlier closing time is left as it is.
    if (!profile.null() && profile.hasUserDataGameLevelStartPlayTime()) {
        profile.ReplaceUserDataGameLevelPlayTimeCloseGame(
            GameTools::WholeSecondsBetween(profile.userDataGameLevelStartPlayTime().value, dates_.LocalNow()));
    }
    // The play time at closing is the one component that belongs to a tear-down record; it is written in the
    // save record's own form.
    std::vector<ecs::SaveSlot> tearDownSlots;
    // Narrowing the table to one slot is what limits the record. A holder without that component
    // still gets {} stored under its key.
    for (const ecs::SaveSlot& slot : ecs::GameSaveSlots())
        if (slot.slot == GameComponentsLookup::UserDataGameLevelPlayTimeCloseGame)
            tearDownSlots.push_back(slot);
    for (GameEntity holder : Members(game_, GameMatcher::DataKeyTearDown))
        store_.SetString(holder.dataKeyTearDown().value,
                         core::storage::WriteSaveRecord(game_, holder.id(), tearDownSlots));
}

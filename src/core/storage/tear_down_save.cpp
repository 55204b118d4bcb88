#include "core/storage/tear_down_save.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "core/storage/save_record.h"
#include "ecs/saving/save_slots.h"
#include "engine/platform/preference_store.h"
#include "engine/time/date_time_source.h"

AnalyticSavePlayTimeTearDownSystem::AnalyticSavePlayTimeTearDownSystem(GameContext& game,
                                                                       engine::PreferenceStore& store,
                                                                       const engine::DateTimeSource& dates)
    : game_(game), store_(store), dates_(dates) {}

void AnalyticSavePlayTimeTearDownSystem::TearDown() {
    GameEntity profile = game_.userDataEntity();
    if (!profile.null() && profile.hasUserDataGameLevelStartPlayTime()) {
        const double seconds =
            std::trunc(dates_.LocalNow().SecondsSince(profile.userDataGameLevelStartPlayTime().value));
        // Held at the ends of the 32-bit range rather than wrapped.
        const double held = std::clamp(seconds, double(std::numeric_limits<std::int32_t>::min()),
                                       double(std::numeric_limits<std::int32_t>::max()));
        profile.ReplaceUserDataGameLevelPlayTimeCloseGame(static_cast<int>(held));
    }
    // The play time at closing is the one component that belongs to a tear-down record; it is written in the
    // save record's own form.
    std::vector<ecs::SaveSlot> tearDownSlots;
    for (const ecs::SaveSlot& slot : ecs::GameSaveSlots())
        if (slot.slot == GameComponentsLookup::UserDataGameLevelPlayTimeCloseGame)
            tearDownSlots.push_back(slot);
    std::vector<GameEntity> holders;
    game_.GetEntities(game_.GetGroup(GameMatcher::DataKeyTearDown), holders);
    for (GameEntity holder : holders)
        store_.SetString(holder.dataKeyTearDown().value,
                         core::storage::WriteSaveRecord(game_, holder.id(), tearDownSlots));
}

#pragma once
// The tear-down record of the profile: on closing, the level's play time so far goes on the profile and every
// holder of a tear-down key writes its tear-down components under that key, as one JSON object.
//
// Nothing in the running game registers this system, so no tear-down record is ever written; it is kept with its
// rule, and its test shows what it would store.

#include "ecs/contexts.h"

namespace engine {
class DateTimeSource;
class PreferenceStore;
}  // namespace engine

class AnalyticSavePlayTimeTearDownSystem final : public engine::ecs::ITearDownSystem {
public:
    AnalyticSavePlayTimeTearDownSystem(GameContext& game, engine::PreferenceStore& store,
                                       const engine::DateTimeSource& dates);
    void TearDown() override;

private:
    GameContext& game_;
    engine::PreferenceStore& store_;
    const engine::DateTimeSource& dates_;
};

#pragma once
// The rules of the way into and out of bonus levels: the list screen, its elements (one a bonus level, open from
// the row's hero level on), the start from the list, the exit button, its confirmation and the exit itself, and the
// game screen's bonus-level label. They take their places in the bonus-level list.

#include "ecs/contexts.h"

class BonusLevelsConfigData;
class BonusLevelSettingsConfig;

namespace engine {
class DateTimeSource;
class FrameClock;
class PreferenceStore;
class World;
}  // namespace engine

struct BonusEntrySettings {
    const BonusLevelsConfigData& bonusLevels;
    const BonusLevelSettingsConfig& settings;
    const engine::DateTimeSource& dates;
    engine::World& world;
    const engine::FrameClock& clock;
    engine::PreferenceStore& prefs;
};

void AddBonusLevelScreenInitialization(engine::ecs::Feature& list, Contexts& contexts);
void AddBonusEntryRules(engine::ecs::Feature& list, Contexts& contexts, const BonusEntrySettings& settings);
void AddBonusLevelListScreenVisibility(engine::ecs::Feature& list, Contexts& contexts);

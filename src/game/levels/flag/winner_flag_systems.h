#pragma once
// The winner flag's rules: when it can be taken (villagers free, enemies dead, on level 0 the first buff bought),
// the capture while the hero stands in its zone, the money offer on a level's last stage, the marker that points to
// the flag, and the end of a stage or bonus level once the capture animation has ended.

#include "ecs/contexts.h"

class GameConfig;
class MetaConfig;
class GameLevelsConfigData;
class BonusLevelsConfigData;

namespace engine {
class FrameClock;
class DateTimeSource;
class PreferenceStore;
class Random;
}  // namespace engine

struct WinnerFlagSettings {
    const GameLevelsConfigData& levels;
    const BonusLevelsConfigData& bonusLevels;
    const MetaConfig& meta;
    const GameConfig& game;
    const engine::FrameClock& clock;
    const engine::DateTimeSource& dates;
    engine::PreferenceStore& prefs;
    engine::Random& random;
};

class WinnerFlagSystems final : public engine::ecs::Feature {
public:
    WinnerFlagSystems(Contexts& contexts, const WinnerFlagSettings& settings);
};

#pragma once
// The game scene's top system list and the gameplay list inside it, each feature's group in its running order
// (engine::ecs::MemberNames lists them).

#include "ecs/ecs.h"

class AppRun;
class GameConfig;

class GameSystems final : public engine::ecs::Feature {
public:
    GameSystems(Contexts& contexts, const GameConfig& gameConfig, AppRun& run);
};

class GameCoreSystems final : public engine::ecs::Feature {
public:
    GameCoreSystems(Contexts& contexts, AppRun& run);
};

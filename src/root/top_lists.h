#pragma once
// The game scene's top system list and the gameplay list inside it. Both remember, slot by slot, which member
// they hold and which feature has not landed yet, in running order.

#include <string>
#include <vector>

#include "ecs/ecs.h"

class AppRun;
class GameConfig;

struct ListSlot {
    const char* name;
    bool present;  // false: the feature's group is not built yet, and its place is kept empty
};

class GameSystems final : public Feature {
public:
    GameSystems(Contexts& contexts, const GameConfig& gameConfig, AppRun& run);
    const std::vector<ListSlot>& slots() const { return slots_; }

private:
    std::vector<ListSlot> slots_;
};

// Stands in the top list and stays empty.
class TearDownSystems final : public Feature {
public:
    explicit TearDownSystems(Contexts& contexts) { (void)contexts; }
};

class GameCoreSystems final : public Feature {
public:
    GameCoreSystems(Contexts& contexts, AppRun& run);
    const std::vector<ListSlot>& slots() const { return slots_; }
    const GameSystems& gameSystems() const { return *gameSystems_; }

private:
    std::vector<ListSlot> slots_;
    GameSystems* gameSystems_ = nullptr;
};

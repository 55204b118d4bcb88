#pragma once
// Shared helpers for the entity-layer tests: a fresh root per test and views that record what they hear.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ecs/ecs.h"

namespace ecs_test {

class ContextsTest : public ::testing::Test {
protected:
    Contexts contexts;
    GameContext& game = contexts.game;
};

// A view that records every Health event it hears.
class HealthView final : public engine::Object, public IHealthListener {
public:
    void OnHealth(GameEntity entity, int value) override { heard.push_back({entity, value}); }
    struct Call {
        GameEntity entity;
        int value;
    };
    std::vector<Call> heard;
};

// Collects the entities of a trigger and keeps a copy of each batch, filtering nothing out.
class RecordingSystem final : public engine::ecs::ReactiveSystem<GameEntity> {
public:
    RecordingSystem(GameContext& game, engine::ecs::Trigger trigger, std::vector<std::vector<GameEntity>>& batches)
        : ReactiveSystem(game, trigger), batches_(batches) {}

private:
    void Execute(GameEntities entities) override { batches_.emplace_back(entities.begin(), entities.end()); }
    std::vector<std::vector<GameEntity>>& batches_;
};

}  // namespace ecs_test

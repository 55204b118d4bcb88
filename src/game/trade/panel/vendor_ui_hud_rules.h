#pragma once
// Three small rules of the vendor panel that run in the interface's lists rather than the trader's: the buff list
// toggle, and two that only watch (the panel's activity, the wait area's start).

#include "ecs/ecs.h"

// Flips the shown state of the vendor buff list on a press of its close button.
class UnwrapUIvendorBuffsReactiveSystem final : public engine::ecs::ReactiveSystem<GameEntity> {
public:
    explicit UnwrapUIvendorBuffsReactiveSystem(GameContext& game);

private:
    bool Filter(GameEntity e) const override;
    void Execute(GameEntities entities) override;
    GameGroup toggles_;
};

// Watches the wait area's start; the vendor panel has nothing to do then.
class TapToStartUIVendorBuffsReactiveSystem final : public engine::ecs::ReactiveSystem<GameEntity> {
public:
    explicit TapToStartUIVendorBuffsReactiveSystem(GameContext& game);

private:
    void Execute(GameEntities) override {}
};

// Watches the vendor panel opening and closing; the game screen keeps its own state, so nothing changes.
class VendorUIActionReactSystem final : public engine::ecs::ReactiveSystem<UiEntity> {
public:
    explicit VendorUIActionReactSystem(UiContext& ui);

private:
    bool Filter(UiEntity e) const override { return e.isVendorUI(); }
    void Execute(UiEntities) override {}
};

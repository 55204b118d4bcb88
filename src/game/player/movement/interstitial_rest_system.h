#pragma once
// The interstitial's counterpart of the stick-off rest: when the interstitial entity is asked to show its advert,
// every hero's walk animation comes to rest (its velocity is left alone).
//
// Nothing in the running game registers this system (the advert request already brings the hero to rest); it is
// kept with its rule, and its test shows what it does.

#include "ecs/contexts.h"
#include "ecs/ecs.h"
#include "engine/ecs/systems.h"

class PlayerZeroVelocityIfInterstitialStartedReactSystem final : public engine::ecs::ReactiveSystem<GameEntity> {
public:
    explicit PlayerZeroVelocityIfInterstitialStartedReactSystem(GameContext& game);

private:
    bool Filter(GameEntity entity) const override;
    void Execute(GameEntities entities) override;

    GameGroup heroes_;
};

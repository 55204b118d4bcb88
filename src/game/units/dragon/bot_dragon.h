#pragma once
// The summoned dragon: an allied flyer that shoots fireballs from its nose; its body look follows the profile's
// dragon buff level.

#include <vector>

#include "engine/core/curve.h"
#include "engine/core/geometry.h"
#include "game/units/animation/unit_animation.h"
#include "game/units/bots/bot_views.h"
#include "game/units/pathfinding/ai_path_views.h"

class BotDragon : public Bot, public IDragonOffListener, public IAnyDragonBuffLevelListener {
public:
    engine::Ref<engine::Animator> DragonFlyAnimator;
    engine::Ref<engine::SceneTransform> dragonNose;
    // Body colour by buff level: entry level + 1.
    std::vector<engine::Color> UpgradeMaterials;
    engine::Ref<engine::render::MeshRenderer> SkinnedMeshRenderer;
    engine::Curve accuracy = engine::Curve::Linear(0.0f, 1.0f, 1.0f, 0.75f);
    // A flyer wears no armour, and its weapon level changes nothing.
    Kit kit() const override { return {.helmet = false, .armour = false, .weapons = false, .warrior = false}; }

    void Bind(engine::FieldBinder& b) override;
    const engine::Curve* Accuracy() const override { return &accuracy; }
    void OnDragonOff(GameEntity) override {}
    void OnAnyDragonBuffLevel(GameEntity entity, int value) override;
};

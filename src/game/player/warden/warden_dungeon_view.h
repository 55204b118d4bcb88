#pragma once
// The warden dungeon of the base: it waits under the ground, rises with a round button when its reward timer has
// run, and sinks again. Standing on the button while an advert is ready fills its circle; the payout walks the hero
// in, hides it and brings it out as the warden. The base's view binds it.

#include "core/views/mono_beh_adv.h"
#include "engine/tween/tween.h"

namespace engine {
class SceneObject;
class SceneTransform;
class UiImage;
}  // namespace engine

class WardenDungeonView final : public MonoBehAdvGame,
                                public ISetDefaultStateListener,
                                public IWardenDungeonUPAnimationListener,
                                public IWardenDungeonDownAnimationListener,
                                public IWardenDungeonStartMovePlayerAnimationListener,
                                public IWardenDungeonActiveListener,
                                public IWardenDungeonButtonTimerListener,
                                public IWardenDungeonRemoveButtonTimerListener,
                                public IWardenDungeonPlayerInsideListener,
                                public IWardenDungeonShowLockButtonListener,
                                public IWardenDungeonOnBonusLvLListener {
public:
    static constexpr float kBuriedHeight = -4.0f;
    static constexpr float kRisenHeight = 1.5f;

    float dungeonTime = 0;
    float dungeonButtonTime = 0;
    engine::Ref<engine::SceneTransform> playerPointA, playerPointB;
    float animationPlayerMoveToAduration = 0;
    float animationPlayerMoveToBduration = 0;
    engine::Ref<engine::UiImage> circleTimerImage, rewardButtonImage, lockButtonImage;
    engine::Ref<engine::SceneObject> button;

    void Init(GameEntity entity) override;
    void Bind(engine::FieldBinder& binder) override;

    void OnSetDefaultState(GameEntity entity) override;
    void OnWardenDungeonUPAnimation(GameEntity entity) override;
    void OnWardenDungeonDownAnimation(GameEntity entity) override;
    void OnWardenDungeonStartMovePlayerAnimation(GameEntity entity) override;
    void OnWardenDungeonActive(GameEntity entity, bool value) override;
    void OnWardenDungeonButtonTimer(GameEntity entity, float value) override;
    void OnWardenDungeonRemoveButtonTimer(GameEntity entity) override;
    void OnWardenDungeonPlayerInside(GameEntity entity, bool value) override;
    void OnWardenDungeonShowLockButton(GameEntity entity, bool value) override;
    void OnWardenDungeonOnBonusLvL(GameEntity entity, bool value) override;

private:
    void ApplyDefaultState(GameEntity entity);
    void SetFill(float fill);
    void ShowByLevel();

    engine::Bounds bounds_;
    GameEntity hero_;
    engine::Tween rise_, sink_, toA_, toB_, pop_, sequence_;
};

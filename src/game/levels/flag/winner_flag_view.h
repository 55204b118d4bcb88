#pragma once
// The winner flag of a stage: its zone, its capture animation (it sinks, changes colour, rises, then a small
// celebration ends in CapturedWinnerFlag), the portal look of a level's last stage and the on-screen marker that
// points to it while it can be taken.

#include <vector>

#include "core/views/mono_beh_adv.h"
#include "engine/tween/tween.h"

class DetectionArea;

namespace engine {
class ParticleEffect;
class FeedbackPlayer;
class UiImage;
class Sprite;
}  // namespace engine

// Where the bots and golems gather once the stage's enemies are dead.
class BotWaitWinnerFlag final : public MonoBehAdvGameLevelCleanup {
public:
    void Bind(engine::FieldBinder& b) override;
    void Init(GameEntity entity) override;

    std::vector<engine::Ref<engine::SceneTransform>> botFinishPositions;
    std::vector<engine::Ref<engine::SceneTransform>> IronGolemFinishPositions;
};

class WinnerFlagView final : public MonoBehAdvGameLevelCleanup,
                             public ISetDefaultStateListener,
                             public ICapturingWinnerFlagListener,
                             public IStopAnimationWinnerFlagListener,
                             public IReplayAnimationWinnerFlagListener,
                             public IWinnerFlagUIPointPositionListener,
                             public IGameAvailableWinnerFlagListener,
                             public IPlayerInFlagDistanceListener,
                             public IThisPortalListener,
                             public IWinnerFlagMarkerVisibilityListener,
                             public IWinnerFlagMarkerCanvasVisibilityListener {
public:
    void Bind(engine::FieldBinder& b) override;
    void Init(GameEntity entity) override;

    void OnSetDefaultState(GameEntity entity) override;
    void OnCapturingWinnerFlag(GameEntity entity, bool value) override;
    void OnStopAnimationWinnerFlag(GameEntity entity) override;
    void OnReplayAnimationWinnerFlag(GameEntity entity) override;
    void OnWinnerFlagUIPointPosition(GameEntity entity, const engine::Vec3& value) override;
    void OnAvailableWinnerFlag(GameEntity entity, bool value) override;
    void OnPlayerInFlagDistance(GameEntity entity, bool value) override;
    void OnThisPortal(GameEntity entity, bool value) override;
    void OnWinnerFlagMarkerVisibility(GameEntity entity, bool value) override;
    void OnWinnerFlagMarkerCanvasVisibility(GameEntity entity, bool value) override;

    float capturedTime = 10;
    engine::Ref<DetectionArea> detectionArea;
    // The cloth's colour before and after the capture.
    engine::Color defaultMaterial{0.9f, 0.15f, 0.15f, 1};
    engine::Color winMaterials{0.2f, 0.45f, 1.0f, 1};
    engine::Ref<engine::SceneObject> flagView;
    // The celebration: three effects played in turn.
    std::vector<engine::Ref<engine::ParticleEffect>> particleSystems;
    engine::Ref<engine::SceneObject> uiMarkerGO;
    engine::Ref<engine::SceneTransform> winnerFlagUIPointArrow;
    engine::Ref<engine::SceneTransform> winnerFlagUIPointFlag;
    engine::Ref<engine::UiImage> FlagImage;
    engine::Ref<engine::Sprite> WinnerFlagSprite;
    engine::Ref<engine::Sprite> Portalsprite;
    float flagDistance = 0;
    // The panel trader placed at the flag, a view of the trade feature.
    engine::Ref<MonoBehAdvGame> TraderView;
    engine::Ref<engine::ParticleEffect> PortalParticle;
    engine::Ref<engine::SceneObject> PortalObject;
    engine::Ref<engine::SceneObject> _markerCanvas;
    engine::Ref<BotWaitWinnerFlag> _botWaitWinnerFlag;
    float endMoveDownValue = 0;
    // The object whose feedback player the celebration plays.
    engine::Ref<engine::SceneObject> fenceFeedbacks;

    float moveAnimDuration() const { return _moveAnimDuration; }
    float animInterval() const { return _animInterval; }
    float endCapturedAnimationTime() const { return _endCapturedAnimationTime; }

private:
    void ApplyDefaultState(GameEntity entity);
    void PlaceMarker(engine::SceneObject& marker, const engine::Vec3& screen);
    void SetClothColor(engine::Color color);
    void BuildCaptureAnimation();
    void StartCelebration();
    engine::TweenManager& tweens() const;

    GameEntity entity_;
    float _moveAnimDuration = 0;
    float _animInterval = 0;
    float _endCapturedAnimationTime = 0;
    float _endMoveUpValue = 0;
    engine::Sequence _flagAnimationSequence;
    engine::Sequence _particleSequence;
    engine::Tween _scaleWinnerUIPoint;
    engine::Tween _scalePortalObject;
};

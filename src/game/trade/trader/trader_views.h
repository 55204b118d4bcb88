#pragma once
// The trader who stands at the winner flag with the vendor panel, its activation zone, and the message that
// flashes when a world pad is paid in full.

#include <vector>

#include "core/views/mono_beh_adv.h"
#include "core/views/ui_screen.h"
#include "engine/tween/tween.h"

class DetectionArea;
namespace engine {
class FeedbackPlayer;
class SceneObject;
class UiImage;
class UiText;
}  // namespace engine

class VendorActivateView final : public MonoBehAdvGameLevelCleanup,
                                 public ITraderActiveListener,
                                 public IPulseAnimationAreaActivateRemovedListener,
                                 public ITimerActionPreparedListener,
                                 public ITimerActionPreparedFinishListener {
public:
    engine::Ref<engine::UiImage> fillingTimerZone;
    engine::Ref<DetectionArea> detectionArea;

    void Bind(engine::FieldBinder& b) override;
    void Init(GameEntity entity) override;
    void OnTraderActive(GameEntity entity, bool value) override;
    void OnPulseAnimationAreaActivateRemoved(GameEntity entity) override;
    void OnTimerActionPrepared(GameEntity entity, float value) override;
    void OnTimerActionPreparedFinish(GameEntity entity) override;

private:
    void Fill(float amount);
};

class TraderNewView final : public MonoBehAdvGameLevelCleanup, public ITraderActiveListener {
public:
    engine::Ref<::VendorActivateView> VendorActivateView;
    engine::Ref<engine::FeedbackPlayer> TraderFeedback;

    void Bind(engine::FieldBinder& b) override;
    void Init(GameEntity entity) override;
    void OnTraderActive(GameEntity entity, bool value) override;
};

// The trader of the older level layouts, with its pads' lists kept as scene data. Its entity carries the saved
// record "Trader".
class TraderView final : public MonoBehAdvGameLevelCleanup,
                         public ITraderActiveListener,
                         public ITraderLoadListener,
                         public IAllBuffsPurchasedListener,
                         public ISetDefaultStateListener {
public:
    engine::Ref<engine::FeedbackPlayer> TraderFeedback;
    engine::Ref<engine::SceneObject> ArrowPointer;
    std::vector<engine::Ref<DetectionArea>> DetectionAreas;
    engine::Ref<TraderView> Trader;

    void Bind(engine::FieldBinder& b) override;
    void Init(GameEntity entity) override;
    void OnTraderActive(GameEntity entity, bool value) override;
    void OnTraderLoad(GameEntity entity) override;
    void OnAllBuffsPurchased(GameEntity entity) override;
    void OnSetDefaultState(GameEntity entity) override;
};

class UITraderMessageScreen final : public UIScreen,
                                    public IUITraderScreenActiveListener,
                                    public IUITraderTextListener {
public:
    engine::Ref<engine::SceneObject> TraderScreen;
    engine::Ref<engine::UiText> TraderMessage;
    float FadeTimer = 0.3f;
    float TopPosition = 120;
    float TopSideMovementTimer = 0.6f;
    engine::Ease MoveEaseMode = engine::Ease::OutBack;
    float TimerBeforeMessageDisapper = 1.5f;

    void Bind(engine::FieldBinder& b) override;
    void Init(UiEntity entity) override;
    void OnUITraderScreenActive(UiEntity entity, bool value) override;
    void OnUITraderText(UiEntity entity, const std::string& value) override;
};

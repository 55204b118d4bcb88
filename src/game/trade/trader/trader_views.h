#pragma once
// The trader who stands at the winner flag with the vendor panel, its activation zone, and the message that
// flashes when a world pad is paid in full.

#include <optional>
#include <vector>

#include "core/views/mono_beh_adv.h"
#include "core/views/ui_screen.h"
#include "engine/tween/tween.h"

class DetectionArea;
namespace engine {
class FeedbackPlayer;
class ParticleEffect;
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

// A point beside the trader where a pad can stand.
class PointsForSpawnView final : public MonoBehAdvGameLevelCleanup, public ISetDefaultStateListener {
public:
    void Init(GameEntity entity) override;
    void OnSetDefaultState(GameEntity entity) override;
};

// A world pad of one hero track: a floating picture, the price left to pay and a fill bar. Paid coin by coin
// like the base's zones.
class TraderBuffButtonView final : public MonoBehAdvGameLevelCleanup,
                                   public ITraderBuffButtonActiveListener,
                                   public IBuffChoosenForButtonListener,
                                   public ISetDefaultStateListener,
                                   public IPositionListener,
                                   public ICurrentCurrencyListener,
                                   public ICheckerForUnlockingNewBuffsListener,
                                   public IBuffLevelListener,
                                   public IBuffPurchasedListener,
                                   public IVendorRewardUsedListener {
public:
    engine::Ref<engine::UiText> PriceText;
    engine::Ref<engine::UiImage> FillingElement;
    engine::Ref<engine::SceneObject> BlockedUntilLvLUp;
    engine::Ref<::DetectionArea> DetectionArea;
    engine::Ref<engine::SceneObject> ByingZone;
    engine::Ref<engine::SceneObject> Potion;
    engine::Ref<engine::ParticleEffect> PuffForPurchasedBuff;
    engine::Ref<engine::SceneObject> Image;
    engine::Ref<engine::SceneObject> DeactivatedRewardButton;
    float MoveImageAmplitude = 0.25f;
    float TimeNeedToMoveToOneSide = 1.0f;
    float intervalForTween = 1.8f;
    engine::Ease ChooseEaseMode = engine::Ease::Linear;

    void Bind(engine::FieldBinder& b) override;
    void Init(GameEntity entity) override;
    void OnTraderBuffButtonActive(GameEntity entity, bool value) override;
    void OnBuffChoosenForButton(GameEntity entity, bool value) override;
    void OnSetDefaultState(GameEntity entity) override;
    void OnPosition(GameEntity entity, const engine::Vec3& value) override;
    void OnCurrentCurrency(GameEntity entity, int value) override;
    void OnCheckerForUnlockingNewBuffs(GameEntity entity) override;
    void OnBuffLevel(GameEntity entity, int value) override;
    void OnBuffPurchased(GameEntity entity, bool value) override;
    void OnVendorRewardUsed(GameEntity entity, bool value) override;

private:
    void ShowPrice(int value);
    void FillTo(GameEntity entity, int paid);
    bool bobbing_ = false;
    engine::Tween potionJump_;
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
    std::vector<engine::Ref<TraderBuffButtonView>> TraderBuffButtonViews;
    std::vector<engine::Ref<::DetectionArea>> DetectionAreas;
    // The zones of the first level's layout, by pad index; only the older bounds rule reads them.
    std::vector<engine::Ref<::DetectionArea>> DetectionAreasForlvl1;
    std::vector<engine::Ref<PointsForSpawnView>> ButtonSpawnPoints;
    engine::Ref<TraderView> Trader;

    // Where the k-th pad stands, and the zone of the pad with an index; none past the lists.
    std::optional<engine::Vec3> SpawnPointPosition(int k) const;
    std::optional<engine::Bounds> PadBounds(int padIndex) const;
    std::optional<engine::Bounds> FirstLevelPadBounds(int padIndex) const;

private:
    void CreatePads();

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

/*
 * Declares a view that is at once a scene component with bindable fields and the listener for its
 * zone and for the player's profile. The public fields hold template values and scene references,
 * which Init turns into components; the private members keep the measured bounds and the state of
 * the running scale animations between callbacks.
 */
#pragma once
// The hero's upgrade zone in the base: the hero's level, the gold still missing and the paid share, the max-level
// look at the cap, a pop at every level-up and the base packing.

#include <vector>

#include "core/views/mono_beh_adv.h"
#include "game/base/bot_spawn/building_view.h"

namespace engine {
class UiImage;
class UiText;
}  // namespace engine

class PlayerUpgradeZoneView final : public MonoBehAdvGame,
                                    public ICurrentCurrencyListener,
                                    public IBuildHideListener,
                                    public IBonusLevelBoundsPlayerZoneListener,
                                    public IBonusLevelBoundsPlayerZoneRemovedListener,
                                    public IUserDataMaxPlayerLevelReachedListener,
                                    public IUserDataPlayerLevelListener,
                                    public IUnwrapListener,
                                    public IGameSetActiveListener,
                                    public IPulseAnimationAreaActivateListener,
                                    public IPulseAnimationAreaActivateRemovedListener,
                                    public ITimerActionPreparedListener,
                                    public ITimerActionPreparedFinishListener {
public:
    engine::Ref<engine::UiText> upgradeLevelText;
    engine::Ref<engine::UiText> currentCurrencyText;
    engine::Ref<engine::UiImage> fillingPlayerZone;
    engine::Ref<engine::UiImage> fillingTimerZone;
    engine::Ref<engine::SceneObject> nonMaxLevelGO;
    engine::Ref<engine::SceneObject> maxLevelGO;
    // The price the zone shows until the hero's level has been looked up in priceForNextLevel.
    int targetCurrencyForUpgrade = 0;
    int currentCurrency = 0;
    // Indexed by the hero's current level: with {10, 20, 30} a hero at level 1 pays 20 for the
    // next one, and at level 3 the list has ended, so the fixed price of 250 applies.
    std::vector<int> priceForNextLevel{0};
    engine::Ref<engine::SceneTransform> targetAnimationGO;
    engine::Vec3 endScaleValue{1.0f};
    float scaleAnimationTime = 0.4f;
    engine::Ref<engine::SceneTransform> targetPlaceAnimationGO;
    engine::Vec3 endPulseValue{1.1f};
    float pulseAnimDuration = 0.5f;

    void Init(GameEntity entity) override;
    void Bind(engine::FieldBinder& binder) override;

    void OnCurrentCurrency(GameEntity entity, int value) override;
    void OnBuildHide(GameEntity entity, bool value) override;
    void OnBonusLevelBoundsPlayerZone(GameEntity entity) override;
    void OnBonusLevelBoundsPlayerZoneRemoved(GameEntity entity) override;
    // The entity passed here is the profile, not the zone, and the same holds for
    // OnUserDataPlayerLevel.
    void OnUserDataMaxPlayerLevelReached(GameEntity entity, bool value) override;
    void OnUserDataPlayerLevel(GameEntity entity, int value) override;
    void OnUnwrap(GameEntity entity, bool value) override;
    void OnSetActive(GameEntity entity, bool value) override;
    void OnPulseAnimationAreaActivate(GameEntity entity) override;
    void OnPulseAnimationAreaActivateRemoved(GameEntity entity) override;
    void OnTimerActionPrepared(GameEntity entity, float value) override;
    void OnTimerActionPreparedFinish(GameEntity entity) override;

private:
    engine::TweenManager& tweens() const;
    void RecentreBounds();

    // Never changed after Init; recentring writes a new value to the entity's component and leaves
    // this one as measured.
    engine::Bounds bounds_{};
    // Kept apart from pulse_ because the two scale different objects, so rewinding the area pulse
    // leaves a running level pop alone.
    base_buildings::KeptScale levelPop_;
    base_buildings::KeptScale pulse_;
    base_buildings::UnwrapScale unwrap_;
};

/*
 * Declares interface elements that get their numbers through entity events. Apart from the single
 * villager point, the views inherit UIElement plus a listener interface for each component they
 * follow, and the matching override receives the new value. Values arrive one at a time, some from
 * a UiEntity and some from a GameEntity, so the counters keep private numbers between calls. Bind
 * takes the binder for the public references, and Init takes the entity the view works with.
 */
#pragma once
// How far the player is: the level progress bar with its stage flags, the villager counters, and their newer
// layouts.

#include <string>
#include <vector>

#include "core/views/ui_element.h"
#include "engine/tween/ease.h"
#include "engine/tween/tween.h"

namespace engine {
// Forward declarations are enough because these types appear here just as arguments of Ref; a
// source file that calls into them has to include their headers.
class GridLayoutGroup;
class Sprite;
class UiImage;
class UiSlider;
class UiText;
}  // namespace engine

// Follows two kinds of entity: the bar value and the flags come from a UiEntity, the stage number
// from a GameEntity.
class UILevelProgressView final : public UIElement,
                                  public IUIProgressBarValueListener,
                                  public IUIProgressReplaceFlagsListener,
                                  public IUserDataLevelNumberOfCurrentStageListener {
public:
    engine::Ref<engine::UiSlider> slider;
    engine::Ref<engine::SceneObject> playerFaceImage;
    engine::Vec3 punchAnimationValue{0.2f, 0.2f, 0};
    float punchAnimationDuration = 0.3f;
    engine::Ease punchAnimationEase = engine::Ease::OutQuad;
    engine::Ref<engine::Sprite> redFalgSprite;
    engine::Ref<engine::Sprite> blueFalgSprite;
    engine::Ref<engine::UiImage> playerHeadImage;
    engine::Ref<engine::UiImage> finishHeadImage;
    engine::Ref<engine::UiImage> sliderImage;

    void Bind(engine::FieldBinder& binder) override;
    void Init(UiEntity entity) override;
    void OnUIProgressBarValue(UiEntity entity, float value) override;
    void OnUIProgressReplaceFlags(UiEntity entity, int value) override;
    void OnUserDataLevelNumberOfCurrentStage(GameEntity entity, int value) override;

private:
    float parentWidth_ = 0;
    engine::Ref<engine::GridLayoutGroup> flags_;
    // A handle kept between calls, so that a later call can still reach an animation begun by an
    // earlier one.
    engine::Tween punch_;
};

// The newer bar: stage and kill counts as text.
class UILevelProgressViewNew final : public UIElement,
                                     public IUIProgressBarValueListener,
                                     public IUIProgressReplaceTotalStageListener,
                                     public IUserDataLevelNumberOfCurrentStageListener,
                                     public IUserDataCurrentEnemyOnLevelListener,
                                     public IListOfDeathEnemyListener {
public:
    engine::Ref<engine::UiSlider> progressSlider;
    engine::Ref<engine::UiText> progressText;
    engine::Ref<engine::UiText> stageText;

    void Bind(engine::FieldBinder& binder) override;
    void Init(UiEntity entity) override;
    void OnUIProgressBarValue(UiEntity entity, float value) override;
    void OnUIProgressReplaceTotalStage(UiEntity entity, int value) override;
    void OnUserDataLevelNumberOfCurrentStage(GameEntity entity, int value) override;
    void OnUserDataCurrentEnemyOnLevel(GameEntity entity, int value) override;
    // The class has no member for the list, so nothing of it beyond numbers is kept after the
    // call.
    void OnListOfDeathEnemy(GameEntity entity, const std::vector<::SavableDeathEnemy>& value) override;

private:
    // Takes no arguments and so depends on the four counters below; a handler has to store its new
    // value before calling it.
    void Refresh();
    // The counters start at 0 because their values come through separate callbacks, and one can
    // arrive while the others are still unset.
    int currentStage = 0, totalStage = 0, currentVillager = 0, totalVillager = 0;
};

// Villagers freed out of those locked in the stage.
class UIPlayerVillagerView final : public UIElement,
                                   public IUIPlayerVillagerMaxValueListener,
                                   public IUIPlayerVillagerValueListener,
                                   public IUiSetActiveListener {
public:
    engine::Ref<engine::UiText> textUI;

    void Bind(engine::FieldBinder& binder) override;
    void Init(UiEntity entity) override;
    void OnUIPlayerVillagerMaxValue(UiEntity entity, int value) override;
    void OnUIPlayerVillagerValue(UiEntity entity, int value) override;
    void OnSetActive(UiEntity entity, bool value) override;

private:
    // Kept because the value callback brings just the current count. The current count itself has
    // no field here.
    int maxAmount = 0;
};

// One villager point of the newer counter.
class UIVillagerPoint final : public UIElement {
public:
    // The point adds no listener interface of its own, so its mark has to be switched from outside
    // and is public for that.
    engine::Ref<engine::UiImage> CheckMark;
    void Bind(engine::FieldBinder& binder) override;
};

// The newer counter: a point a villager, checked as they are freed.
class UIPlayerVillagerViewNew final : public UIElement,
                                      public IUIPlayerVillagerMaxValueListener,
                                      public IUIPlayerVillagerValueListener,
                                      public IUiSetActiveListener {
public:
    // The template of one point.
    std::string VillagerCheckStatus;

    void Bind(engine::FieldBinder& binder) override;
    void Init(UiEntity entity) override;
    void OnUIPlayerVillagerMaxValue(UiEntity entity, int value) override;
    void OnUIPlayerVillagerValue(UiEntity entity, int value) override;
    void OnSetActive(UiEntity entity, bool value) override;

private:
    // Hands back a plain pointer for immediate use; unlike a Ref it cannot tell that the object
    // has since been destroyed.
    UIVillagerPoint* Point(int index) const;
    int slots_ = 0;
    int max_ = 0;
};

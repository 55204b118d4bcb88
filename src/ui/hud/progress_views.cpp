/*
 * Draws level progress and villager counts from component values. Init flags the view's entity, so
 * that the rules' groups find it, and registers the view as a listener; after that the On methods
 * push incoming values into sliders, texts, border flags and check marks. The two bar views also
 * listen to the player's profile for the stage. The two villager views need the maximum before the
 * value, because the value counts those still locked and is subtracted from the stored maximum.
 */
#include "ui/hud/progress_views.h"

#include <fmt/format.h>

#include "core/configs/game_config.h"
#include "core/views/scene_parts.h"
#include "engine/scene/field_binder.h"
#include "engine/scene/scene_loader.h"
#include "engine/scene/world.h"
#include "engine/tween/transform_tweens.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/slider.h"
#include "engine/ui/sprite.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_rect.h"
#include "engine/ui/ui_text.h"

// The strings are the names the binder is given for the scene's fields, so their odd spellings
// must match the scene data.
void UILevelProgressView::Bind(engine::FieldBinder& b) {
    UIElement::Bind(b);
    b.Field("slider", slider);
    b.Field("playerFaceImage", playerFaceImage);
    b.Field("punchAnimationValue", punchAnimationValue);
    b.Field("punchAnimationDuration", punchAnimationDuration);
    b.Field("punchAnimationEase", punchAnimationEase);
    b.Field("redFalgSprite", redFalgSprite);
    b.Field("blueFalgSprite", blueFalgSprite);
    b.Optional("playerHeadImage", playerHeadImage, "scene art that no rule touches");
    b.Optional("finishHeadImage", finishHeadImage, "scene art that no rule touches");
    b.Optional("sliderImage", sliderImage, "scene art that no rule touches");
}

// The bar's width is measured once, here, with sizeDelta standing in while the size is not
// positive. If no profile exists at this point, Init adds no stage listener and the border flags
// get no colour changes.
void UILevelProgressView::Init(UiEntity entity) {
    UIElement::Init(entity);
    flags_ = object().GetBehaviourInChildren<engine::GridLayoutGroup>(true);
    // The flags stand on the borders between stages along the bar that holds them, so a cell is one stage of that
    // bar's width, not of the screen's.
    if (const engine::GridLayoutGroup* grid = flags_.get())
        if (const auto* own = grid->object().GetBehaviour<engine::UiRect>())
            if (const engine::UiRect* bar = own->parentRect())
                parentWidth_ = bar->size().x > 0 ? bar->size().x : bar->sizeDelta().x;
    entity.isUIProgressBar(true);
    entity.AddUIProgressBarValue(0);
    entity.AddUIProgressBarValueListener(*this);
    entity.AddUIProgressReplaceFlagsListener(*this);
    if (GameEntity profile = registry().contexts().game.userDataEntity(); !profile.null())
        profile.AddUserDataLevelNumberOfCurrentStageListener(*this);
}

// The slider is set first, so a missing face image or tween service costs the punch and not the
// progress.
void UILevelProgressView::OnUIProgressBarValue(UiEntity, float value) {
    if (engine::UiSlider* bar = slider.get())
        bar->SetValue(value);
    engine::SceneObject* face = playerFaceImage.get();
    auto* tweens = world().TryService<engine::TweenManager>();
    if (face == nullptr || tweens == nullptr)
        return;
    // One punch tween is kept and replayed. A new one is made when none is active, the first time
    // or after the old one was killed.
    if (!punch_.IsActive()) {
        punch_ = engine::tweens::PunchScale(*tweens, face->transform(), punchAnimationValue, punchAnimationDuration,
                                            punchAnimationEase, 0, 0);
        // Without this the tween would be gone once it finished, and Restart would have nothing to
        // replay.
        punch_.SetAutoKill(false);
    }
    punch_.Restart();
}

// Three stages on a bar 600 wide give cells of 200 and two flags, one per inner border. No flags
// are created here: a grid with fewer children than borders shows just those it has. Zero stages
// is handled apart to avoid dividing by it.
void UILevelProgressView::OnUIProgressReplaceFlags(UiEntity, int stages) {
    engine::GridLayoutGroup* grid = flags_.get();
    if (grid == nullptr)
        return;
    grid->cellSize.x = stages == 0 ? 0.0f : parentWidth_ / static_cast<float>(stages);
    engine::SceneTransform& cells = grid->transform();
    for (int i = 0; i < cells.childCount(); ++i)
        cells.child(i).object().SetActive(i < stages - 1);
}

// Flag i, counted from 1, stands where stage i begins, so at stage 2 flags 1 and 2 are blue and
// flag 3 is red. Hidden flags are coloured too, and so are right if they are shown later.
void UILevelProgressView::OnUserDataLevelNumberOfCurrentStage(GameEntity, int stage) {
    engine::GridLayoutGroup* grid = flags_.get();
    if (grid == nullptr)
        return;
    engine::SceneTransform& cells = grid->transform();
    // Passed borders turn blue.
    for (int i = 1; i <= cells.childCount(); ++i)
        if (auto* flag = cells.child(i - 1).object().GetBehaviourInChildren<engine::UiImage>(true))
            flag->sprite = stage < i ? redFalgSprite : blueFalgSprite;
}

void UILevelProgressViewNew::Bind(engine::FieldBinder& b) {
    UIElement::Bind(b);
    b.Field("progressSlider", progressSlider);
    b.Field("progressText", progressText);
    b.Field("stageText", stageText);
}

// Besides the stage, this bar takes both enemy figures from the profile. As above, they are not
// subscribed to when the profile is null.
void UILevelProgressViewNew::Init(UiEntity entity) {
    UIElement::Init(entity);
    entity.isUIProgressBar(true);
    entity.AddUIProgressBarValue(0);
    entity.AddUIProgressBarValueListener(*this);
    entity.AddUIProgressReplaceTotalStageListener(*this);
    if (GameEntity profile = registry().contexts().game.userDataEntity(); !profile.null()) {
        profile.AddUserDataLevelNumberOfCurrentStageListener(*this);
        profile.AddUserDataCurrentEnemyOnLevelListener(*this);
        profile.AddListOfDeathEnemyListener(*this);
    }
}

// Redraws both texts from the stored numbers, since the four figures arrive through separate
// callbacks in no fixed order. Stages count from 0, so stage 1 of 3 reads "2/3".
void UILevelProgressViewNew::Refresh() {
    scene_parts::SetText(stageText, fmt::format("{}/{}", currentStage + 1, totalStage));
    scene_parts::SetText(progressText, fmt::format("{}/{}", currentVillager, totalVillager));
}

void UILevelProgressViewNew::OnUIProgressBarValue(UiEntity, float value) {
    if (engine::UiSlider* bar = progressSlider.get())
        bar->SetValue(value);
}
void UILevelProgressViewNew::OnUIProgressReplaceTotalStage(UiEntity, int value) {
    totalStage = value;
    Refresh();
}
void UILevelProgressViewNew::OnUserDataLevelNumberOfCurrentStage(GameEntity, int value) {
    currentStage = value;
    Refresh();
}
void UILevelProgressViewNew::OnUserDataCurrentEnemyOnLevel(GameEntity, int value) {
    totalVillager = value;
    Refresh();
}
// Despite the field's name, the number shown is the count of dead enemies in the list, set against
// the level's enemy total.
void UILevelProgressViewNew::OnListOfDeathEnemy(GameEntity, const std::vector<::SavableDeathEnemy>& value) {
    currentVillager = static_cast<int>(value.size());
    Refresh();
}

void UIPlayerVillagerView::Bind(engine::FieldBinder& b) {
    UIElement::Bind(b);
    b.Field("textUI", textUI);
}

void UIPlayerVillagerView::Init(UiEntity entity) {
    UIElement::Init(entity);
    entity.isUIPlayerVillager(true);
    entity.AddUIPlayerVillagerMaxValueListener(*this);
    entity.AddUIPlayerVillagerValueListener(*this);
    entity.AddUiSetActiveListener(*this);
}

// Stores the maximum without redrawing; the text changes when the next value arrives.
void UIPlayerVillagerView::OnUIPlayerVillagerMaxValue(UiEntity, int value) {
    maxAmount = value;
}

// The value is what remains locked: a maximum of 5 with 2 locked reads "3/5".
void UIPlayerVillagerView::OnUIPlayerVillagerValue(UiEntity, int value) {
    scene_parts::SetText(textUI, fmt::format("{}/{}", maxAmount - value, maxAmount));
}

void UIPlayerVillagerView::OnSetActive(UiEntity, bool value) {
    object().SetActive(value);
}

void UIVillagerPoint::Bind(engine::FieldBinder& b) {
    UIElement::Bind(b);
    b.Field("CheckMark", CheckMark);
}

void UIPlayerVillagerViewNew::Bind(engine::FieldBinder& b) {
    UIElement::Bind(b);
    b.Field("VillagerCheckStatus", VillagerCheckStatus);
}

void UIPlayerVillagerViewNew::Init(UiEntity entity) {
    UIElement::Init(entity);
    entity.isUIPlayerVillager(true);
    entity.AddUIPlayerVillagerMaxValueListener(*this);
    entity.AddUIPlayerVillagerValueListener(*this);
    entity.AddUiSetActiveListener(*this);
}

// Null when the child does not exist or carries no UIVillagerPoint. Negative indices are not
// checked; the callers start at 1.
UIVillagerPoint* UIPlayerVillagerViewNew::Point(int index) const {
    const engine::SceneTransform& points = transform();
    return index < points.childCount() ? points.child(index).object().GetBehaviour<UIVillagerPoint>() : nullptr;
}

void UIPlayerVillagerViewNew::OnUIPlayerVillagerMaxValue(UiEntity, int value) {
    max_ = value;
    // One more than the villagers, because child 0 is not used as a villager's point; the loops
    // below start at 1.
    slots_ = value + 1;
    engine::SceneTransform& points = transform();
    auto* loader = world().TryService<engine::SceneLoader>();
    if (points.childCount() == 1 || value >= points.childCount()) {
        // Fills up to value + 1 children: with 1 child and a maximum of 3, three are added.
        // Without a loader or a prefab name nothing is added, which is why the later loop also
        // checks childCount.
        for (int i = points.childCount(); i <= value && loader != nullptr && !VillagerCheckStatus.empty(); ++i)
            loader->Instantiate(VillagerCheckStatus, &points);
    } else if (value != 0 && value + 1 < points.childCount()) {
        // Hides one child too many on purpose of the loop below, which shows it again: with 6
        // children and a maximum of 3, children 3 to 5 are hidden, then 1 to 3 shown. The two
        // loops must keep this order.
        for (int i = value; i < points.childCount(); ++i)
            points.child(i).object().SetActive(false);
    }
    for (int i = 1; i <= value && i < points.childCount(); ++i) {
        points.child(i).object().SetActive(true);
        // Clears marks left from before; the value callback only sets marks, so this is where they
        // are taken off.
        if (UIVillagerPoint* point = Point(i); point != nullptr && point->CheckMark)
            point->CheckMark->SetEnabled(false);
    }
}

void UIPlayerVillagerViewNew::OnUIPlayerVillagerValue(UiEntity, int value) {
    const engine::SceneTransform& points = transform();
    // Leaves the marks alone while there are fewer children than the locked count needs, as before
    // the points have been made.
    if (points.childCount() == 0 || points.childCount() < value + 1)
        return;
    // Marks the freed villagers from the left: a maximum of 5 with 2 locked ticks points 1 to 3.
    for (int i = 1; i <= max_ - value && i < points.childCount(); ++i)
        if (UIVillagerPoint* point = Point(i); point != nullptr && point->CheckMark)
            point->CheckMark->SetEnabled(true);
}

void UIPlayerVillagerViewNew::OnSetActive(UiEntity, bool value) {
    object().SetActive(value);
}

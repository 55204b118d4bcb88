/*
 * Connects the chests placed in a level to their entities. Init adds the components that the chest
 * rules filter on and registers the view as a listener; after that the views only answer component
 * changes, by showing or hiding parts, filling the ring and moving the button. The base class
 * handles what all chests share, and the timed class adds the ring and button used by health and
 * event chests. Base Init must run before the timed part and must already know the chest's kind.
 */
#include "game/levels/bonus/bonus_chest_views.h"

#include <stdexcept>

#include "core/common/detection_area.h"
#include "core/views/scene_parts.h"
#include "ecs/generated/types_json.h"
#include "engine/particles/particle_effect.h"
#include "engine/scene/world.h"
#include "engine/tween/transform_tweens.h"
#include "engine/tween/tween_manager.h"
#include "engine/ui/ui_image.h"

// withKind decides whether the level's data may choose the kind. The speed and health chests pass
// false, since their Init sets it.
void ChestBonusPackView::BindChest(engine::FieldBinder& b, bool withKind) {
    MonoBehAdv::Bind(b);
    b.Field("DetectionArea", DetectionArea);
    b.Field("InfoPanel", InfoPanel);
    if (withKind)
        b.Field("BonusLevelChest", BonusLevelChest);
}

void ChestBonusPackView::Bind(engine::FieldBinder& b) {
    BindChest(b, true);
}

void ChestBonusPackView::Init(GameEntity entity) {
    MonoBehAdvGameLevelCleanup::Init(entity);
    entity.isChestBonusPack(true);
    entity.AddChestBonusPackView(engine::Ref<ChestBonusPackView>(this));
    entity.AddChestBonusActivated(false);
    entity.AddChestBonusIsHide(false);
    // The saved record hangs on the object's name: "Chest1" gives "bonuslevelchestChest1". Chests
    // with equal names share a record, and renaming one loses its state.
    entity.AddDataKey("bonuslevelchest" + object().name());
    // A chest with no detection area gets default bounds instead of failing.
    entity.AddBounds(DetectionArea ? DetectionArea->WorldBounds() : engine::Bounds{});
    entity.AddChestBonusActivatedListener(*this);
    entity.AddChestBonusIsHideListener(*this);
    // Must precede the request on the next line, whose rules pick the settings by this kind.
    entity.AddChestBonusPackEffect(BonusLevelChest);
    entity.requestChestBonusChoosen(true);
    entity.systemTriggerLoadData(true);
}

// The info panel is an invitation to open the chest, so it shows only while the chest is not
// activated and returns on reset.
void ChestBonusPackView::OnChestBonusActivated(GameEntity, bool value) {
    scene_parts::Show(InfoPanel, !value);
}

// Hiding means nothing to a plain or speed chest; TimedChestView overrides this.
void ChestBonusPackView::OnChestBonusIsHide(GameEntity, bool) {}

void SpeedChestBonusPackView::Bind(engine::FieldBinder& b) {
    BindChest(b, false);
    b.Field("PigTransport", PigTransport);
}

void SpeedChestBonusPackView::Init(GameEntity entity) {
    // Set before the base Init, which copies it into the chest's effect component.
    BonusLevelChest = ChestBonusLevelPackType::SpeedBonus;
    ChestBonusPackView::Init(entity);
}

void SpeedChestBonusPackView::OnChestBonusActivated(GameEntity entity, bool value) {
    ChestBonusPackView::OnChestBonusActivated(entity, value);
    // The pig leaves its stand when the chest is activated and is back after the reset.
    scene_parts::Show(PigTransport, !value);
}

void TimedChestView::BindTimed(engine::FieldBinder& b) {
    b.Field("circleTimerImage", circleTimerImage);
    b.Field("rewardButtonImage", rewardButtonImage);
    b.Field("lockButtonImage", lockButtonImage);
    b.Field("button", button);
    b.Field("particles", particles);
    b.Field("viewTime", viewTime);
}

// Called after the base Init. ChestBonusTime must be present before the hero arrives, as both the
// ring's start and its fill are computed from it.
void TimedChestView::InitTimed(GameEntity entity) {
    entity.AddChestBonusTime(static_cast<float>(viewTime));
    entity.AddBonusLevelChestShowLockButton(false);
    entity.AddChestBonusViewTimerListener(*this);
    entity.AddChestBonusViewTimerRemovedListener(*this);
    entity.AddButtonOfChestBonusPressedListener(*this);
    entity.AddBonusLevelChestShowLockButtonListener(*this);
    if (engine::UiImage* ring = circleTimerImage.get())
        ring->SetFillAmount(0);
    if (engine::ParticleEffect* effect = particles.get())
        effect->Play();
}

// The timer holds the time left, so the fill is its complement: 0.5 of 2 seconds left gives 0.75.
// A total of zero shows a full ring and avoids the division.
void TimedChestView::OnChestBonusViewTimer(GameEntity entity, float value) {
    const float total = entity.hasChestBonusTime() ? entity.chestBonusTime().value : 0;
    if (engine::UiImage* ring = circleTimerImage.get())
        ring->SetFillAmount(total > 0 ? 1 - value / total : 1);
}

// Runs whether the hero left, died or waited to the end, so the ring is empty before the next
// attempt.
void TimedChestView::OnChestBonusViewTimerRemoved(GameEntity) {
    if (engine::UiImage* ring = circleTimerImage.get())
        ring->SetFillAmount(0);
}

void TimedChestView::OnBonusLevelChestShowLockButton(GameEntity, bool value) {
    scene_parts::Show(lockButtonImage, value);
    scene_parts::Show(rewardButtonImage, !value);
}

void TimedChestView::OnButtonOfChestBonusPressed(GameEntity, bool value) {
    engine::SceneObject* pressed = button.get();
    if (pressed == nullptr)
        return;
    // The tween is built on the first press. A release before that has nothing to play back and
    // returns.
    if (!_button) {
        if (!value)
            return;
        _button = engine::tweens::ScaleAxis(world().service<engine::TweenManager>(), pressed->transform(),
                                            engine::tweens::kAxisY, 0.5f, 0.2f, engine::Ease::Linear);
        // The tween must survive its own end, because the same one is run backwards when the hero
        // leaves.
        _button.SetAutoKill(false).SetTarget(transform());
    }
    if (value)
        _button.PlayForward();
    else
        _button.PlayBackwards();
}

// Handles both hiding and the return after a reset. The button tween is killed first in either
// case, so it does not keep running on an object that is being switched off.
void TimedChestView::OnChestBonusIsHide(GameEntity, bool value) {
    _button.Kill();
    if (value)
        if (engine::ParticleEffect* effect = particles.get())
            effect->Stop();
    object().SetActive(!value);
}

void HealthChestBonusPackView::Bind(engine::FieldBinder& b) {
    BindChest(b, false);
    BindTimed(b);
}

void HealthChestBonusPackView::Init(GameEntity entity) {
    BonusLevelChest = ChestBonusLevelPackType::HealthBonus;
    // The order matters: the kind is set, the base adds the common components, then the timed part
    // adds its own.
    ChestBonusPackView::Init(entity);
    InitTimed(entity);
}

// Binds the kind as well as the event type: the kind governs the advert placement and the hiding
// rule, the event type which effect is raised.
void EventChestView::Bind(engine::FieldBinder& b) {
    BindChest(b, true);
    BindTimed(b);
    b.Field("_chestEventType", _chestEventType);
}

void EventChestView::Init(GameEntity entity) {
    ChestBonusPackView::Init(entity);
    InitTimed(entity);
    // This component is what makes the chest match the rules of EventChestSystems; without it the
    // ring would never start through them.
    entity.AddChestEventType(_chestEventType);
}

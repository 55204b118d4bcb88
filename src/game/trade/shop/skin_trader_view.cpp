/*
 * Connects the skin trader's stall to its game entity. Init writes the starting components and
 * then registers the view as listener, so later changes of the entity arrive in the On methods.
 * Those show or hide the stall, scale it, and draw the progress of the zone's timer through Fill.
 */
#include "game/trade/shop/skin_trader_view.h"

#include "core/common/current_game.h"
#include "core/common/detection_area.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/world.h"
#include "engine/tween/tween_manager.h"
#include "engine/ui/ui_image.h"

void SkinUIVendorActivateView::Bind(engine::FieldBinder& b) {
    MonoBehAdvGame::Bind(b);
    b.Field("availableZone", availableZone);
    b.Field("fillingTimerZone", fillingTimerZone);
    b.Field("levelForActivate", levelForActivate);
    b.Field("levelForShowLock", levelForShowLock);
    b.Field("buildHide", buildHide);
}

void SkinUIVendorActivateView::Init(GameEntity entity) {
    MonoBehAdvGame::Init(entity);
    // Without an availableZone the entity still gets bounds, just default ones, so code that reads
    // the component finds it.
    entity.ReplaceBounds(availableZone ? availableZone->WorldBounds() : engine::Bounds{});
    entity.isSkinTrader(true);
    entity.isBuild(true);
    entity.ReplacePlayerLevelForActive(levelForActivate);
    entity.ReplaceBuildLevelForLockImage(levelForShowLock);
    entity.ReplaceBuildHide(buildHide);
    entity.ReplaceActive(false);
    entity.ReplaceSetActive(false);
    entity.ReplaceUnwrap(true);
    entity.ReplaceSkinTraderLockShow(false);
    entity.AddGameSetActiveListener(*this);
    entity.AddUnwrapListener(*this);
    entity.AddSetDefaultStateListener(*this);
    entity.AddTimerActionPreparedListener(*this);
    entity.AddTimerActionPreparedFinishListener(*this);
    entity.AddPulseAnimationAreaActivateRemovedListener(*this);
    Fill(0);
}

// Showing needs both a true value and a level other than the first. The bounds follow that
// combined result, not the raw value.
void SkinUIVendorActivateView::OnSetActive(GameEntity entity, bool value) {
    const bool firstLevel = OnFirstGameLevel(registry().contexts().game);
    const bool shown = value && !firstLevel;
    object().SetActive(shown);
    // A hidden trader has no zone, on the first level too.
    entity.ReplaceBounds(shown && availableZone ? availableZone->WorldBounds() : engine::Bounds{});
}

// Scales the stall to 1 or 0 over half a second. Earlier tweens on the object are killed first, or
// two of them would write the scale at once. It starts from the current scale, so a change of mind
// at 0.4 carries on from 0.4 without a jump.
void SkinUIVendorActivateView::OnUnwrap(GameEntity, bool value) {
    engine::TweenManager& tweens = world().service<engine::TweenManager>();
    engine::Ref<engine::SceneObject> self(&object());
    tweens.KillTarget(self->id());
    const float from = self->transform().localScale().x;
    tweens
        .Value<float>(from, value ? 1.0f : 0.0f, 0.5f, engine::Ease::OutQuad,
                      [self](const float& s) {
                          // The tween can still be running when the object is gone, so the
                          // reference is tested at each step.
                          if (self)
                              self->transform().SetLocalScale({s, s, s});
                      })
        .SetTarget(self->id());
}

void SkinUIVendorActivateView::OnSetDefaultState(GameEntity entity) {
    entity.ReplaceBuildHide(buildHide);
}

void SkinUIVendorActivateView::OnTimerActionPrepared(GameEntity, float value) {
    // The image fills as the value falls from 0.5 to 0: 0.5 gives 0, 0.25 gives 0.5 and 0 gives 1.
    // Values above 0.5 give a negative amount, passed on as it is.
    Fill(1 - 2 * value);
}

void SkinUIVendorActivateView::OnTimerActionPreparedFinish(GameEntity) {
    // Sets the full amount outright, whatever the last timer step left.
    Fill(1);
}

void SkinUIVendorActivateView::OnPulseAnimationAreaActivateRemoved(GameEntity) {
    // Back to the empty state that Init sets, ready for the next countdown.
    Fill(0);
}

void SkinUIVendorActivateView::Fill(float amount) {
    if (fillingTimerZone)
        fillingTimerZone->SetFillAmount(amount);
}

#include "game/trade/trader/trader_views.h"

#include "core/common/detection_area.h"
#include "core/configs/game_config.h"
#include "engine/feedback/feedback_player.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/world.h"
#include "engine/tween/tween_manager.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_rect.h"
#include "engine/ui/ui_text.h"

#include <algorithm>

void VendorActivateView::Bind(engine::FieldBinder& b) {
    MonoBehAdvGameLevelCleanup::Bind(b);
    b.Field("fillingTimerZone", fillingTimerZone);
    b.Field("detectionArea", detectionArea);
}

void VendorActivateView::Init(GameEntity entity) {
    MonoBehAdvGameLevelCleanup::Init(entity);
    entity.ReplaceBounds(engine::Bounds{});
    entity.isVendorActivateZone(true);
    entity.ReplaceTraderActive(false);
    entity.ReplaceVendorActivateZoneActivation(false);
    entity.AddTraderActiveListener(*this);
    entity.AddPulseAnimationAreaActivateRemovedListener(*this);
    entity.AddTimerActionPreparedListener(*this);
    entity.AddTimerActionPreparedFinishListener(*this);
    Fill(0);
}

void VendorActivateView::OnTraderActive(GameEntity entity, bool value) {
    // With the trader away the zone has no size, so nobody can stand in it.
    entity.ReplaceBounds(value && detectionArea ? detectionArea->WorldBounds() : engine::Bounds{});
}

void VendorActivateView::OnPulseAnimationAreaActivateRemoved(GameEntity) {
    Fill(0);
}

void VendorActivateView::OnTimerActionPrepared(GameEntity, float value) {
    Fill(1 - 2 * value);
}

void VendorActivateView::OnTimerActionPreparedFinish(GameEntity) {
    Fill(1);
}

void VendorActivateView::Fill(float amount) {
    if (fillingTimerZone)
        fillingTimerZone->SetFillAmount(amount);
}

void TraderNewView::Bind(engine::FieldBinder& b) {
    MonoBehAdvGameLevelCleanup::Bind(b);
    b.Field("VendorActivateView", VendorActivateView);
    b.Field("TraderFeedback", TraderFeedback);
}

void TraderNewView::Init(GameEntity entity) {
    MonoBehAdvGameLevelCleanup::Init(entity);
    if (VendorActivateView)
        VendorActivateView->Init(registry().contexts().game.CreateEntity());
    entity.isTrader(true);
    entity.ReplaceTraderActive(false);
    entity.AddTraderActiveListener(*this);
}

void TraderNewView::OnTraderActive(GameEntity, bool value) {
    object().SetActive(value);
    if (value && TraderFeedback)
        TraderFeedback->PlayFeedbacks();
}

void TraderView::Bind(engine::FieldBinder& b) {
    MonoBehAdvGameLevelCleanup::Bind(b);
    b.Field("TraderFeedback", TraderFeedback);
    b.Field("ArrowPointer", ArrowPointer);
    b.Field("DetectionAreas", DetectionAreas);
    b.Field("Trader", Trader);
}

void TraderView::Init(GameEntity entity) {
    MonoBehAdvGameLevelCleanup::Init(entity);
    entity.isTrader(true);
    entity.ReplaceTraderActive(false);
    entity.ReplaceTraderView(Trader ? Trader : engine::Ref<TraderView>(this));
    entity.ReplaceTraderButtonsHaveSet(false);
    entity.ReplaceSpeedLevelSave(0);
    entity.ReplaceAOEAttackLevelSave(0);
    entity.ReplaceMagnetLevelSave(0);
    entity.ReplaceAuraBuffLevelSave(0);
    entity.ReplaceDragonLevelSave(0);
    entity.ReplaceStorageLevelSave(0);
    entity.ReplaceElytraLevelSave(0);
    entity.ReplaceDataKey("Trader");
    entity.AddTraderActiveListener(*this);
    entity.AddTraderLoadListener(*this);
    entity.AddAllBuffsPurchasedListener(*this);
    entity.AddSetDefaultStateListener(*this);
    entity.systemTriggerLoadData(true);
}

void TraderView::OnTraderActive(GameEntity, bool value) {
    object().SetActive(value);
    if (value && TraderFeedback)
        TraderFeedback->PlayFeedbacks();
}

void TraderView::OnTraderLoad(GameEntity entity) {
    entity.isButtonLoadTrigger(true);
}

void TraderView::OnAllBuffsPurchased(GameEntity) {
    object().SetActive(false);
}

void TraderView::OnSetDefaultState(GameEntity entity) {
    entity.ReplaceTraderButtonsHaveSet(false);
    if (entity.hasTraderPutBuffsForThisLevel())
        entity.RemoveTraderPutBuffsForThisLevel();
    entity.systemTriggerSaveData(true);
}

void UITraderMessageScreen::Bind(engine::FieldBinder& b) {
    UIScreen::Bind(b);
    b.Field("TraderScreen", TraderScreen);
    b.Field("TraderMessage", TraderMessage);
    b.Field("FadeTimer", FadeTimer);
    b.Field("TopPosition", TopPosition);
    b.Field("TopSideMovementTimer", TopSideMovementTimer);
    b.Field("MoveEaseMode", MoveEaseMode);
    b.Field("TimerBeforeMessageDisapper", TimerBeforeMessageDisapper);
}

void UITraderMessageScreen::Init(UiEntity entity) {
    UIScreen::Init(entity);
    entity.AddUITraderScreenActiveListener(*this);
    entity.AddUITraderTextListener(*this);
}

void UITraderMessageScreen::OnUITraderText(UiEntity, const std::string& value) {
    if (TraderMessage)
        TraderMessage->text = value;
}

void UITraderMessageScreen::OnUITraderScreenActive(UiEntity, bool value) {
    if (TraderScreen)
        TraderScreen->SetActive(value);
    if (!value || !TraderMessage)
        return;
    // Each activation plays the message from its start: fade in and rise, hold, then back to where it began.
    engine::Ref<engine::UiText> label = TraderMessage;
    auto* rect = label->object().GetBehaviour<engine::UiRect>();
    engine::Ref<engine::UiRect> move(rect);
    engine::TweenManager& tweens = world().service<engine::TweenManager>();
    tweens.KillTarget(label->object().id());
    const float startY = move ? move->anchoredPosition.y : 0;
    const float topY = TopPosition;
    label->color.a = 0;
    tweens
        .Value<float>(0, 1, FadeTimer,
                      [label](const float& a) {
                          if (label)
                              label->color.a = a;
                      })
        .SetTarget(label->object().id());
    if (move)
        tweens
            .Value<float>(startY, topY, TopSideMovementTimer,
                          [move](const float& y) {
                              if (move)
                                  move->anchoredPosition.y = y;
                          })
            .SetTarget(label->object().id())
            .SetEase(MoveEaseMode);
    const float hold = std::max(FadeTimer, TopSideMovementTimer) + TimerBeforeMessageDisapper;
    tweens
        .DelayedCall(hold,
                     [label, move, startY] {
                         if (label)
                             label->color.a = 0;
                         if (move)
                             move->anchoredPosition.y = startY;
                     })
        .SetTarget(label->object().id());
}

#include "game/trade/trader/trader_views.h"

#include <algorithm>
#include <memory>

#include "core/app/app_run.h"
#include "core/common/detection_area.h"
#include "core/configs/game_config.h"
#include "core/views/scene_parts.h"
#include "engine/ecs/members.h"
#include "engine/feedback/feedback_player.h"
#include "engine/particles/particle_effect.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/world.h"
#include "engine/tween/transform_tweens.h"
#include "engine/tween/tween_manager.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_rect.h"
#include "engine/ui/ui_text.h"
#include "game/trade/trader/pad_tracks.h"
#include "game/trade/trader/vendor_config.h"

namespace {

// A bought potion's leap to the hero: how high it arcs, in metres, and how long it flies.
constexpr float kPotionJumpPower = 6.0f;
constexpr float kPotionJumpSeconds = 1.7f;

// The trader's own greeting stands in the level, outside the feedback collection that the settings switch, so it
// takes the switches' state from the feedback entity each time it plays.
void PlayGreeting(GameContext& game, const engine::Ref<engine::FeedbackPlayer>& greeting) {
    engine::FeedbackPlayer* player = greeting.get();
    if (player == nullptr)
        return;
    bool sounds = true;
    bool vibration = true;
    for (GameEntity e : Members(game, GameMatcher::SoundsFeedbackActivity))
        sounds = e.soundsFeedbackActivity().IsActive;
    for (GameEntity e : Members(game, GameMatcher::VibrationFeedbackActivity))
        vibration = e.vibrationFeedbackActivity().IsActive;
    for (const auto& item : player->feedback().items()) {
        const engine::FeedbackItemKind kind = item->kind();
        if (kind == engine::FeedbackItemKind::Sound)
            item->SetActive(sounds);
        else if (kind != engine::FeedbackItemKind::CameraShake)
            item->SetActive(vibration);
    }
    player->PlayFeedbacks();
}

}  // namespace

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
    if (value)
        PlayGreeting(registry().contexts().game, TraderFeedback);
}

void TraderView::Bind(engine::FieldBinder& b) {
    MonoBehAdvGameLevelCleanup::Bind(b);
    b.Field("TraderFeedback", TraderFeedback);
    b.Optional("ArrowPointer", ArrowPointer, "nothing reads the pointer");
    b.Field("TraderBuffButtonViews", TraderBuffButtonViews);
    b.Field("DetectionAreas", DetectionAreas);
    b.Optional("DetectionAreasForlvl1", DetectionAreasForlvl1, "only a rule in no list reads the first level's zones");
    b.Field("ButtonSpawnPoints", ButtonSpawnPoints);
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
    CreatePads();
}

void TraderView::CreatePads() {
    GameContext& game = registry().contexts().game;
    const VendorConfig& config = world().service<AppRun>().configs.GetConfig<VendorConfig>();
    for (std::size_t i = 0; i < ButtonSpawnPoints.size(); ++i) {
        if (!ButtonSpawnPoints[i])
            continue;
        GameEntity point = game.CreateEntity();
        ButtonSpawnPoints[i]->Init(point);
        point.isPointsForSpawnButtons(true);
        point.ReplaceIndex(static_cast<int>(i));
        point.ReplacePosition(ButtonSpawnPoints[i]->object().transform().position());
        point.ReplacePointForSpawnButtonFreeOrBusy(false);
        point.isFisrtCell(i == 0);
        point.isSecondCell(i == 1);
        point.isThirdCell(i == 2);
        point.ReplaceDataKey("ButtonSpawnPoints_" + std::to_string(i));
        point.systemTriggerLoadData(true);
    }
    for (std::size_t i = 0; i < TraderBuffButtonViews.size(); ++i) {
        if (!TraderBuffButtonViews[i])
            continue;
        const int index = static_cast<int>(i);
        GameEntity pad = game.CreateEntity();
        TraderBuffButtonViews[i]->Init(pad);
        pad.isTraderBuffButton(true);
        pad.ReplaceTraderBuffButtonIndex(index);
        pad.ReplacePosition(TraderBuffButtonViews[i]->object().transform().position());
        pad.ReplaceBounds(engine::Bounds{});
        pad.ReplaceBuffPurchased(false);
        pad.ReplaceCurrentCurrency(0);
        pad.ReplaceTraderBuffButtonActive(false);
        pad.ReplaceDataKey("BuffButton_" + std::to_string(i));
        pad.ReplaceBuffChoosenForButton(false);
        pad.ReplaceTraderBuffButtonIndexForPoints(-1);
        pad.ReplaceBuffLevel(0);
        if (pad.hasTransform())
            pad.ReplacePlayerTransformForButton(pad.transform().value);
        if (auto track = TrackOf(config, index); track && track->price->size() >= 2) {
            pad.ReplaceBuffPrice((*track->price)[1]);
            pad.ReplaceBuffMaxLevel(static_cast<int>(track->price->size()));
            pad.isBuffForFirstLevel(track->firstLevel);
            pad.isBuffForThirdLevel(!track->firstLevel);
        }
        pad.systemTriggerLoadData(true);
    }
}

std::optional<engine::Vec3> TraderView::SpawnPointPosition(int k) const {
    if (k < 0 || k >= static_cast<int>(ButtonSpawnPoints.size()) || !ButtonSpawnPoints[static_cast<std::size_t>(k)])
        return std::nullopt;
    return ButtonSpawnPoints[static_cast<std::size_t>(k)]->object().transform().position();
}

namespace {

std::optional<engine::Bounds> ZoneAt(const std::vector<engine::Ref<DetectionArea>>& zones, int index) {
    if (index < 0 || index >= static_cast<int>(zones.size()) || !zones[static_cast<std::size_t>(index)])
        return std::nullopt;
    return zones[static_cast<std::size_t>(index)]->WorldBounds();
}

}  // namespace

std::optional<engine::Bounds> TraderView::PadBounds(int padIndex) const {
    return ZoneAt(DetectionAreas, padIndex);
}

std::optional<engine::Bounds> TraderView::FirstLevelPadBounds(int padIndex) const {
    return ZoneAt(DetectionAreasForlvl1, padIndex);
}

void PointsForSpawnView::Init(GameEntity entity) {
    MonoBehAdvGameLevelCleanup::Init(entity);
    entity.AddSetDefaultStateListener(*this);
}

void PointsForSpawnView::OnSetDefaultState(GameEntity entity) {
    entity.ReplacePointForSpawnButtonFreeOrBusy(false);
}

void TraderBuffButtonView::Bind(engine::FieldBinder& b) {
    MonoBehAdvGameLevelCleanup::Bind(b);
    b.Field("PriceText", PriceText);
    b.Field("FillingElement", FillingElement);
    b.Field("BlockedUntilLvLUp", BlockedUntilLvLUp);
    b.Field("DetectionArea", DetectionArea);
    b.Field("ByingZone", ByingZone);
    b.Field("Potion", Potion);
    b.Field("PuffForPurchasedBuff", PuffForPurchasedBuff);
    b.Field("Image", Image);
    b.Field("DeactivatedRewardButton", DeactivatedRewardButton);
    b.Field("MoveImageAmplitude", MoveImageAmplitude);
    b.Field("TimeNeedToMoveToOneSide", TimeNeedToMoveToOneSide);
    b.Field("intervalForTween", intervalForTween);
    b.Field("ChooseEaseMode", ChooseEaseMode);
}

void TraderBuffButtonView::Init(GameEntity entity) {
    MonoBehAdvGameLevelCleanup::Init(entity);
    entity.ReplaceVendorRewardUsed(false);
    entity.AddVendorRewardUsedListener(*this);
    entity.AddTraderBuffButtonActiveListener(*this);
    entity.AddBuffChoosenForButtonListener(*this);
    entity.AddSetDefaultStateListener(*this);
    entity.AddPositionListener(*this);
    entity.AddCurrentCurrencyListener(*this);
    entity.AddCheckerForUnlockingNewBuffsListener(*this);
    entity.AddBuffLevelListener(*this);
    entity.AddBuffPurchasedListener(*this);
}

void TraderBuffButtonView::ShowPrice(int value) {
    scene_parts::SetText(PriceText, std::to_string(value));
}

void TraderBuffButtonView::FillTo(GameEntity entity, int paid) {
    if (!FillingElement || !entity.hasBuffPrice() || entity.buffPrice().value == 0)
        return;
    engine::Ref<engine::UiImage> fill = FillingElement;
    const float to = static_cast<float>(paid) / static_cast<float>(entity.buffPrice().value);
    world().service<engine::TweenManager>().Value<float>(fill->fillAmount(), to, 0.1f, engine::Ease::OutQuad,
                                                         [fill](const float& v) {
                                                             if (fill)
                                                                 fill->SetFillAmount(v);
                                                         });
}

void TraderBuffButtonView::OnTraderBuffButtonActive(GameEntity entity, bool) {
    ShowPrice(entity.hasBuffPrice() ? entity.buffPrice().value : 0);
}

// The pad's picture bobs for as long as the pad stands; the bob ends with the stage that holds the pad, rather than
// running on for the rest of the game with nothing to move.
void TraderBuffButtonView::OnBuffChoosenForButton(GameEntity, bool value) {
    object().SetActive(value);
    if (bobbing_ || !Image)
        return;
    bobbing_ = true;
    engine::Ref<engine::SceneObject> image = Image;
    engine::Vec3 local = image->transform().localPosition();
    local.y = 0.7f;
    image->transform().SetLocalPosition(local);
    const float from = image->transform().position().y;
    world()
        .service<engine::TweenManager>()
        .Value<float>(from, from + MoveImageAmplitude, TimeNeedToMoveToOneSide, engine::Ease::InOutSine,
                      [image](const float& y) {
                          if (!image)
                              return;
                          engine::Vec3 p = image->transform().position();
                          p.y = y;
                          image->transform().SetPosition(p);
                      })
        .SetTarget(image->id())
        .SetLink(engine::Ref<engine::Object>(image.get()))
        .SetLoops(-1, engine::LoopType::Yoyo);
}

void TraderBuffButtonView::OnPosition(GameEntity entity, const engine::Vec3& value) {
    engine::TweenManager& tweens = world().service<engine::TweenManager>();
    const engine::Vec3 from = object().transform().position();
    engine::Ref<TraderBuffButtonView> self(this);
    tweens
        .Value<float>(0, 1, 0.1f, engine::Ease::OutQuad,
                      [self, from, value](const float& t) {
                          if (self)
                              self->object().transform().SetPosition(from + (value - from) * t);
                      })
        .OnComplete([self, entity] {
            if (!self || entity.null())
                return;
            if (entity.hasBuffChoosenForButton() && entity.buffChoosenForButton().value && self->DetectionArea)
                entity.ReplaceBounds(self->DetectionArea->WorldBounds());
            entity.isCheckerForUnlockingNewBuffs(true);
            const int paid = entity.hasCurrentCurrency() ? entity.currentCurrency().value : 0;
            self->ShowPrice((entity.hasBuffPrice() ? entity.buffPrice().value : 0) - paid);
            self->FillTo(entity, paid);
            if (entity.hasBuffPurchased() && entity.buffPurchased().value)
                self->object().SetActive(false);
            self->registry().contexts().game.CreateEntity().isRescanPathfinderRaycast(true);
        });
}

void TraderBuffButtonView::OnCurrentCurrency(GameEntity entity, int value) {
    ShowPrice((entity.hasBuffPrice() ? entity.buffPrice().value : 0) - value);
    FillTo(entity, value);
}

void TraderBuffButtonView::OnCheckerForUnlockingNewBuffs(GameEntity entity) {
    if (!entity.hasBuffPurchased() || !entity.buffPurchased().value)
        return;
    scene_parts::Show(ByingZone, false);
    scene_parts::Show(BlockedUntilLvLUp, false);
}

void TraderBuffButtonView::OnBuffLevel(GameEntity entity, int) {
    ShowPrice(entity.hasBuffPrice() ? entity.buffPrice().value : 0);
}

void TraderBuffButtonView::OnBuffPurchased(GameEntity entity, bool value) {
    scene_parts::Show(ByingZone, !value);
    if (!object().activeInHierarchy() || !entity.hasTraderBuffButtonActive() || !entity.traderBuffButtonActive().value)
        return;
    // The paid pad goes in a puff and its potion leaps from where it stood to the hero, gone a moment later. Both
    // hang under the pad in the template, and the pad is hidden, so they move out beside it first: under a hidden pad
    // they would never show. They stay in the level, so they go when it goes rather than pile up in the run's heap.
    const engine::Vec3 at = object().transform().position();
    engine::SceneTransform* beside = object().transform().parent();
    if (engine::ParticleEffect* puff = PuffForPurchasedBuff.get()) {
        puff->transform().SetParent(beside);
        puff->transform().SetPosition(at);
        puff->Play();
    }
    object().SetActive(false);
    if (!Potion)
        return;
    engine::Ref<engine::SceneObject> potion = Potion;
    potion->transform().SetParent(beside);
    potion->transform().SetPosition(at);
    potion->SetActive(true);
    auto& tweens = world().service<engine::TweenManager>();
    // The leap is made once and kept: a pad paid again later shows its potion without a second leap.
    const engine::Ref<engine::SceneTransform> hero =
        entity.hasPlayerTransformForButton() ? entity.playerTransformForButton().value : nullptr;
    if (!potionJump_ && hero) {
        // It comes down on the hero wherever he has gone since he paid; should he go, where he was last seen.
        auto landing = std::make_shared<engine::Vec3>(hero->position());
        potionJump_ = engine::tweens::Jump(
            tweens, potion->transform(),
            [hero, landing] {
                if (hero)
                    *landing = hero->position();
                return *landing;
            },
            kPotionJumpPower, 1, kPotionJumpSeconds, ChooseEaseMode);
        potionJump_.SetAutoKill(false);
    }
    tweens.DelayedCall(intervalForTween, [potion] { scene_parts::Show(potion, false); });
}

void TraderBuffButtonView::OnSetDefaultState(GameEntity entity) {
    entity.ReplaceTraderBuffButtonIndexForPoints(-1);
    entity.ReplaceBuffChoosenForButton(false);
    entity.ReplaceBuffPurchased(false);
    entity.ReplaceVendorRewardUsed(false);
    entity.systemTriggerSaveData(true);
}

void TraderBuffButtonView::OnVendorRewardUsed(GameEntity, bool value) {
    scene_parts::Show(DeactivatedRewardButton, value);
}

void TraderView::OnTraderActive(GameEntity, bool value) {
    object().SetActive(value);
    if (value)
        PlayGreeting(registry().contexts().game, TraderFeedback);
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
    scene_parts::SetText(TraderMessage, value);
}

void UITraderMessageScreen::OnUITraderScreenActive(UiEntity, bool value) {
    scene_parts::Show(TraderScreen, value);
    if (!value || !TraderMessage)
        return;
    // Each activation plays the message from its start: fade in and rise, hold, then back to where it began.
    engine::Ref<engine::UiText> label = TraderMessage;
    auto* rect = label->object().GetBehaviour<engine::UiRect>();
    engine::Ref<engine::UiRect> move(rect);
    engine::TweenManager& tweens = world().service<engine::TweenManager>();
    tweens.KillTarget(label->object().id());
    const float startY = move ? move->anchoredPosition().y : 0;
    const float topY = TopPosition;
    label->color.a = 0;
    tweens
        .Value<float>(0, 1, FadeTimer, engine::Ease::OutQuad,
                      [label](const float& a) {
                          if (label)
                              label->color.a = a;
                      })
        .SetTarget(label->object().id());
    if (move)
        tweens
            .Value<float>(startY, topY, TopSideMovementTimer, MoveEaseMode,
                          [move](const float& y) {
                              if (move)
                                  move->SetAnchoredPosition({move->anchoredPosition().x, y});
                          })
            .SetTarget(label->object().id());
    const float hold = std::max(FadeTimer, TopSideMovementTimer) + TimerBeforeMessageDisapper;
    tweens
        .DelayedCall(hold,
                     [label, move, startY] {
                         if (label)
                             label->color.a = 0;
                         if (move)
                             move->SetAnchoredPosition({move->anchoredPosition().x, startY});
                     })
        .SetTarget(label->object().id());
}

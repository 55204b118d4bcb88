/*
 * Builds the bonus buttons, turns taps into click flags on the Game context's reward groups, and
 * slides and relabels the buttons as their Ui entities change. PlayerBonusCanvas::Ctor goes down
 * through the sets to the items, and each set and item makes its own entity and subscribes to it.
 * A tap has to pass the shared lock and then the checks of its kind before it can set a click flag
 * or ask for the not-available notice. The bonus rules answer through the entities, whose events
 * come back to the listener methods here.
 */
#include "ads/rewarded/player_bonus_views.h"

#include "ads/rewarded/reward_config.h"
#include "core/common/current_game.h"
#include "core/tools/game_tools_text.h"
#include "core/views/scene_parts.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/world.h"
#include "engine/tween/tween_manager.h"
#include "engine/ui/button.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/rect_slide.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_rect.h"
#include "engine/ui/ui_text.h"
#include "services/advertising/rewarded_advert.h"

namespace {
constexpr float kSlideSeconds = 0.2f;
constexpr float kColumnGap = 15.0f;
}  // namespace

void PlayerBonusOfferTime::Bind(engine::FieldBinder& b) {
    b.Field("_bg", _bg);
    b.Field("_progress", _progress);
}

void PlayerBonusOfferTime::SetActive(bool value) {
    // The fill goes back to 0 on hiding as well as on showing, so an old offer's progress is not
    // seen when the next one appears.
    if (_progress) {
        _progress->SetFillAmount(0);
        _progress->SetEnabled(value);
    }
    if (_bg)
        _bg->SetEnabled(value);
}

void PlayerBonusOfferTime::UpdateProgress(float value) {
    if (_progress)
        _progress->SetFillAmount(value);
}

void PlayerBonusDuration::Bind(engine::FieldBinder& b) {
    b.Field("_bg", _bg);
    b.Field("_label", _label);
}

void PlayerBonusDuration::SetActive(bool value) {
    if (_label) {
        _label->text = "00:00";
        _label->SetEnabled(value);
    }
    if (_bg)
        _bg->SetEnabled(value);
}

void PlayerBonusDuration::UpdateProgress(const std::string& text) {
    scene_parts::SetText(_label, text);
}

void PlayerBonusItem::Bind(engine::FieldBinder& b) {
    MonoBehAdvUi::Bind(b);
    b.Field("_offerTime", _offerTime);
    b.Field("_duration", _duration);
    b.Field("_freeReady", _freeReady);
    b.Field("_advReady", _advReady);
    b.Field("_reactTransform", _reactTransform);
    b.Field("_button", _button);
    b.Field("time", time);
}

std::string PlayerBonusItem::rewardName() const {
    switch (kind_) {
        case BonusKind::Explosives:
            return "tnt_reward";
        case BonusKind::Wings:
            return "elytra_reward";
        case BonusKind::Dragon:
            return "dragon_reward";
        case BonusKind::Aura:
            return "aura_reward";
        case BonusKind::Sword:
            return "rainbow_sword_reward";
        case BonusKind::Magnet:
            return "magnet_reward";
        case BonusKind::BladeFury:
            break;
    }
    return "blade_fury";
}

// Full length of the kind's offer, the divisor for the progress fill. The magnet gets 0, meaning
// no offer time. Reads config_, so Ctor must have run.
float PlayerBonusItem::OfferLength() const {
    switch (kind_) {
        case BonusKind::Explosives:
        case BonusKind::Wings:
            return config_->TNTandElitraOfferTime;
        case BonusKind::Dragon:
        case BonusKind::Aura:
            return config_->BattleOfferTime;
        case BonusKind::Sword:
            return config_->UniversalOfferTime;
        case BonusKind::BladeFury:
            return config_->BladeFuryOfferTime;
        case BonusKind::Magnet:
            break;
    }
    return 0;
}

// Makes the item's entity and subscribes to it; call it once, before any tap, as each call adds
// another click callback. `config` is kept by pointer and must outlive the item, and `lock` is
// shared with the other buttons.
void PlayerBonusItem::Ctor(const RewardConfig& config, float gameConfigDragonTime, float moveValue,
                           std::shared_ptr<BonusTapLock> lock) {
    config_ = &config;
    lock_ = std::move(lock);
    UiEntity e = registry().contexts().ui.CreateEntity();
    entity_ = e;
    Init(e);
    e.isUiPlayerBonusItem(true);
    e.AddUIRewardReady(false);
    e.AddUIShowRewardElement(false);
    e.AddUIADSType("rewarded");
    e.AddUIRewardName(rewardName());
    e.AddUiPlayerBonusPlayShowAnimationListener(*this);
    e.AddUiPlayerBonusPlayHideAnimationListener(*this);
    _moveValue = moveValue;
    if (_offerTime)
        _offerTime->SetActive(false);
    if (_duration)
        _duration->SetActive(false);
    scene_parts::Show(_freeReady, false);
    scene_parts::Show(_advReady, true);
    // The button's callback holds a ref to the item and tests it at the tap, so a tap after the
    // item is gone does nothing.
    engine::Ref<PlayerBonusItem> self(this);
    if (_button)
        _button->onClick.push_back([self] {
            if (self && self->TryClick())
                self->Click();
        });

    // The kind's own part.
    switch (kind_) {
        case BonusKind::Explosives:
        case BonusKind::Wings:
            (kind_ == BonusKind::Explosives ? e.isUiPlayerBonusExplosives(true) : e.isUiPlayerBonusWings(true));
            e.AddUiPlayerBonusReadyForFree(false);
            e.AddUiOfferRewardTimerListener(*this);
            e.AddUiPlayerBonusReadyForFreeListener(*this);
            // The strikes stop here: they have no timed buff, so they get no buff values or buff
            // listeners.
            return;
        case BonusKind::Dragon:
            e.isUiPlayerBonusDragon(true);
            // The length from the game config replaces the value bound from the scene, and has to
            // do so before AddUIBuffTime below reads it.
            time = gameConfigDragonTime;
            break;
        case BonusKind::Aura:
            e.isUiPlayerBonusAura(true);
            break;
        case BonusKind::Sword:
            e.isUiPlayerBonusSword(true);
            break;
        case BonusKind::Magnet:
            e.isUiPlayerBonusMagnet(true);
            break;
        case BonusKind::BladeFury:
            // Blade Fury is free while the ability is charged, and its button says so as the strikes' do.
            e.isUiPlayerBonusBladeFury(true);
            e.AddUiPlayerBonusReadyForFree(false);
            e.AddUiPlayerBonusReadyForFreeListener(*this);
            break;
    }
    e.AddUIBuffActive(false);
    e.AddUIBuffTime(time);
    e.AddUIBuffActiveListener(*this);
    e.AddUIBuffTimerListener(*this);
    if (kind_ != BonusKind::Magnet)
        e.AddUiOfferRewardTimerListener(*this);
}

// Takes the lock for all buttons of the canvas for one second, or refuses the tap when it is taken
// or was never supplied. This comes before Click checks anything, so a tap that leads to nothing
// also blocks the others for that second.
bool PlayerBonusItem::TryClick() {
    if (!lock_ || lock_->locked)
        return false;
    lock_->locked = true;
    // Weak, so that the waiting sequence does not keep the lock alive once the items are gone.
    std::weak_ptr<BonusTapLock> lock = lock_;
    // Real time, so the lock also runs out while the game stands still.
    world()
        .service<engine::TweenManager>()
        .CreateSequence()
        .AppendInterval(1.0f)
        .AppendCallback([lock] {
            if (auto held = lock.lock())
                held->locked = false;
        })
        .SetUnscaled(true);
    return true;
}

void PlayerBonusItem::SendAnalytic() {
    UiEntity e = entity_;
    if (!e.null())
        ReportAdvertRequest(registry().contexts().analytic, e.uIRewardName().value, e.uIADSType().value);
}

void PlayerBonusItem::NotAvailable() {
    UiEntity e = entity_;
    // While this timer is on the entity, further taps neither report nor ask again.
    if (e.hasNotAvailableRewardTimer())
        return;
    SendAnalytic();
    e.requestStartNotAvailableRewardTimer(true);
}

// Checks the kind's own conditions before anything is flagged. Aura and dragon need a started
// game, enemies and combat, sword and magnet only a started game, and a running buff blocks these
// four. The strikes and Blade Fury need a started game and enemies but ignore combat.
void PlayerBonusItem::Click() {
    UiEntity e = entity_;
    if (e.null())
        return;
    GameContext& game = registry().contexts().game;
    const bool started = GameStarted(game);
    const bool enemies = EnemiesLeft(game);
    const bool combat = InCombat(game);
    const bool ready = e.uIRewardReady().value;
    const bool buffRuns = e.hasUIBuffTimer();
    // The common advert path: with no advert ready the tap ends in NotAvailable, otherwise the
    // click flag on the Game group sets off the click rule and the request is reported.
    auto ask = [this, ready](GameEntity group, void (GameEntity::*click)(bool) const) {
        if (!ready) {
            NotAvailable();
            return;
        }
        if (!group.null())
            (group.*click)(true);
        SendAnalytic();
    };
    switch (kind_) {
        case BonusKind::Aura:
            if (enemies && started && combat && !buffRuns)
                ask(game.battleRewardGroupEntity(), &GameEntity::isClickOnAuraReward);
            return;
        case BonusKind::Dragon:
            if (enemies && started && combat && !buffRuns && e.uIShowRewardElement().value)
                ask(game.battleRewardGroupEntity(), &GameEntity::isClickOnDragonReward);
            return;
        case BonusKind::Sword:
            if (started && !buffRuns)
                ask(game.universalRewardGroupEntity(), &GameEntity::isClickOnSwordReward);
            return;
        case BonusKind::Magnet:
            if (started && !buffRuns)
                ask(game.noMoveRewardGroupEntity(), &GameEntity::isClickOnMagnetReward);
            return;
        case BonusKind::Explosives: {
            if (!enemies || !started)
                return;
            GameEntity group = game.tNTAndElitraRewardGroupEntity();
            const bool free = !group.null() && group.isRewardTNTReady();
            if (ready || free) {
                if (!group.null())
                    group.isClickOnTNTReward(true);
                // A free strike goes through without an advert, so no advert request is reported
                // for it.
                if (!free)
                    SendAnalytic();
            } else {
                NotAvailable();
            }
            return;
        }
        case BonusKind::Wings:
        case BonusKind::BladeFury: {
            if (!enemies || !started)
                return;
            const bool wings = kind_ == BonusKind::Wings;
            GameEntity group = wings ? game.tNTAndElitraRewardGroupEntity() : game.bladeFuryRewardGroupEntity();
            using Writer = void (GameEntity::*)(bool) const;
            // The names are overloaded as getter and setter; the casts pick the setter, which the
            // conditional expression could not do by itself.
            const Writer click = wings ? static_cast<Writer>(&GameEntity::isClickOnElitraReward)
                                       : static_cast<Writer>(&GameEntity::isClickOnBladeFuryReward);
            const bool free = !group.null() && (wings ? group.isRewardElitraReady() : group.isAbilityTimerIsReady());
            if (free)
                (group.*click)(true);
            else
                ask(group, click);
            return;
        }
    }
}

void PlayerBonusItem::ShowElementAnimation(bool show) {
    if (!_reactTransform)
        return;
    // The tween is made at the first show, from the place where the rect then stands, and kept for
    // both directions; a hide before that has nothing to undo. With a _moveValue of 115, x goes
    // from 0 to -115.
    if (!_moveTween) {
        if (!show)
            return;
        engine::Ref<engine::UiRect> rect = _reactTransform;
        // Auto-kill is off so that the tween survives its end and can be played backwards on a
        // hide.
        _moveTween =
            engine::SlideAnchoredX(world().service<engine::TweenManager>(), rect,
                                   rect->anchoredPosition().x - _moveValue, kSlideSeconds, engine::Ease::Linear)
                .SetAutoKill(false);
        _moveTween->Pause();
    }
    if (show)
        _moveTween->PlayForward();
    else
        _moveTween->PlayBackwards();
}

void PlayerBonusItem::OnUiPlayerBonusPlayShowAnimation(UiEntity) {
    ShowElementAnimation(true);
}

void PlayerBonusItem::OnUiPlayerBonusPlayHideAnimation(UiEntity) {
    ShowElementAnimation(false);
}

void PlayerBonusItem::OnUIBuffActive(UiEntity, bool value) {
    // Offer progress and remaining time take turns: a running buff hides the first and shows the
    // second. The magnet has no offer time to bring back.
    if (kind_ != BonusKind::Magnet && _offerTime)
        _offerTime->SetActive(!value);
    if (_duration)
        _duration->SetActive(value);
}

void PlayerBonusItem::OnUIBuffTimer(UiEntity, float value) {
    if (_duration)
        _duration->UpdateProgress(GameTools::ToTime(value));
}

void PlayerBonusItem::OnOfferRewardTimer(UiEntity, float value) {
    const float length = OfferLength();
    // A value of 6 with a length of 12 fills half the image; the length check keeps a length of 0
    // from being divided by.
    if (_offerTime && length > 0)
        _offerTime->UpdateProgress(value / length);
}

void PlayerBonusItem::OnUiPlayerBonusReadyForFree(UiEntity, bool value) {
    scene_parts::Show(_freeReady, value);
    if (_offerTime)
        _offerTime->SetActive(!value);
    scene_parts::Show(_advReady, !value);
}

void PlayerBonusItemSet::Bind(engine::FieldBinder& b) {
    MonoBehAdvUi::Bind(b);
    b.Field("_items", _items);
    b.Field("_rectTransform", _rectTransform);
    b.Field("_gridLayoutGroup", _gridLayoutGroup);
    b.Field("startCornerUpperRight", startCornerUpperRight);
}

void PlayerBonusItemSet::Ctor(const RewardConfig& config, float gameConfigDragonTime,
                              const std::shared_ptr<BonusTapLock>& lock) {
    UiEntity e = registry().contexts().ui.CreateEntity();
    Init(e);
    e.isUiPlayerBonusItemSet(true);
    e.AddUIHideGrid(false);
    e.AddUIHideGridListener(*this);
    // The sign mirrors both slides for a set that starts at the upper right: with cells 100 wide
    // an item gets 100 + 15 = 115, or -115 there. Without a grid only the gap of 15 is left.
    _moveSign = startCornerUpperRight ? -1 : 1;
    const float cellWidth = _gridLayoutGroup ? _gridLayoutGroup->cellSize.x : 0.0f;
    for (auto& item : _items)
        if (item)
            item->Ctor(config, gameConfigDragonTime, (cellWidth + kColumnGap) * static_cast<float>(_moveSign), lock);
}

void PlayerBonusItemSet::OnUIHideGrid(UiEntity, bool value) {
    if (!_rectTransform)
        return;
    if (!_moveGridTween) {
        // The column starts out shown, so a first false needs no slide and no tween.
        if (!value)
            return;
        engine::Ref<engine::UiRect> rect = _rectTransform;
        const float start = rect->anchoredPosition().x;
        const float cellWidth = _gridLayoutGroup ? _gridLayoutGroup->cellSize.x : 0.0f;
        // Hiding the column adds the signed step where showing an item subtracts it, so the two go
        // opposite ways: from 0, with a step of 115, the column moves to 115 and an item to -115.
        const float end =
            start + cellWidth * static_cast<float>(_moveSign) + kColumnGap * static_cast<float>(_moveSign);
        _moveGridTween = engine::SlideAnchoredX(world().service<engine::TweenManager>(), rect, end, kSlideSeconds,
                                                engine::Ease::Linear)
                             .SetAutoKill(false);
        _moveGridTween->Pause();
    }
    if (value)
        _moveGridTween->PlayForward();
    else
        _moveGridTween->PlayBackwards();
}

void PlayerBonusCanvas::Bind(engine::FieldBinder& b) {
    b.Field("_bonusItemSet", _bonusItemSet);
}

void PlayerBonusCanvas::Ctor(const RewardConfig& config, float gameConfigDragonTime) {
    // One lock for all sets, so a tap in one column also holds back the buttons of the others. The
    // items keep it alive after this call.
    auto lock = std::make_shared<BonusTapLock>();
    for (auto& set : _bonusItemSet)
        if (set)
            set->Ctor(config, gameConfigDragonTime, lock);
}

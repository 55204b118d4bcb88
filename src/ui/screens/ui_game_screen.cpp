/*
 * Runs the in-level screen by turning entity events into texts, pulsing hints and two banners.
 * Init marks the screen's entity and registers the listeners on it, on a new State entity and on
 * the profile; from then on everything happens in the handlers. They share one hint line, so
 * whichever handler ran last decides its text and visibility. Pulses and banners are built on
 * first use, kept alive and restarted afterwards. The kill-all banner also raises a start and an
 * end event on the screen's entity, which makes its timing part of the game's flow.
 */
#include "ui/screens/ui_game_screen.h"

#include <fmt/format.h>

#include "core/common/current_game.h"
#include "core/views/scene_parts.h"
#include "engine/scene/field_binder.h"
#include "engine/scene/world.h"
#include "engine/tween/transform_tweens.h"
#include "engine/ui/ui_text.h"
#include "ui/ui_tools.h"

// The quoted names are the keys given to the binder, separate from the member names, so renaming a
// member should leave its string alone.
void UIGameScreen::Bind(engine::FieldBinder& b) {
    UIScreen::Bind(b);
    b.Field("lvlUpScreenGO", lvlUpScreenGO);
    b.Field("lvlUpScreenEndValue", lvlUpScreenEndValue);
    b.Field("lvlUpScreenAnimDuration", lvlUpScreenAnimDuration);
    b.Field("lvlUpScreenEaseMod", lvlUpScreenEaseMod);
    b.Field("textScaleGo", textScaleGo);
    b.Field("textScaleTransform", textScaleTransform);
    b.Field("textScaleEndValue", textScaleEndValue);
    b.Field("textScaleAnimDuration", textScaleAnimDuration);
    b.Field("textScaleEaseMod", textScaleEaseMod);
    b.Field("textVillagerScaleGO", textVillagerScaleGO);
    b.Field("textVillagerScaleTransform", textVillagerScaleTransform);
    b.Field("textVillagerScaleEndValue", textVillagerScaleEndValue);
    b.Field("textVillagerScaleAnimDuration", textVillagerScaleAnimDuration);
    b.Field("textVillagerScaleEaseMod", textVillagerScaleEaseMod);
    b.Field("VillagerText", VillagerText);
    b.Field("GoToPortalTextScaleGo", GoToPortalTextScaleGo);
    b.Field("GoToPortalTextScaleTransform", GoToPortalTextScaleTransform);
    b.Field("GoToPortalTextScaleEndValue", GoToPortalTextScaleEndValue);
    b.Field("GoToPortalTextScaleAnimDuration", GoToPortalTextScaleAnimDuration);
    b.Field("GoToPortalTextScaleEaseMod", GoToPortalTextScaleEaseMod);
    b.Field("killAllEnemiesScreenGO", killAllEnemiesScreenGO);
    b.Field("killAllEnemiesScreenEndValue", killAllEnemiesScreenEndValue);
    b.Field("killAllEnemiesScreenDuration", killAllEnemiesScreenDuration);
    b.Field("killAllEnemiesScreenEaseMode", killAllEnemiesScreenEaseMode);
    b.Field("levelText", levelText);
    b.Field("LevelNameText", LevelNameText);
    b.Field("botsForLvL", botsForLvL);
    b.Field("BotsForLevelGO", BotsForLevelGO);
    b.Field("bonusLevelLabelText", bonusLevelLabelText);
    b.Field("TraderMessageScreen", TraderMessageScreen);
    b.Field("SkinAnimalUIView", SkinAnimalUIView);
    b.Field("SkinSpecialOfferUIView", SkinSpecialOfferUIView);
}

GameEntity UIGameScreen::profile() const {
    return registry().contexts().game.userDataEntity();
}

void UIGameScreen::Init(UiEntity entity) {
    UIScreen::Init(entity);
    Contexts& contexts = registry().contexts();
    // This mark and the UIThisPortal component below put the entity into the groups through which
    // the screen systems find the game screen.
    entity.isUIGameScreen(true);
    entity.AddAvailableWinnerFlag(false);
    // Starts as false, which makes OnAvailableWinnerFlag choose the flag hint until something sets
    // it to true.
    entity.AddUIThisPortal(false);
    entity.AddGoToPortalText(GoToPortalTextScaleGo);

    entity.AddBonusLevelLabelStatusChangeEventListener(*this);
    entity.AddBonusAbilityButtonReadyToUseListener(*this);
    // The prompt hides once the ability is used; left up, it would ask for a tap already made until the level ends.
    entity.AddBonusAbilityButtonReadyToUseRemovedListener(*this);
    entity.AddChangeGameLevelListener(*this);
    contexts.state.CreateEntity().AddAnyGameListener(*this);
    // Without a profile entity at this moment the four listeners are not added, and nothing here
    // tries again later.
    if (GameEntity user = profile(); !user.null()) {
        user.AddPlayerLevelUpListener(*this);
        user.AddAnyAliveEnemiesCountListener(*this);
        user.AddBotsCountForLevelListener(*this);
        user.AddLevelWontGiveMOreBotsListener(*this);
    }
    entity.AddUiAvailableWinnerFlagListener(*this);

    // Both banners start at zero scale, so they are invisible until played, and the tweens that
    // grow them run from zero and return to it when played backwards.
    if (engine::SceneObject* banner = killAllEnemiesScreenGO.get())
        banner->transform().SetLocalScale({0, 0, 0});
    if (engine::SceneObject* banner = lvlUpScreenGO.get())
        banner->transform().SetLocalScale({0, 0, 0});

    // The trader's screen is set up from here and gets its own entity, so its text and active flag
    // stay apart from the game screen's components. It begins inactive with its text already in
    // place.
    if (UIScreen* trader = TraderMessageScreen.get()) {
        UiEntity message = contexts.ui.CreateEntity();
        trader->Init(message);
        message.isUITraderScreen(true);
        message.AddUITraderText(kTraderThanks);
        message.AddUITraderScreenActive(false);
    }
    if (MonoBehAdvUi* shop = SkinAnimalUIView.get())
        shop->Init(contexts.ui.CreateEntity());
    if (MonoBehAdvUi* offer = SkinSpecialOfferUIView.get())
        offer->Init(contexts.ui.CreateEntity());
}

void UIGameScreen::OnAnyGame(StateEntity) {
    Open();
    // A returning player's hero keeps its level: the badge shows it from the start, not only after a level-up.
    if (const int level = HeroLevel(registry().contexts().game, kNoLevelNumber); level != kNoLevelNumber)
        scene_parts::SetText(levelText, fmt::format("{}", level));
}

// Changes only the words; showing the line and pulsing it are separate steps for the caller.
void UIGameScreen::SetHint(const char* text) {
    scene_parts::SetText(VillagerText, text);
}

// Picks the hint text first, then decides whether the line is seen. On the first game level with
// the hero at level 1, a count of 3 sets "UPGRADE LEVEL" but hides the line; when the count
// reaches 0 the same text is shown and pulses.
void UIGameScreen::OnAnyAliveEnemiesCount(GameEntity, int count) {
    GameContext& game = registry().contexts().game;
    GameEntity user = profile();
    const bool firstLevel = OnFirstGameLevel(game);
    const int playerLevel = HeroLevel(game);
    if (firstLevel && playerLevel == 1)
        SetHint(kUpgradeLevel);
    else if (firstLevel && playerLevel == 2)
        SetHint(kBuyUpgrades);
    else
        SetHint(kSaveVillagers);

    if (count != 0) {
        // The first bonus level is the one where the profile's bonus counter is still 0. It is the
        // one case where the hint stays up while enemies live, and its text replaces the one
        // chosen above.
        const bool firstBonus =
            OnBonusLevel(game) && user.hasUserDataBonusLevel() && user.userDataBonusLevel().Value == 0;
        if (firstBonus) {
            scene_parts::Show(textVillagerScaleGO, true);
            RestartPulse(Pulse::Hint);
            SetHint(kKillEnemies);
        } else {
            PausePulse(Pulse::Hint);
            scene_parts::Show(textVillagerScaleGO, false);
        }
        return;
    }
    scene_parts::Show(textVillagerScaleGO, true);
    RestartPulse(Pulse::Hint);
    // A count of 0 can also arrive when the game has not started. The hint is shown even so, but
    // the banner is held back because it raises events for the game.
    if (GameStarted(registry().contexts().game))
        PlayKillAllBanner();
}

// Both exit hints are hidden first, so at most one is visible whichever way the value goes. When
// true, the villager hint gives way to the portal hint or the flag hint, depending on
// UIThisPortal.
void UIGameScreen::OnAvailableWinnerFlag(UiEntity entity, bool value) {
    scene_parts::Show(textScaleGo, false);
    scene_parts::Show(GoToPortalTextScaleGo, false);
    if (value) {
        scene_parts::Show(textVillagerScaleGO, false);
        PausePulse(Pulse::Hint);
        if (entity.hasUIThisPortal() && entity.uIThisPortal().value) {
            scene_parts::Show(GoToPortalTextScaleGo, true);
            RestartPulse(Pulse::Portal);
        } else {
            scene_parts::Show(textScaleGo, true);
            RestartPulse(Pulse::Flag);
        }
        return;
    }
    PausePulse(Pulse::Flag);
    PausePulse(Pulse::Portal);
    // The pulse may have been paused at any size, so the flag hint is put back to full scale.
    if (engine::SceneObject* hint = textScaleGo.get())
        hint->transform().SetLocalScale({1, 1, 1});
}

// Shares the line with the villager and enemy hints, so it overwrites their text. The pulse is not
// started here.
void UIGameScreen::OnBonusAbilityButtonReadyToUse(UiEntity) {
    scene_parts::Show(textVillagerScaleGO, true);
    SetHint(kTapAbility);
}

void UIGameScreen::OnBonusAbilityButtonReadyToUseRemoved(UiEntity) {
    scene_parts::Show(textVillagerScaleGO, false);
    PausePulse(Pulse::Hint);
    SetHint("");
}

void UIGameScreen::OnPlayerLevelUp(GameEntity) {
    GameContext& game = registry().contexts().game;
    const int playerLevel = HeroLevel(game);
    scene_parts::SetText(levelText, fmt::format("{}", playerLevel));
    PlayLevelUpBanner();
    // Only this step of the first level changes the hint; other level-ups leave the current text
    // as it is.
    if (playerLevel == 2 && OnFirstGameLevel(game))
        SetHint(kBuyUpgrades);
}

void UIGameScreen::OnBonusLevelLabelStatusChangeEvent(UiEntity, bool value) {
    scene_parts::Show(bonusLevelLabelText, value);
}

void UIGameScreen::OnChangeGameLevel(UiEntity, int value) {
    scene_parts::SetText(LevelNameText, fmt::format("LEVEL {}", value));
}

// The value is shown as a gain, so 3 reads "+3".
void UIGameScreen::OnBotsCountForLevel(GameEntity, int value) {
    scene_parts::SetText(botsForLvL, fmt::format("+{}", value));
}

// Nothing in this screen shows the object again.
void UIGameScreen::OnLevelWontGiveMOreBots(GameEntity) {
    scene_parts::Show(BotsForLevelGO, false);
}

// Chooses the tween slot and its settings, builds the tween if that slot is not active, then plays
// it from the beginning. The scene's end scale, duration and ease are used only when the tween is
// built, so later changes to those fields do not reach a live pulse.
void UIGameScreen::RestartPulse(Pulse which) {
    auto* tweens = world().TryService<engine::TweenManager>();
    engine::Tween* pulse = nullptr;
    engine::SceneTransform* target = nullptr;
    engine::Vec3 end{1, 1, 1};
    float duration = 0;
    engine::Ease ease = engine::Ease::Linear;
    bool unscaled = true;
    switch (which) {
        case Pulse::Hint:
            pulse = &hintPulse_;
            target = textVillagerScaleTransform.get();
            end = textVillagerScaleEndValue;
            duration = textVillagerScaleAnimDuration;
            ease = textVillagerScaleEaseMod;
            break;
        case Pulse::Flag:
            pulse = &flagPulse_;
            target = textScaleTransform.get();
            end = textScaleEndValue;
            duration = textScaleAnimDuration;
            ease = textScaleEaseMod;
            break;
        case Pulse::Portal:
            pulse = &portalPulse_;
            target = GoToPortalTextScaleTransform.get();
            end = GoToPortalTextScaleEndValue;
            duration = GoToPortalTextScaleAnimDuration;
            ease = GoToPortalTextScaleEaseMod;
            unscaled = false;  // the portal hint stops with the game
            break;
    }
    // Checked after the switch because the target is known only then. A missing text object or
    // tween service just means no pulse.
    if (tweens == nullptr || target == nullptr)
        return;
    if (!pulse->IsActive()) {
        *pulse = engine::tweens::Scale(*tweens, *target, end, duration, ease);
        // Endless yoyo loops swing the scale out and back. Without auto-kill off, the slot could
        // not be counted on for later restarts.
        pulse->SetLoops(-1, engine::LoopType::Yoyo).SetAutoKill(false).SetUnscaled(unscaled);
    }
    pulse->Restart();
}

// A slot that was never started is not active, so pausing before the first restart does nothing.
void UIGameScreen::PausePulse(Pulse which) {
    engine::Tween& pulse = which == Pulse::Hint ? hintPulse_ : which == Pulse::Flag ? flagPulse_ : portalPulse_;
    if (pulse.IsActive())
        pulse.Pause();
}

// Builds the banner once from two parts: a scale tween, and a sequence that drives it and raises
// the signals. With a duration of 0.5 the banner grows for 0.4 s, starts to shrink at 1.5 s and
// needs another 0.4 s to vanish. Without a banner object or tween service neither signal is
// raised.
void UIGameScreen::PlayKillAllBanner() {
    auto* tweens = world().TryService<engine::TweenManager>();
    engine::SceneObject* banner = killAllEnemiesScreenGO.get();
    if (tweens == nullptr || banner == nullptr)
        return;
    if (!killAll_.IsActive()) {
        const float d = killAllEnemiesScreenDuration;
        killAllScale_ = engine::tweens::Scale(*tweens, banner->transform(), killAllEnemiesScreenEndValue, d - 0.1f,
                                              killAllEnemiesScreenEaseMode);
        // Held at once so that only the sequence's callbacks move it, and kept after finishing
        // because it is still needed for the way back.
        killAllScale_.SetAutoKill(false).Pause();
        // The callbacks hold a Ref and check it on each call, so one that fires after the screen
        // is gone does nothing.
        engine::Ref<UIGameScreen> self(this);
        killAll_ = tweens->CreateSequence();
        killAll_
            .AppendCallback([self] {
                if (UIGameScreen* screen = self.get()) {
                    // The start signal goes out before the banner begins to grow.
                    screen->uiEntity().eventKillAllEnemiesTweenStart(true);
                    screen->killAllScale_.Restart();
                }
            })
            .AppendInterval(2.0f - d)
            .AppendCallback([self] {
                if (UIGameScreen* screen = self.get())
                    screen->killAllScale_.PlayBackwards();
            });
        // The callback that starts the shrinking is the sequence's last step, so the end signal
        // comes as the banner begins to shrink, not once it has disappeared.
        killAll_.OnComplete([self] {
            if (UIGameScreen* screen = self.get())
                screen->uiEntity().eventKillAllEnemiesTweenEnd(true);
        });
        killAll_.SetAutoKill(false);
    }
    // A call during playback begins the banner again from its first callback, which raises the
    // start signal once more.
    killAll_.Restart();
}

// Same build and timing as the kill-all banner, but with no signals, so nothing in the game waits
// for it. A second level-up during playback starts the banner over.
void UIGameScreen::PlayLevelUpBanner() {
    auto* tweens = world().TryService<engine::TweenManager>();
    engine::SceneObject* banner = lvlUpScreenGO.get();
    if (tweens == nullptr || banner == nullptr)
        return;
    if (!lvlUp_.IsActive()) {
        const float d = lvlUpScreenAnimDuration;
        lvlUpScale_ =
            engine::tweens::Scale(*tweens, banner->transform(), lvlUpScreenEndValue, d - 0.1f, lvlUpScreenEaseMod);
        lvlUpScale_.SetAutoKill(false).Pause();
        engine::Ref<UIGameScreen> self(this);
        lvlUp_ = tweens->CreateSequence();
        lvlUp_
            .AppendCallback([self] {
                if (UIGameScreen* screen = self.get())
                    screen->lvlUpScale_.Restart();
            })
            .AppendInterval(2.0f - d)
            .AppendCallback([self] {
                if (UIGameScreen* screen = self.get())
                    screen->lvlUpScale_.PlayBackwards();
            });
        lvlUp_.SetAutoKill(false);
    }
    lvlUp_.Restart();
}

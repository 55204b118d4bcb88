/*
 * Runs the winner flag from the last freed villager to the booked reward. Freed villagers update a
 * counter on the flag, a zero counter together with no living enemies makes the flag available,
 * and the hero entering its zone then starts the capture countdown or, on some last stages, the
 * money offer first. The systems don't call each other: each writes components whose change wakes
 * the next one, so replacing a component with an equal value can still matter. When the captured
 * component is added, one of two systems books the win, chosen by level type.
 */
#include "game/levels/flag/winner_flag_systems.h"

#include <cmath>
#include <limits>

#include "core/common/current_game.h"
#include "core/configs/core_read_configs.h"
#include "core/configs/game_config.h"
#include "ecs/ecs.h"
#include "engine/platform/preference_store.h"
#include "engine/time/date_time_source.h"
#include "engine/time/frame_clock.h"
#include "engine/time/random.h"
#include "game/levels/camera/camera_edge.h"
#include "game/levels/camera/game_cameras.h"
#include "game/levels/flag/offered_money_window_view.h"
#include "game/levels/table/level_tables.h"
#include "game/units/model/unit_services.h"
#include "services/advertising/rewarded_advert.h"

namespace {

using engine::ecs::Matcher;

// A missing count also gives 0, so callers that need to know the enemies are really gone test
// HasAliveEnemiesCount first.
int AliveEnemies(GameContext& game) {
    GameEntity current = game.currentGameEntity();
    return current.hasAliveEnemiesCount() ? current.aliveEnemiesCount().value : 0;
}

// Tests that a current game exists before touching its entity. Used on the left of &&, it also
// keeps AliveEnemies from running without one.
bool HasAliveEnemiesCount(GameContext& game) {
    return game.isStaticCurrentGame() && game.currentGameEntity().hasAliveEnemiesCount();
}

// Writes the full capture time, which wakes StartCaptureWinnerFlagTimerReactiveSystem. The flag
// must already carry its capture time, and a second call starts the countdown from the full value
// again.
void StartCapture(GameEntity flag) {
    flag.ReplaceStartTimerWinnerFlag(flag.timeForCaptureWinnerFlag().value);
}

// Level 0 needs the first vendor buff too, and this rule also takes the flag back.
class FirstLevelAvailableWinnerFlagReactiveSystem final : public engine::ecs::ReactiveSystem<GameEntity> {
public:
    explicit FirstLevelAvailableWinnerFlagReactiveSystem(GameContext& game)
        : ReactiveSystem(game, {GameMatcher::PurchasedFirstBuffFromVendor.Added(), GameMatcher::AllVillagerFree.Added(),
                                GameMatcher::LevelEnd.Added()}),
          game_(game) {}

private:
    // The collected entity is not examined, because the triggers sit on different kinds of entity;
    // only the level decides.
    bool Filter(GameEntity) const override { return OnFirstGameLevel(game_); }
    void Execute(GameEntities entities) override {
        for (size_t i = 0; i < entities.size(); ++i) {
            GameEntity profile = game_.userDataEntity();
            const bool bought =
                profile.hasPurchasedFirstBuffFromVendor() && profile.purchasedFirstBuffFromVendor().value;
            // Without an enemy count this is false, so a level whose count is not set yet can't
            // open the flag.
            const bool noEnemies = HasAliveEnemiesCount(game_) && AliveEnemies(game_) <= 0;
            // Writes the result even when it is false. With everybody free and no enemies left but
            // no buff bought, the flag is set to unavailable; the purchase then triggers the rule
            // again and sets it to true.
            for (GameEntity flag : Members(game_, GameMatcher::WinnerFlag))
                flag.ReplaceAvailableWinnerFlag(flag.isAllVillagerFree() && noEnemies && bought);
        }
    }
    GameContext& game_;
};

class AvailableWinnerFlagReactiveSystem final : public engine::ecs::ReactiveSystem<GameEntity> {
public:
    explicit AvailableWinnerFlagReactiveSystem(GameContext& game)
        : ReactiveSystem(game, {GameMatcher::AllVillagerFree.Added(), GameMatcher::LevelEnd.Added()}), game_(game) {}

private:
    // A bonus level passes whatever its number, while a main level needs number 1 or higher.
    bool Filter(GameEntity) const override {
        return GameLevelNumber(game_) >= 1 || LevelTypeOf(game_) == LevelType::Bonus;
    }
    // Unlike the first level rule, this one only ever writes true, so an unmet condition leaves
    // the flag as it was. Both triggers are needed because the last villager and the last enemy
    // can go in either order.
    void Execute(GameEntities entities) override {
        for (size_t i = 0; i < entities.size(); ++i)
            for (GameEntity flag : Members(game_, GameMatcher::WinnerFlag))
                if (flag.isAllVillagerFree() && HasAliveEnemiesCount(game_) && AliveEnemies(game_) < 1)
                    flag.ReplaceAvailableWinnerFlag(true);
    }
    GameContext& game_;
};

class PlayerInWinnerFlagAreaReactiveSystem final : public engine::ecs::ReactiveSystem<GameEntity> {
public:
    // Listens to both entering and leaving the zone, since leaving has to pause a running capture.
    explicit PlayerInWinnerFlagAreaReactiveSystem(GameContext& game)
        : ReactiveSystem(game, GameMatcher::PlayerInsideDetectionArea.AddedOrRemoved()), game_(game) {}

private:
    // Zone changes at an unavailable flag are dropped here, before they can start a timer.
    bool Filter(GameEntity e) const override {
        return e.isWinnerFlag() && e.hasAvailableWinnerFlag() && e.availableWinnerFlag().value;
    }
    void Execute(GameEntities flags) override {
        GameEntity profile = game_.userDataEntity();
        for (GameEntity flag : flags) {
            // Set once a main stage that is not the last has been won, so moving through the zone
            // afterwards starts nothing.
            if (flag.isCapturedWinFlag())
                return;
            if (!flag.capturingWinnerFlag().value) {
                const bool lastStage =
                    profile.hasUserDataLastStageOfLevel() && profile.userDataLastStageOfLevel().value;
                const int level = GameLevelNumber(game_);
                // The offer needs all three: a last stage, level 1 or higher, and no silver
                // multiplier in the profile yet. A last stage on level 3 without a multiplier asks
                // for the offer; the same stage on level 0, or with a multiplier already held,
                // starts the capture at once.
                if (!lastStage || level < 1 || profile.hasUserDataOfferedSilverMultiplayer())
                    StartCapture(flag);
                else
                    flag.requestShowMapAndOfferedMoney(true);
                return;
            }
            // A capture is already running, so the zone only resumes or pauses it and the time
            // already spent is kept.
            if (flag.isPlayerInsideDetectionArea())
                flag.isReplayTimerWinnerFlag(true);
            else
                flag.isStopTimerWinnerFlag(true);
        }
    }
    GameContext& game_;
};

class CheckThisPortalReactiveSystem final : public engine::ecs::ReactiveSystem<GameEntity> {
public:
    CheckThisPortalReactiveSystem(GameContext& game, UiContext& ui)
        : ReactiveSystem(game, GameMatcher::AvailableWinnerFlag.Added()), game_(game), ui_(ui) {}

private:
    void Execute(GameEntities flags) override {
        GameEntity profile = game_.userDataEntity();
        // The flag counts as a portal exactly when the profile is on the last stage; a missing
        // component means it is not.
        const bool portal = profile.hasUserDataLastStageOfLevel() && profile.userDataLastStageOfLevel().value;
        for (GameEntity flag : flags) {
            // Replaced only when the value differs or is absent, so anything listening to the
            // flag's portal value is not woken needlessly.
            if (!flag.hasThisPortal() || flag.thisPortal().value != portal)
                flag.ReplaceThisPortal(portal);
            // The first game screen gets the same value so that the interface agrees with the
            // flag.
            auto screens = Members(ui_, UiMatcher::UIGameScreen);
            if (!screens.empty())
                screens.front().ReplaceUIThisPortal(portal);
        }
    }
    GameContext& game_;
    UiContext& ui_;
};

// The money offer: with an advert ready the window opens, otherwise the capture starts at once.
class CheckAvailableMoneyOfferedReactiveSystems final : public engine::ecs::ReactiveSystem<GameEntity> {
public:
    CheckAvailableMoneyOfferedReactiveSystems(Contexts& contexts)
        : ReactiveSystem(contexts.game, GameMatcher::ShowMapAndOfferedMoney.Added()), contexts_(contexts) {}

private:
    // The capture time is required here because StartCapture reads it when no advert is ready.
    bool Filter(GameEntity e) const override {
        return e.isWinnerFlag() && e.hasTimeForCaptureWinnerFlag() && e.hasAvailableWinnerFlag() &&
               e.availableWinnerFlag().value;
    }
    void Execute(GameEntities flags) override {
        // Asked once per pass, so every flag and window in it gets the same answer.
        const bool ready = RewardedAdvertReady(contexts_.adv);
        for (GameEntity flag : flags)
            for (UiEntity window :
                 Members(contexts_.ui, UiMatcher::AllOf({UiMatcher::UIOfferedMoneyWindow, UiMatcher::UIRewardReady}))) {
                if (ready) {
                    // Activity opens the window, the timer holds back the reject button for the
                    // time set on the view, and the last value shows the offer's contents. The
                    // capture does not start here; it waits for a rejection or for the granted
                    // reward.
                    window.ReplaceVendorUIActivity(true);
                    window.ReplaceOfferedMoneyWindowTimer(
                        window.uIOfferedMoneyWindow().value->RejectButtonAppearanceTime);
                    window.ReplaceAvailableMoneyOffered(true);
                } else {
                    StartCapture(flag);
                }
            }
    }
    Contexts& contexts_;
};

class OfferedMoneyWindowTimerExecuteSystem final : public engine::ecs::IExecuteSystem {
public:
    // The clock is kept by reference and must outlive this system. The group matches only windows
    // with a running timer, so others cost nothing per frame.
    OfferedMoneyWindowTimerExecuteSystem(Contexts& contexts, const engine::FrameClock& clock)
        : contexts_(contexts),
          clock_(clock),
          windows_(contexts.ui,
                   UiMatcher::AllOf({UiMatcher::UIOfferedMoneyWindow, UiMatcher::OfferedMoneyWindowTimer})) {}
    void Execute() override {
        // The countdown stands still until the game has started.
        if (!GameStarted(contexts_.game))
            return;
        const bool ready = RewardedAdvertReady(contexts_.adv);
        for (UiEntity window : Members(windows_)) {
            OfferedMoneyWindowView* view = window.uIOfferedMoneyWindow().value.get();
            // Stays 0 when no advert is ready, so the player gets the reject button at once
            // instead of waiting beside a disabled accept button. With an advert ready, 3 seconds
            // left and a 0.5 second frame give 2.5, and the button remains hidden.
            float t = 0;
            if (ready)
                t = window.offeredMoneyWindowTimer().value - clock_.deltaTime();
            // The view may be gone while its entity remains; the timer still has to run down then.
            if (view != nullptr) {
                view->SetAcceptInteractable(ready);
                view->SetRejectShown(t <= 0);
            }
            // Removing the timer takes the window out of the group, so its buttons are no longer
            // updated from here until a new offer sets the timer again.
            if (t <= 0)
                window.RemoveOfferedMoneyWindowTimer();
            else
                window.ReplaceOfferedMoneyWindowTimer(t);
        }
    }

private:
    Contexts& contexts_;
    const engine::FrameClock& clock_;
    UiGroup windows_;
};

class AcceptOfferedMoneyReactiveSystem final : public engine::ecs::ReactiveSystem<UiEntity> {
public:
    explicit AcceptOfferedMoneyReactiveSystem(Contexts& contexts)
        : ReactiveSystem(contexts.ui, UiMatcher::AcceptOfferedMoneyEvent.Added()), contexts_(contexts) {}

private:
    void Execute(UiEntities windows) override {
        for (UiEntity window : windows) {
            // The reject countdown is over once the player accepts. It may have run out already,
            // hence the test before removing.
            if (window.hasOfferedMoneyWindowTimer())
                window.RemoveOfferedMoneyWindowTimer();
            // Set before the advert is requested, so the window's waiting state is in place when a
            // result arrives.
            window.isWaitAdvResult(OfferRewardReady(window));
            RequestRewardedAdvert(contexts_.analytic, contexts_.adv, "MoneyOfferedWindow_WinnerFlag");
        }
    }
    Contexts& contexts_;
};

// Finds the flags a window's answer applies to, since the answer arrives on a UI entity that holds
// no flag. The matcher only proves that the availability component exists, so its value is tested
// as well. The result is a separate list, which lets callers change the flags while walking it.
std::vector<GameEntity> AvailableFlags(GameContext& game) {
    std::vector<GameEntity> out;
    for (GameEntity flag : Members(game, GameMatcher::AllOf({GameMatcher::WinnerFlag, GameMatcher::AvailableWinnerFlag,
                                                             GameMatcher::TimeForCaptureWinnerFlag})))
        if (flag.availableWinnerFlag().value)
            out.push_back(flag);
    return out;
}

class RejectOfferedMoneyReactiveSystem final : public engine::ecs::ReactiveSystem<UiEntity> {
public:
    RejectOfferedMoneyReactiveSystem(GameContext& game, UiContext& ui)
        : ReactiveSystem(ui, UiMatcher::RejectOfferedMoneyEvent.Added()), game_(game) {}

private:
    // Declining goes straight on to the capture and leaves the profile without a multiplier.
    void Execute(UiEntities windows) override {
        for (UiEntity window : windows)
            if (window.hasOfferedMoneyWindowTimer())
                window.RemoveOfferedMoneyWindowTimer();
        for (GameEntity flag : AvailableFlags(game_))
            StartCapture(flag);
    }
    GameContext& game_;
};

class GetOfferedMoneyReactiveSystem final : public engine::ecs::ReactiveSystem<UiEntity> {
public:
    GetOfferedMoneyReactiveSystem(Contexts& contexts, const GameConfig& config)
        : ReactiveSystem(contexts.ui, UiMatcher::GetOfferedMoneyEvent.Added()), contexts_(contexts), config_(config) {}

private:
    void Execute(UiEntities) override {
        GameEntity profile = contexts_.game.userDataEntity();
        // Guards against a repeated reward event: the second one finds the multiplier and neither
        // adds it, saves, starts the capture nor reports again.
        if (profile.hasUserDataOfferedSilverMultiplayer())
            return;
        // PlayerInWinnerFlagAreaReactiveSystem tests for this component too, so no new offer is
        // made while the profile holds it. It is added before the save is triggered so that the
        // save can include it.
        profile.AddUserDataOfferedSilverMultiplayer(config_.MultiplierCoeffForSilverOffered);
        profile.systemTriggerSaveData(true);
        for (GameEntity flag : AvailableFlags(contexts_.game))
            StartCapture(flag);
        contexts_.analytic.CreateEntity().isSilverOfferedAcceptAnalyticEvent(true);
    }
    Contexts& contexts_;
    const GameConfig& config_;
};

class StartCaptureWinnerFlagTimerReactiveSystem final : public engine::ecs::ReactiveSystem<GameEntity> {
public:
    explicit StartCaptureWinnerFlagTimerReactiveSystem(GameContext& game)
        : ReactiveSystem(game, GameMatcher::StartTimerWinnerFlag.Added()), game_(game) {}

private:
    // The start component is checked again because it may have been removed between being
    // collected and being handled.
    bool Filter(GameEntity e) const override { return e.isWinnerFlag() && e.hasStartTimerWinnerFlag(); }
    void Execute(GameEntities flags) override {
        for (GameEntity flag : flags) {
            // Writing the current time sets the countdown going, as TimerWinnerFlagReactiveSystem
            // listens to it.
            flag.ReplaceCurrentTimeWinnerFlag(flag.startTimerWinnerFlag().value);
            // From here on, zone changes pause or resume the capture instead of starting it.
            // Before the game has started the value is false.
            flag.ReplaceCapturingWinnerFlag(GameStarted(game_));
        }
    }
    GameContext& game_;
};

class StopCaptureWinnerFlagTimerReactiveSystem final : public engine::ecs::ReactiveSystem<GameEntity> {
public:
    explicit StopCaptureWinnerFlagTimerReactiveSystem(GameContext& game)
        : ReactiveSystem(game, GameMatcher::StopTimerWinnerFlag.Added()) {}

private:
    bool Filter(GameEntity e) const override { return e.isWinnerFlag(); }
    // Only the animation is stopped here; the countdown halts in TimerWinnerFlagReactiveSystem,
    // which reads the stop mark itself.
    void Execute(GameEntities flags) override {
        for (GameEntity flag : flags)
            flag.isStopAnimationWinnerFlag(true);
    }
};

class ReplayCaptureWinnerFlagTimerReactiveSystem final : public engine::ecs::ReactiveSystem<GameEntity> {
public:
    explicit ReplayCaptureWinnerFlagTimerReactiveSystem(GameContext& game)
        : ReactiveSystem(game, GameMatcher::ReplayTimerWinnerFlag.Added()) {}

private:
    bool Filter(GameEntity e) const override { return e.isWinnerFlag(); }
    void Execute(GameEntities flags) override {
        for (GameEntity flag : flags) {
            flag.isReplayAnimationWinnerFlag(true);
            // Writes the same time back on purpose. A paused timer no longer replaces its own
            // component, so nothing would collect it again; this write does, and the countdown
            // goes on from where it stopped. After the countdown has ended there is no current
            // time and nothing to resume.
            if (flag.hasCurrentTimeWinnerFlag())
                flag.ReplaceCurrentTimeWinnerFlag(flag.currentTimeWinnerFlag().value);
        }
    }
};

// Ticks once a frame: replacing its own component collects the flag again for the next pass.
class TimerWinnerFlagReactiveSystem final : public engine::ecs::ReactiveSystem<GameEntity> {
public:
    TimerWinnerFlagReactiveSystem(GameContext& game, const engine::FrameClock& clock)
        : ReactiveSystem(game, GameMatcher::CurrentTimeWinnerFlag.Added()), clock_(clock) {}

private:
    bool Filter(GameEntity e) const override { return e.hasCurrentTimeWinnerFlag(); }
    void Execute(GameEntities flags) override {
        for (GameEntity flag : flags) {
            // Leaving without a replace breaks the chain that brings the flag back each pass,
            // which is what pauses it. The remaining time stays on the flag.
            if (flag.isStopTimerWinnerFlag())
                return;
            const float left = flag.currentTimeWinnerFlag().value - clock_.deltaTime();
            flag.ReplaceCurrentTimeWinnerFlag(left);
            // With 0.02 seconds left and a 0.05 second frame, left is -0.03 and the countdown
            // ends. The replace above has already collected the flag for another pass, but with
            // the component removed the filter drops it, so zero is reported once.
            if (left <= 0) {
                flag.isCurrentTimeWinnerFlagIsZero(true);
                flag.RemoveCurrentTimeWinnerFlag();
            }
        }
    }
    const engine::FrameClock& clock_;
};

class CurrentTimeWinnerFlagIsZeroReactiveSystem final : public engine::ecs::ReactiveSystem<GameEntity> {
public:
    explicit CurrentTimeWinnerFlagIsZeroReactiveSystem(GameContext& game)
        : ReactiveSystem(game, GameMatcher::CurrentTimeWinnerFlagIsZero.Added()) {}

private:
    bool Filter(GameEntity e) const override { return e.isWinnerFlag(); }
    void Execute(GameEntities flags) override {
        // Ends the capturing state that the start system set.
        for (GameEntity flag : flags)
            flag.ReplaceCapturingWinnerFlag(false);
    }
};

// Gives 0 when no start time was recorded. The cast cuts off the fraction, so 45.8 seconds count
// as 45.
int WholeSecondsSince(GameEntity profile, const engine::DateTimeSource& dates) {
    if (!profile.hasUserDataGameLevelStartPlayTime())
        return 0;
    return static_cast<int>(dates.LocalNow().SecondsSince(profile.userDataGameLevelStartPlayTime().value));
}

// Updates every reward row of the given currency, so several windows showing the same reward stay
// in step.
void SetRewardRows(UiContext& ui, const engine::ecs::SlotMatcher& currency, int value) {
    for (UiEntity row :
         Members(ui, UiMatcher::AllOf({UiMatcher::UIPlayerMoneyReward, UiMatcher::UIPlayerMoneyValue, currency})))
        row.ReplaceUIPlayerMoneyValue(value);
}

// Sends the same amount twice: to the game side as a change of the balance and to the interface as
// the base for a multiplication offer. It is sent for a reward of 0 as well.
void RequestMetaReward(Contexts& contexts, int reward) {
    contexts.game.CreateEntity().AddMetaCurrencyAmountChangeRequest(reward);
    contexts.ui.CreateEntity().AddMetaCurrencyMultiplicationOfferRequest(reward);
}

// A main stage is won: the profile moves on, the reward is booked, and either the level ends in victory or the
// camera swings to the base on the way to the next stage.
class CapturedWinnerFlagReactiveSystem final : public engine::ecs::ReactiveSystem<GameEntity> {
public:
    CapturedWinnerFlagReactiveSystem(Contexts& contexts, const WinnerFlagSettings& settings)
        : ReactiveSystem(contexts.game, GameMatcher::CapturedWinnerFlag.Added()),
          contexts_(contexts),
          settings_(settings) {}

    // The rows not yet drawn in the current round.
    const std::vector<int>& pool() const { return _firstLevelList; }

private:
    // Shares its trigger with the bonus level system below; the level type makes sure only one of
    // them books the win.
    bool Filter(GameEntity) const override { return LevelTypeOf(contexts_.game) == LevelType::Main; }
    void Execute(GameEntities) override {
        GameContext& game = contexts_.game;
        GameEntity profile = game.userDataEntity();
        const std::vector<LevelInfo>& rows = settings_.levels.LevelInfos;
        // Taken before the profile moves on, because the row, the reward and the next level all
        // depend on the stage just won.
        const int n = profile.userDataGameLevelNumberAnalytic().value;
        const int i = profile.userDataGameLevel().value;
        const int c = static_cast<int>(rows.size());
        // Refilled only when empty, so a row is not drawn again until the whole pool has been
        // used. It holds opening stages of levels numbered 4 or higher; the early levels are left
        // out of the draw.
        if (_firstLevelList.empty())
            for (int r = 0; r < c; ++r)
                if (rows[static_cast<size_t>(r)].StageNumber == 0 && rows[static_cast<size_t>(r)].LevelNumber >= 4)
                    _firstLevelList.push_back(r);
        // The profile's level must be a valid row index; at() throws otherwise.
        const LevelInfo& row = rows.at(static_cast<size_t>(i));
        const bool last = row.LastStage == 1;
        profile.isUserDataSendAnalyticEventEndGame(true);
        int drawn = 0;
        // A draw needs a finished level, at least c - 1 stages already counted and a pool with
        // something in it. With 40 rows that means n of 39 or more.
        if (n >= c - 1 && last && !_firstLevelList.empty()) {
            // The position must lie below the pool's size, as it is used both to read and to
            // erase.
            const int p = settings_.random.Range(0, static_cast<int>(_firstLevelList.size()));
            drawn = _firstLevelList[static_cast<size_t>(p)];
            _firstLevelList.erase(_firstLevelList.begin() + p);
        }
        // The number shown to the player rises once per level, not once per stage.
        if (last)
            profile.ReplaceUserDataGameLevelForUI(profile.userDataGameLevelForUI().value + 1);
        // Rows are played in order and the drawn one is used only after the final row. With 40
        // rows, i of 12 leads to 13, while i of 39 leads to the drawn row, or to row 0 if nothing
        // was drawn.
        profile.ReplaceUserDataGameLevel(i < c - 1 ? i + 1 : drawn);
        profile.ReplaceUserDataGameLevelNumberAnalytic(n + 1);
        // Adds this session to the stored seconds: 120 stored and 45.8 since the start give 165.
        profile.ReplaceUserDataGameLevelPlayTime(settings_.prefs.GetInt("last_time_game_closed", 0) +
                                                 WholeSecondsSince(profile, settings_.dates));
        int reward = 0;
        // Below the required level the reward stays 0 and the expected reward is left untouched.
        if (profile.userDataGameLevelNumber().value >= settings_.meta.RequiredLevelNumberForActivation) {
            const int expected = profile.hasExpectedMetaReward() ? profile.expectedMetaReward().Value : 0;
            reward =
                settings_.meta.MetaCurrencyRewardFormula.CalculateReward(row.EnemyCount, row.VillagerCount, false) +
                expected;
            // Carries the sum from stage to stage. A first stage worth 10 stores 10; a last stage
            // worth 15 then gives a reward of 25 and stores 0, so the next level begins afresh.
            profile.ReplaceExpectedMetaReward(last ? 0 : reward);
        }
        RequestMetaReward(contexts_, reward);
        SetRewardRows(contexts_.ui, UiMatcher::UIPlayerMetaCurrency, reward);
        // A main stage pays no hard currency, so a value left from an earlier reward must be
        // cleared.
        SetRewardRows(contexts_.ui, UiMatcher::UIPlayerHardCurrency, 0);
        if (profile.hasUserDataGameLevelStartType())
            profile.RemoveUserDataGameLevelStartType();
        if (last) {
            contexts_.state.appStateEntity().transitionVictory(true);
        } else {
            // Tells PlayerInWinnerFlagAreaReactiveSystem to ignore the zone while the game moves
            // to the next stage.
            for (GameEntity flag : Members(game, GameMatcher::WinnerFlag))
                flag.isCapturedWinFlag(true);
            // The next stage state is set inside the loop, so it depends on a game camera being
            // present.
            for (GameEntity camera : Members(game, GameMatcher::GameCamera)) {
                camera.isReturnToBase(true);
                game.currentGameEntity().isNextStageState(true);
            }
            game.CreateEntity().AddRequestSetVirtualCameraLive(game_cameras::kBase);
        }
        // Comes after all profile changes above, so that one save covers the whole win.
        profile.systemTriggerSaveData(true);
    }

    Contexts& contexts_;
    WinnerFlagSettings settings_;
    // Lives only in this system, so a newly built one begins with an empty pool and fills it at
    // its first win.
    std::vector<int> _firstLevelList;
};

class CapturedWinnerFlagOnBonusLevelReactiveSystem final : public engine::ecs::ReactiveSystem<GameEntity> {
public:
    CapturedWinnerFlagOnBonusLevelReactiveSystem(Contexts& contexts, const WinnerFlagSettings& settings)
        : ReactiveSystem(contexts.game, GameMatcher::CapturedWinnerFlag.Added()),
          contexts_(contexts),
          settings_(settings) {}

private:
    bool Filter(GameEntity) const override { return LevelTypeOf(contexts_.game) == LevelType::Bonus; }
    void Execute(GameEntities) override {
        GameContext& game = contexts_.game;
        GameEntity profile = game.userDataEntity();
        // Both are copied first; b names the finished level below, in the completed mark and in
        // the reward row.
        const int n = profile.userDataBonusLevelNumberAnalytic().value;
        const int b = profile.userDataBonusLevel().Value;
        profile.isUserDataSendAnalyticEventEndBonus(true);
        GameEntity bonusData = game.bonusLevelUserDataEntity();
        bonusData.ReplaceCompletedBonusLevel(b);
        game.CreateEntity().isBonusLevelUserDataCleanupRequest(true);
        profile.ReplaceUserDataBonusLevelStartType("");
        profile.ReplaceUserDataAlreadyBeenOnBonusLevel(true);
        profile.ReplaceUserDataGameLevelPlayTime(settings_.prefs.GetInt("last_time_bonus_closed", 0) +
                                                 WholeSecondsSince(profile, settings_.dates));
        profile.ReplaceUserDataBonusLevelNumberAnalytic(n + 1);
        // Asks for a return to the main levels after the bonus level.
        profile.ReplaceUserDataLevelTypeChangeRequest(LevelType::Main);
        // The index must be valid here too, or at() throws.
        const BonusLevelInfo& row = settings_.bonusLevels.LevelInfos.at(static_cast<size_t>(b));
        game.CreateEntity().AddHardCurrencyAmountChangeRequest(row.HardCurrencyReward);
        SetRewardRows(contexts_.ui, UiMatcher::UIPlayerHardCurrency, row.HardCurrencyReward);
        // Uses the same activation level as the main stages, but nothing is carried over: the
        // expected reward is neither added nor cleared, so an amount gathered on main stages
        // survives a bonus level.
        int reward = 0;
        if (profile.userDataGameLevelNumber().value >= settings_.meta.RequiredLevelNumberForActivation)
            reward = settings_.meta.MetaCurrencyRewardFormula.CalculateReward(row.EnemyCount, row.VillagerCount, true);
        RequestMetaReward(contexts_, reward);
        SetRewardRows(contexts_.ui, UiMatcher::UIPlayerMetaCurrency, reward);
        // A bonus level has no further stages, so each win leads directly to victory.
        contexts_.state.appStateEntity().transitionVictory(true);
        profile.systemTriggerSaveData(true);
        // The bonus data is an entity of its own and needs its own save trigger beside the
        // profile's.
        bonusData.systemTriggerSaveData(true);
    }

    Contexts& contexts_;
    WinnerFlagSettings settings_;
};

class VillagerFreeOrLockReactiveSystem final : public engine::ecs::ReactiveSystem<GameEntity> {
public:
    explicit VillagerFreeOrLockReactiveSystem(GameContext& game)
        : ReactiveSystem(game, GameMatcher::FreeVillager.Added()), game_(game) {}

private:
    void Execute(GameEntities entities) override {
        for (size_t i = 0; i < entities.size(); ++i) {
            // Counts afresh instead of subtracting one, so several villagers freed in one pass
            // can't upset the number. With 5 villagers, 3 of them free, it is 2.
            const int locked =
                MemberCount(game_, GameMatcher::AllOf({GameMatcher::Villager}).NoneOf({GameMatcher::FreeVillager}));
            for (GameEntity flag : Members(game_, GameMatcher::WinnerFlag))
                flag.ReplaceLockedVillagerCounter(locked);
        }
    }
    GameContext& game_;
};

class AllVillagerFreeReactiveSystem final : public engine::ecs::ReactiveSystem<GameEntity> {
public:
    explicit AllVillagerFreeReactiveSystem(GameContext& game)
        : ReactiveSystem(game, GameMatcher::LockedVillagerCounter.Added()) {}

private:
    bool Filter(GameEntity e) const override { return e.hasLockedVillagerCounter(); }
    void Execute(GameEntities flags) override {
        // Reaching 0 adds the mark that wakes both availability rules; any other count takes it
        // off again.
        for (GameEntity flag : flags)
            flag.isAllVillagerFree(flag.lockedVillagerCounter().value == 0);
    }
};

class ConnectGameWithUIAvailableWinnerFlagReactiveSystem final : public engine::ecs::ReactiveSystem<GameEntity> {
public:
    ConnectGameWithUIAvailableWinnerFlagReactiveSystem(GameContext& game, UiContext& ui)
        : ReactiveSystem(game, GameMatcher::AvailableWinnerFlag.Added()), ui_(ui) {}

private:
    bool Filter(GameEntity e) const override { return e.hasAvailableWinnerFlag(); }
    void Execute(GameEntities flags) override {
        for (GameEntity flag : flags)
            for (UiEntity screen : Members(ui_, UiMatcher::UIGameScreen))
                screen.ReplaceAvailableWinnerFlag(flag.availableWinnerFlag().value);
    }
    UiContext& ui_;
};

// The marker: near or far from the flag, and where the line from the hero to it leaves the view.
class WinnerFlagMarkerExecuteSystem final : public engine::ecs::IExecuteSystem {
public:
    explicit WinnerFlagMarkerExecuteSystem(GameContext& game)
        : game_(game), players_(game, GameMatcher::Player), flags_(game, GameMatcher::WinnerFlag) {}
    void Execute() override {
        if (!GameStarted(game_))
            return;
        // Both lists are read once and serve the two passes below.
        const auto players = Members(players_);
        const auto flags = Members(flags_);
        for (GameEntity player : players)
            for (GameEntity flag : flags) {
                if (!flag.hasAvailableWinnerFlag() || !flag.availableWinnerFlag().value)
                    continue;
                const engine::Vec3 a = ScenePosition(player);
                const engine::Vec3 b = ScenePosition(flag);
                // A squared distance on the ground plane, with height left out. No root is taken,
                // so flagDistance has to hold a squared value as well: offsets of 3 and 4 give 25,
                // which is compared as it is.
                const float d = (a.x - b.x) * (a.x - b.x) + (a.z - b.z) * (a.z - b.z);
                const bool near = flag.playerInFlagDistance().value;
                // Written only when the hero crosses the limit, so listeners are not woken every
                // frame.
                if (flag.flagDistance().value <= d && near)
                    flag.ReplacePlayerInFlagDistance(false);
                else if (d <= flag.flagDistance().value && !near)
                    flag.ReplacePlayerInFlagDistance(true);
            }
        // Looked up after the distance pass, so near and far are still kept up to date when there
        // is no camera.
        engine::Camera* camera = GameCamera(game_);
        if (camera == nullptr)
            return;
        for (GameEntity player : players)
            for (GameEntity flag : flags) {
                if (!flag.hasAvailableWinnerFlag() || !flag.availableWinnerFlag().value)
                    continue;
                // Recomputed every frame, since the hero, and with him the line to the flag, keeps
                // moving.
                const CameraEdgePoint edge = CameraEdgeToward(*camera, ScenePosition(player), ScenePosition(flag));
                flag.ReplaceWinnerFlagUIPointPosition(edge.screen);
                flag.ReplacePlaneCameraSide(edge.side);
            }
    }

private:
    GameContext& game_;
    GameGroup players_;
    GameGroup flags_;
};

}  // namespace

// The systems keep references to the contexts and some to the clock, which must therefore outlive
// them.
WinnerFlagSystems::WinnerFlagSystems(Contexts& contexts, const WinnerFlagSettings& settings) {
    Add<FirstLevelAvailableWinnerFlagReactiveSystem>(contexts.game);
    Add<AvailableWinnerFlagReactiveSystem>(contexts.game);
    Add<PlayerInWinnerFlagAreaReactiveSystem>(contexts.game);
    Add<CheckThisPortalReactiveSystem>(contexts.game, contexts.ui);
    Add<CheckAvailableMoneyOfferedReactiveSystems>(contexts);
    Add<OfferedMoneyWindowTimerExecuteSystem>(contexts, settings.clock);
    Add<AcceptOfferedMoneyReactiveSystem>(contexts);
    Add<RejectOfferedMoneyReactiveSystem>(contexts.game, contexts.ui);
    Add<GetOfferedMoneyReactiveSystem>(contexts, settings.game);
    // The countdown systems are added in the order the data flows: start, stop, resume, tick, end.
    // Stop comes before the tick, which reads the stop mark.
    Add<StartCaptureWinnerFlagTimerReactiveSystem>(contexts.game);
    Add<StopCaptureWinnerFlagTimerReactiveSystem>(contexts.game);
    Add<ReplayCaptureWinnerFlagTimerReactiveSystem>(contexts.game);
    Add<TimerWinnerFlagReactiveSystem>(contexts.game, settings.clock);
    Add<CurrentTimeWinnerFlagIsZeroReactiveSystem>(contexts.game);
    Add<CapturedWinnerFlagReactiveSystem>(contexts, settings);
    Add<CapturedWinnerFlagOnBonusLevelReactiveSystem>(contexts, settings);
    // These two feed the availability rules added at the top, through the counter and the all free
    // mark.
    Add<VillagerFreeOrLockReactiveSystem>(contexts.game);
    Add<AllVillagerFreeReactiveSystem>(contexts.game);
    Add<ConnectGameWithUIAvailableWinnerFlagReactiveSystem>(contexts.game, contexts.ui);
    Add<WinnerFlagMarkerExecuteSystem>(contexts.game);
}

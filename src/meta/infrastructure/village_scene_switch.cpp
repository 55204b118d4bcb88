/*
 * Answers each change of the Meta flag with one run of Enter or Leave. The scene work goes through
 * the hooks, while the rest of the program is told through components and event entities. Enter
 * finishes in a callback once the village is loaded; Leave does most of its work at once and hands
 * the interface back later, in Restore. The profile's entry time, written when loading ends, is
 * what Leave measures the visit from.
 */
#include "meta/infrastructure/village_scene_switch.h"

#include <cmath>

#include "engine/ecs/members.h"
#include "engine/time/date_time_source.h"
#include "engine/tween/tween_manager.h"

namespace {

class MetaStateProcessingSystem final : public engine::ecs::ReactiveSystem<StateEntity> {
public:
    // The trigger covers both adding and removing the flag, so one system serves both directions.
    // The groups are built once here and read again at each switch.
    MetaStateProcessingSystem(Contexts& contexts, VillageSceneSwitchSettings settings, VillageSceneHooks hooks,
                              const engine::DateTimeSource& dates, engine::TweenManager& tweens)
        : ReactiveSystem(contexts.state, StateMatcher::Meta.AddedOrRemoved()),
          game_(contexts.game),
          meta_(contexts.meta),
          settings_(settings),
          hooks_(std::move(hooks)),
          dates_(dates),
          tweens_(tweens),
          joysticks_(game_, GameMatcher::JoystickActive),
          interstitialTimers_(game_, GameMatcher::InterstitialTimer),
          flagMarkers_(game_, GameMatcher::WinnerFlagMarkerCanvasVisibility),
          villagerMarkers_(game_, GameMatcher::VillagerMarkerVisibility),
          bonusButtons_(contexts.ui, UiMatcher::AllOf({UiMatcher::UIRewardReady, UiMatcher::UIShowRewardElement})
                                         .AnyOf({UiMatcher::UiPlayerBonusExplosives, UiMatcher::UiPlayerBonusWings,
                                                 UiMatcher::UiPlayerBonusMagnet})) {}

private:
    void Execute(StateEntities entities) override {
        for (StateEntity state : entities) {
            // A destroyed state entity counts as leaving; `alive` is tested first so that the flag
            // is not read from a dead entity.
            const bool entering = state.alive() && state.isMeta();
            // Done before the checks in Enter and Leave, so the joystick and the stopped time
            // follow the flag even when those return early.
            for (GameEntity joystick : Members(joysticks_)) {
                joystick.ReplaceJoystickActive(entering);
                joystick.isTimeStopper(entering);
            }
            if (entering)
                Enter();
            else
                Leave(state);
        }
    }

    // An empty hook counts as not loaded. Enter then does all its steps, and Leave does nothing.
    bool VillageLoaded() const { return hooks_.villageLoaded && hooks_.villageLoaded(); }

    // A village that is already there needs nothing beyond the joystick.
    void Enter() {
        if (VillageLoaded())
            return;
        // Both kinds of marker are hidden here and stay so through the whole visit; Restore shows
        // them again.
        for (GameEntity marker : Members(flagMarkers_))
            marker.ReplaceWinnerFlagMarkerCanvasVisibility(false);
        for (GameEntity marker : Members(villagerMarkers_))
            marker.ReplaceVillagerMarkerVisibility(false);
        if (hooks_.setGameInterfaceEnabled)
            hooks_.setGameInterfaceEnabled(false);
        if (GameEntity feedback = game_.feedbacksCollectionEntity(); !feedback.null())
            feedback.playFeedbackMetaLoading(true);
        // Runs when the load hook calls back, perhaps many frames later, and uses `this`, so the
        // system must still exist by then. The game's cameras stay on until that moment.
        auto onLoaded = [this] {
            if (hooks_.setGameCamerasActive)
                hooks_.setGameCamerasActive(false);
            meta_.CreateEntity().isMetaLoadingEvent(true);
            if (GameEntity profile = game_.userDataEntity(); !profile.null()) {
                // Stamped when the village is there and not when the flag was set, so loading time
                // does not count towards the visit.
                profile.ReplaceMetaEntryTime(dates_.LocalNow());
                profile.systemTriggerSaveData(true);
            }
        };
        // The callback is handed over and not called here. With an empty hook it never runs, so
        // there is no loading event and no entry time.
        if (hooks_.loadVillage)
            hooks_.loadVillage(onLoaded);
        // With a limit of 20, a timer at 15 drops to 0 and one at 25 is left alone.
        for (GameEntity timer : Members(interstitialTimers_))
            if (timer.interstitialTimer().value <=
                static_cast<float>(settings_.minTimeToLaunchInterstitialOnMetaEntrance))
                timer.ReplaceInterstitialTimer(0);
    }

    void Leave(StateEntity state) {
        // Clearing the flag with no village loaded must not unload anything, start a transition or
        // report a visit.
        if (!VillageLoaded())
            return;
        if (hooks_.unloadVillage)
            hooks_.unloadVillage();
        if (hooks_.setGameCamerasActive)
            hooks_.setGameCamerasActive(true);
        meta_.CreateEntity().isMetaUnloadingEvent(true);
        // The entity may be the destroyed one that brought us here, so it gets a transition only
        // while alive.
        if (state.alive())
            state.ReplaceTransition(settings_.sceneTransitionDuration);
        if (GameEntity feedback = game_.feedbacksCollectionEntity(); !feedback.null())
            feedback.playFeedbackMetaUnloading(true);
        if (GameEntity profile = game_.userDataEntity(); !profile.null()) {
            // One reading serves both the saved exit time and the length of the visit, so the two
            // agree.
            const engine::DateTime now = dates_.LocalNow();
            profile.ReplaceMetaExitTime(now);
            profile.systemTriggerSaveData(true);
            // Without an entry time there is nothing to measure, so no visit is reported.
            // Fractions are dropped: 95.8 seconds are reported as 95.
            if (hooks_.reportVisit && profile.hasMetaEntryTime())
                hooks_.reportVisit(static_cast<int>(std::trunc(now.SecondsSince(profile.metaEntryTime().Value))));
        }
        // On unscaled time: a window that stops the game's time (the settings, opened just before the village) sits
        // under the game's interface, and with the interface waiting for scaled time neither would ever come back.
        tweens_.DelayedCall(settings_.sceneTransitionDuration, [this] { Restore(); }).SetUnscaled(true);
        // This happens at once, not after the transition. With a limit of 20 and an overtime of
        // 60, a timer at 12 becomes 0, 45 stays and 90 becomes 60. The lower limit is tested first
        // and wins if the two ranges overlap.
        for (GameEntity timer : Members(interstitialTimers_)) {
            const float value = timer.interstitialTimer().value;
            if (value <= static_cast<float>(settings_.minTimeToLaunchInterstitialOnMetaExit))
                timer.ReplaceInterstitialTimer(0);
            else if (value > settings_.interstitialOvertime)
                timer.ReplaceInterstitialTimer(settings_.interstitialOvertime);
        }
    }

    // The game's interface comes back once the transition has run.
    void Restore() {
        // The first steps undo what Enter hid; the cameras are already back on, since Leave
        // switches them before the delay starts.
        if (hooks_.setGameInterfaceEnabled)
            hooks_.setGameInterfaceEnabled(true);
        for (GameEntity marker : Members(flagMarkers_))
            marker.ReplaceWinnerFlagMarkerCanvasVisibility(true);
        for (GameEntity marker : Members(villagerMarkers_))
            marker.ReplaceVillagerMarkerVisibility(true);
        // The group holds only bonus buttons that carry both reward flags. The two animation flags
        // are set to opposite values, so a button is asked either to show or to hide, never both.
        for (UiEntity button : Members(bonusButtons_)) {
            const bool shown = button.uIRewardReady().value && button.uIShowRewardElement().value;
            button.isUiPlayerBonusPlayShowAnimation(shown);
            button.isUiPlayerBonusPlayHideAnimation(!shown);
        }
    }

    GameContext& game_;
    MetaContext& meta_;
    VillageSceneSwitchSettings settings_;
    VillageSceneHooks hooks_;
    // Contexts, dates and tweens are borrowed and must outlive the system, while the settings and
    // hooks are its own.
    const engine::DateTimeSource& dates_;
    engine::TweenManager& tweens_;
    GameGroup joysticks_;
    GameGroup interstitialTimers_;
    GameGroup flagMarkers_;
    GameGroup villagerMarkers_;
    UiGroup bonusButtons_;
};

}  // namespace

// The class is private to this translation unit, so callers get it only as a system interface and
// own the result.
std::unique_ptr<engine::ecs::ISystem> MakeMetaStateProcessingSystem(Contexts& contexts,
                                                                    VillageSceneSwitchSettings settings,
                                                                    VillageSceneHooks hooks,
                                                                    const engine::DateTimeSource& dates,
                                                                    engine::TweenManager& tweens) {
    return std::make_unique<MetaStateProcessingSystem>(contexts, settings, std::move(hooks), dates, tweens);
}

/*
 * Moves the player between main and bonus levels, with reactive rules that pass work on through
 * components instead of calling each other. The enter press raises a request that fills and
 * refreshes the list; an element's start button then writes the chosen row into the user data and
 * asks for the next level. The way back goes from the exit press through the confirmation window
 * to a confirmed answer, which resets state and asks for a main level. The rules share the user
 * data entity and the SetActive of the bonus UI, so several of them write the same exit button and
 * the latest write holds.
 */
#include "game/levels/bonus/bonus_entry_systems.h"

#include <fmt/format.h>

#include "core/common/current_game.h"
#include "core/configs/core_read_configs.h"
#include "engine/ecs/members.h"
#include "engine/scene/scene_loader.h"
#include "engine/scene/world.h"
#include "engine/time/date_time_source.h"
#include "engine/ui/button.h"
#include "game/levels/bonus/bonus_entry_views.h"
#include "game/levels/table/level_tables.h"

namespace {

using engine::ecs::Matcher;

// `which` is a matcher or a single slot; a slot walks its own group without making a matcher, as a frame's pass may.
template <class Which>
void SetAll(UiContext& ui, const Which& which, bool value) {
    for (UiEntity e : Members(ui, which))
        e.ReplaceSetActive(value);
}

// Writes the value on the entities that already have JoystickActive and adds it to no others.
// Whoever turns the joysticks off here needs a matching call that turns them on again, as the exit
// press and the confirmation do.
void SetJoysticks(GameContext& game, bool active) {
    for (GameEntity e : Members(game, GameMatcher::JoystickActive))
        e.ReplaceJoystickActive(active);
}

int WholeSecondsSinceStart(GameEntity profile, const engine::DateTimeSource& dates) {
    if (!profile.hasUserDataGameLevelStartPlayTime())
        return 0;
    return static_cast<int>(dates.LocalNow().SecondsSince(profile.userDataGameLevelStartPlayTime().value));
}

// Every vendor button shows its advert again and is unbought; the panel picks its buttons again.
void ResetVendorButtons(UiContext& ui) {
    // The flags are written before the save trigger, so the save can hold the reset state and not
    // the purchase before it.
    for (UiEntity button : Members(ui, UiMatcher::UIVendorButton)) {
        button.ReplaceShowVendorRewardButton(true);
        button.ReplaceUiBuffPurchased(false);
        button.systemTriggerUISaveData(true);
    }
    // Both generated markers are required, so a panel whose buttons have not been made yet gets no
    // request to choose among them.
    for (UiEntity panel :
         Members(ui, UiMatcher::AllOf({UiMatcher::UiEnumAlreadyGenerated, UiMatcher::UiBonusEnumAlreadyGenerated})))
        panel.requestChoseButtons(true);
}

// Closes the list at startup and connects its exit button. The screen entities must already carry
// their view when Initialize runs, since a screen bound later would get no close handler from
// here.
class BonusLevelScreenInitializationSystem final : public engine::ecs::IInitializeSystem {
public:
    explicit BonusLevelScreenInitializationSystem(UiContext& ui) : ui_(ui) {}
    void Initialize() override {
        for (UiEntity screen : Members(ui_, UiMatcher::BonusLevelListScreen)) {
            screen.ReplaceSetActive(false);
            // The view and its button are both optional: without either, the screen is still
            // closed but gets no handler. The handler keeps its own copy of the entity handle,
            // because it runs long after this loop has ended.
            if (BonusLevelListScreen* view = screen.bonusLevelListScreen().Value.get())
                if (view->ExitButton)
                    view->ExitButton->onClick.push_back([screen] {
                        screen.isBonusLevelListCloseClickEvent(true);
                        // Setting SetActive is enough to close the list: the visibility rule at
                        // the end of these rules reacts to it and lets time and the joysticks go
                        // again.
                        screen.ReplaceSetActive(false);
                    });
        }
    }

private:
    UiContext& ui_;
};

// Shows the label for the first bonus level alone. Stored row 0 on a bonus level gives true; row
// 1, or a main level, gives false, which also clears a label left from the level before.
class BonusLevelLabelVisibilityProcessingSystem final : public engine::ecs::ReactiveSystem<GameEntity> {
public:
    BonusLevelLabelVisibilityProcessingSystem(GameContext& game, UiContext& ui)
        : ReactiveSystem(game, GameMatcher::Level.Added()), game_(game), ui_(ui) {}

private:
    void Execute(GameEntities loaded) override {
        for (GameEntity level : loaded) {
            // The stored row is read only when the level is a bonus one, as && stops at the first
            // false.
            const bool first = level.isBonusLevel() && game_.userDataEntity().userDataBonusLevel().Value == 0;
            for (UiEntity screen : Members(ui_, UiMatcher::UIGameScreen))
                screen.ReplaceBonusLevelLabelStatusChangeEvent(first);
        }
    }
    GameContext& game_;
    UiContext& ui_;
};

// Offers the way in only while the hero is on a non-bonus level, behind the front border and out
// of combat. AddedOrRemoved is needed for the last two, so that the button also comes back when
// the flag goes.
class BonusLevelButtonVisibilityProcessingSystem final : public engine::ecs::ReactiveSystem<GameEntity> {
public:
    BonusLevelButtonVisibilityProcessingSystem(GameContext& game, UiContext& ui)
        : ReactiveSystem(game, {GameMatcher::Level.Added(), GameMatcher::PlayerBeyondFrontBorderLine.AddedOrRemoved(),
                                GameMatcher::CombatMode.AddedOrRemoved()}),
          game_(game),
          ui_(ui) {}

private:
    void Execute(GameEntities entities) override {
        // The pass reads the state of the game and not the changed entity, so several changes in
        // one batch just write the same result again.
        for (size_t i = 0; i < entities.size(); ++i) {
            const auto heroes = Members(game_, GameMatcher::Player);
            const bool bonus = LevelTypeOf(game_) == LevelType::Bonus;
            // With no hero yet, both hero conditions count as false and the level type alone
            // decides. The empty check must come first, because front() needs a member.
            const bool beyond = !heroes.empty() && heroes.front().isPlayerBeyondFrontBorderLine();
            const bool fighting = !heroes.empty() && heroes.front().isCombatMode();
            SetAll(ui_, UiMatcher::BonusLevelEnterButton, !bonus && !beyond && !fighting);
            SetAll(ui_, UiMatcher::BonusLevelExitConfirmationWindow, false);
        }
    }
    GameContext& game_;
    UiContext& ui_;
};

// Opens the list and asks for its refresh on each press, so the locks follow the hero's present
// level and not the one at the last opening.
class BonusLevelEnterButtonProcessingSystem final : public engine::ecs::ReactiveSystem<UiEntity> {
public:
    explicit BonusLevelEnterButtonProcessingSystem(UiContext& ui)
        : ReactiveSystem(ui, UiMatcher::BonusLevelEnterButtonPressingEvent.Added()), ui_(ui) {}

private:
    void Execute(UiEntities presses) override {
        for (size_t i = 0; i < presses.size(); ++i) {
            // The request sits on an entity of its own, and the rule that answers it is registered
            // further down the same list.
            ui_.CreateEntity().isBonusLevelListElementUpdateRequest(true);
            SetAll(ui_, UiMatcher::BonusLevelListScreen, true);
        }
    }
    UiContext& ui_;
};

// Asks before leaving: the exit button goes away, the window opens, time stops and the joysticks
// are off. The confirmation rule undoes these steps, so a step added here needs its counterpart
// there.
class BonusLevelExitButtonPressProcessingSystem final : public engine::ecs::ReactiveSystem<UiEntity> {
public:
    BonusLevelExitButtonPressProcessingSystem(GameContext& game, UiContext& ui)
        : ReactiveSystem(ui, UiMatcher::BonusLevelExitButtonPressingEvent.Added()), game_(game), ui_(ui) {}

private:
    void Execute(UiEntities presses) override {
        for (size_t i = 0; i < presses.size(); ++i) {
            SetAll(ui_, UiMatcher::BonusLevelExitButton, false);
            for (UiEntity window : Members(ui_, UiMatcher::BonusLevelExitConfirmationWindow)) {
                window.ReplaceSetActive(true);
                window.isTimeStopper(true);
            }
            SetJoysticks(game_, false);
        }
    }
    GameContext& game_;
    UiContext& ui_;
};

// Starts a new play time count for the level being entered. The exit measures the finished bonus
// level before it asks for this, since the start time it measures from is overwritten here.
class BonusLevelExitButtonAnalyticProcessingSystem final : public engine::ecs::ReactiveSystem<GameEntity> {
public:
    BonusLevelExitButtonAnalyticProcessingSystem(GameContext& game, const engine::DateTimeSource& dates)
        : ReactiveSystem(game, GameMatcher::UserDataStartGameAnalytic.Added()), game_(game), dates_(dates) {}

private:
    void Execute(GameEntities entities) override {
        for (size_t i = 0; i < entities.size(); ++i) {
            GameEntity profile = game_.userDataEntity();
            profile.ReplaceUserDataGameLevelStartPlayTime(dates_.LocalNow());
            profile.ReplaceUserDataBonusLevelContinueForAd(0);
            profile.isUserDataSendAnalyticEventStartGame(true);
        }
    }
    GameContext& game_;
    const engine::DateTimeSource& dates_;
};

// Carries out the player's answer. Closing the window, running time and returning the joysticks
// happen for both answers; only a confirmed one changes the user data and loads a level.
class BonusLevelExitConfirmationWindowProcessingSystem final : public engine::ecs::ReactiveSystem<UiEntity> {
public:
    BonusLevelExitConfirmationWindowProcessingSystem(Contexts& contexts, const BonusEntrySettings& settings)
        : ReactiveSystem(contexts.ui, UiMatcher::BonusLevelExitConfirmationEvent.Added()),
          contexts_(contexts),
          settings_(settings) {}

private:
    // Execute reads the event's value, so an entity that has lost the event since it was collected
    // must be dropped here.
    bool Filter(UiEntity e) const override { return e.hasBonusLevelExitConfirmationEvent(); }
    void Execute(UiEntities answers) override {
        GameContext& game = contexts_.game;
        UiContext& ui = contexts_.ui;
        for (UiEntity answer : answers) {
            for (UiEntity window : Members(ui, UiMatcher::BonusLevelExitConfirmationWindow)) {
                window.ReplaceSetActive(false);
                window.isTimeStopper(false);
            }
            SetJoysticks(game, true);
            if (answer.bonusLevelExitConfirmationEvent().IsConfirmed) {
                // The heroes are marked as returning before the load is requested, so whatever
                // handles the load finds the mark in place.
                for (GameEntity hero : Members(game, GameMatcher::Player))
                    hero.isReturningFromBonusLevel(true);
                GameEntity profile = game.userDataEntity();
                // Measured ahead of the start analytic request below, which leads to a new start
                // time. A bonus level begun 80 seconds ago is stored as 80.
                profile.ReplaceUserDataBonusWasClosedTime(WholeSecondsSinceStart(profile, settings_.dates));
                profile.ReplaceUserDataAlreadyBeenOnBonusLevel(true);
                profile.requestUserDataStartGameAnalytic(true);
                profile.isUserDataSendAnalyticEventPreviousEndBonus(true);
                // The level type turns to Main before both the save trigger and the load request;
                // set later, either could still work with Bonus.
                profile.ReplaceUserDataLevelType(LevelType::Main);
                profile.systemTriggerSaveData(true);
                game.CreateEntity().eventLoadNextGameLevel(true);
                // Answered by the cleaning rule of the bonus user data, which empties the saved
                // lists and the gold and silver of the run.
                game.CreateEntity().isBonusLevelUserDataCleanupRequest(true);
                game.CreateEntity().AddAbilityResetting(true);
                contexts_.state.appStateEntity().ReplaceTransition(settings_.settings.ExitTransitionDuration);
                for (GameEntity point : Members(game, GameMatcher::BotWaitPoint))
                    point.ReplaceBotWaitPointPositionEmpty(true);
                for (GameEntity area : Members(game, GameMatcher::BotWaitPointArea))
                    area.isBotWaitPointAreaFinishInit(true);
                // The matcher asks for SetActive as well, so ability buttons without that
                // component do not gain it. The start from the list turns the same group on.
                SetAll(ui, UiMatcher::AllOf({UiMatcher::AbilityButton, UiMatcher::SetActive}), false);
            } else {
                // A refusal brings back the exit button that the press had hidden, so the player
                // can ask again.
                SetAll(ui, UiMatcher::BonusLevelExitButton, true);
            }
            ResetVendorButtons(ui);
        }
    }
    Contexts& contexts_;
    BonusEntrySettings settings_;
};

// Fills the list on its first request, one element a bonus level, and refreshes every element on each request.
class BonusLevelListElementProcessingSystem final : public engine::ecs::ReactiveSystem<UiEntity> {
public:
    BonusLevelListElementProcessingSystem(Contexts& contexts, const BonusEntrySettings& settings)
        : ReactiveSystem(contexts.ui, UiMatcher::BonusLevelListElementUpdateRequest.Added()),
          contexts_(contexts),
          settings_(settings) {}

private:
    // The requests themselves are not read: however many arrive together, one refresh serves them.
    void Execute(UiEntities) override {
        UiContext& ui = contexts_.ui;
        // Elements are made only while none exist; without this check each opening of the list
        // would add another set of rows.
        if (MemberCount(ui, UiMatcher::BonusLevelListElement) == 0)
            MakeElements();
        const int heroLevel = HeroLevel(contexts_.game);
        const auto& rows = settings_.bonusLevels.LevelInfos;
        for (UiEntity element : Members(ui, UiMatcher::AllOf({UiMatcher::BonusLevelListElement, UiMatcher::Index}))) {
            const int row = element.index().value;
            // An index outside the config's rows is skipped before it is used as a subscript, and
            // that element keeps its last text and lock.
            if (row < 0 || row >= static_cast<int>(rows.size()))
                continue;
            // Rows count from 0 and the text from 1: row 0 reads "BONUS LEVEL 1". With a required
            // level of 5, a hero of level 5 opens the row and one of level 4 leaves it locked.
            const int required = rows[static_cast<size_t>(row)].RequiredLevel;
            element.ReplaceBonusLevelListElementData(fmt::format("BONUS LEVEL {0}", row + 1), required);
            // For a list element, SetActive means unlocked and not visible: its view swaps the
            // start button for the lock and stays on screen.
            element.ReplaceSetActive(heroLevel >= required);
        }
    }

    // Builds the rows under the first screen that has a view, a template and a layout group. If no
    // screen has them, nothing is made and the next request tries again, since the element count
    // is still zero.
    void MakeElements() {
        UiContext& ui = contexts_.ui;
        for (UiEntity screen : Members(ui, UiMatcher::BonusLevelListScreen)) {
            BonusLevelListScreen* view = screen.bonusLevelListScreen().Value.get();
            if (view == nullptr || view->ListElementTemplate == nullptr || !view->VerticalLayoutGroup)
                continue;
            engine::SceneLoader& loader = settings_.world.service<engine::SceneLoader>();
            for (size_t row = 0; row < settings_.bonusLevels.LevelInfos.size(); ++row) {
                engine::SceneObject& copy =
                    loader.Instantiate(*view->ListElementTemplate, &view->VerticalLayoutGroup->transform());
                // Named by its row, so each element can be told apart by name.
                copy.SetName(fmt::format("BonusLevel_{}", row));
                // A template without the behaviour is a setup error. It is thrown here, before an
                // entity is made for the row, because the code below dereferences the pointer.
                auto* element = copy.GetBehaviour<BonusLevelListElement>();
                if (element == nullptr)
                    throw std::runtime_error("the bonus-level list element template has no BonusLevelListElement");
                // Pictures are optional by row. With 3 pictures and 5 levels, rows 3 and 4 keep
                // the image of the template.
                if (element->PictureImage && row < view->LevelPictures.size() && view->LevelPictures[row])
                    element->PictureImage->sprite = view->LevelPictures[row];
                UiEntity e = ui.CreateEntity();
                e.AddBonusLevelListElement(engine::Ref<BonusLevelListElement>(element));
                // The index ties the element to its config row. The refresh looks up the required
                // level by it, and the start rule stores it as the chosen bonus level.
                e.AddIndex(static_cast<int>(row));
                // The listeners are attached before the refresh in Execute writes the data and
                // SetActive, so the first values can reach the view.
                e.AddUiSetActiveListener(*element);
                e.AddBonusLevelListElementDataListener(*element);
                // The click only marks the entity; the start rule does the work. The handle is
                // captured by value because the local variable ends with this pass of the loop.
                if (element->StartLevelButton)
                    element->StartLevelButton->onClick.push_back([e] { e.isBonusLevelStartButtonClickEvent(true); });
            }
            return;
        }
    }

    Contexts& contexts_;
    BonusEntrySettings settings_;
};

// Leaves the main level for the chosen bonus level. It settles the hero and the user data first,
// then asks for the load and the transition.
class BonusLevelStartButtonClickReactionSystem final : public engine::ecs::ReactiveSystem<UiEntity> {
public:
    BonusLevelStartButtonClickReactionSystem(Contexts& contexts, const BonusEntrySettings& settings)
        : ReactiveSystem(contexts.ui, UiMatcher::BonusLevelStartButtonClickEvent.Added()),
          contexts_(contexts),
          settings_(settings) {}

private:
    // Only list elements with an index pass, as the index read in Execute becomes the stored bonus
    // level.
    bool Filter(UiEntity e) const override { return e.hasBonusLevelListElement() && e.hasIndex(); }
    void Execute(UiEntities elements) override {
        GameContext& game = contexts_.game;
        UiContext& ui = contexts_.ui;
        for (UiEntity element : elements) {
            SetAll(ui, UiMatcher::AllOf({UiMatcher::AbilityButton, UiMatcher::SetActive}), true);
            for (GameEntity hero : Members(game, GameMatcher::AllOf({GameMatcher::Player, GameMatcher::PlayerView}))) {
                // The hero is healed before the save trigger, so the saved state to come back to
                // has full health. A hero without MaxHealth is saved as it is.
                if (hero.hasMaxHealth())
                    hero.ReplaceHealth(hero.maxHealth().value);
                hero.systemTriggerSaveData(true);
            }
            GameEntity profile = game.userDataEntity();
            profile.ReplaceUserDataLevelType(LevelType::Bonus);
            // The row is stored as it stands, counted from 0. The label and exit button rules
            // compare it with 0 to know the first bonus level.
            profile.ReplaceUserDataBonusLevel(element.index().value);
            profile.ReplaceUserDataTransitionFromGameForAnalytic(true);
            // The main level's play time is taken while its start time is still stored; the load
            // of the bonus level replaces that time.
            profile.ReplaceUserDataGameWasClosedTime(WholeSecondsSinceStart(profile, settings_.dates));
            profile.isUserDataSendAnalyticEventPreviousEndGame(true);
            for (UiEntity button : Members(ui, UiMatcher::UIVendorButton)) {
                button.ReplaceShowVendorRewardButton(true);
                button.ReplaceUiBuffPurchased(false);
                button.systemTriggerUISaveData(true);
            }
            // Unlike the exit, the start also asks the panel for its bonus buttons, and does so
            // before the ordinary choice.
            for (UiEntity panel : Members(ui, UiMatcher::AllOf({UiMatcher::UiEnumAlreadyGenerated,
                                                                UiMatcher::UiBonusEnumAlreadyGenerated}))) {
                panel.requestChoseBonusButtons(true);
                // The start refills the panel as the exit does, so a buff at its top is not offered again.
                panel.requestChoseButtons(true);
            }
            profile.systemTriggerSaveData(true);
            game.CreateEntity().eventLoadNextGameLevel(true);
            contexts_.state.appStateEntity().ReplaceTransition(settings_.settings.EntranceTransitionDuration);
            // The level starts with the list closed.
            SetAll(ui, UiMatcher::BonusLevelListScreen, false);
        }
    }
    Contexts& contexts_;
    BonusEntrySettings settings_;
};

// Decides on the exit button when a level loads or the enemy count changes. The first bonus level,
// stored row 0, has no exit button under this rule.
class BonusLevelExitButtonVisibilityProcessingSystem final : public engine::ecs::ReactiveSystem<GameEntity> {
public:
    BonusLevelExitButtonVisibilityProcessingSystem(GameContext& game, UiContext& ui)
        : ReactiveSystem(game, {GameMatcher::Level.Added(), GameMatcher::AliveEnemiesCount.Added()}),
          game_(game),
          ui_(ui) {}

private:
    void Execute(GameEntities entities) override {
        for (GameEntity e : entities) {
            for (GameEntity hero : Members(game_, GameMatcher::Player))
                if (!hero.isAlive())
                    return;
            GameEntity profile = game_.userDataEntity();
            const bool notFirst = profile.userDataBonusLevel().Value != 0;
            const bool bonusLoaded = e.isLevel() && e.isBonusLevel();
            // The two triggers come on entities with different components: a level counts by being
            // a bonus one, a counter by its value. On stored row 2, a count of 3 shows the button
            // and 0 hides it. If several entities arrive at once, the last one decides.
            const bool enemiesLeft =
                LevelTypeOf(game_) == LevelType::Bonus && e.hasAliveEnemiesCount() && e.aliveEnemiesCount().value > 0;
            SetAll(ui_, UiMatcher::BonusLevelExitButton, notFirst && (bonusLoaded || enemiesLeft));
        }
    }
    GameContext& game_;
    UiContext& ui_;
};

// Hides the exit button when the player dies on a bonus level and shows it again on the respawn
// event.
class BonusLevelExitButtonDeathReactionSystem final : public engine::ecs::ReactiveSystem<GameEntity> {
public:
    BonusLevelExitButtonDeathReactionSystem(GameContext& game, UiContext& ui)
        : ReactiveSystem(game, {GameMatcher::Death.Added(), GameMatcher::PlayerRespawnEvent.Added()}),
          game_(game),
          ui_(ui) {}

private:
    bool Filter(GameEntity e) const override {
        // Deaths of other entities are dropped here, since Death.Added does not tell the player
        // from an enemy. Execute may then treat whatever is not a respawn as the player's death.
        return ((e.isPlayer() && e.isDeath()) || e.isPlayerRespawnEvent()) && OnBonusLevel(game_);
    }
    void Execute(GameEntities entities) override {
        for (GameEntity e : entities)
            SetAll(ui_, UiMatcher::BonusLevelExitButton, e.isPlayerRespawnEvent());
    }
    GameContext& game_;
    UiContext& ui_;
};

// Keeps the exit button out of the way while a vendor panel is open. Closing the panel shows it
// again only if enemies are left, so it does not return after the fight is won.
class BonusLevelExitButtonSpeedOfferReactionSystem final : public engine::ecs::ReactiveSystem<UiEntity> {
public:
    BonusLevelExitButtonSpeedOfferReactionSystem(GameContext& game, UiContext& ui)
        : ReactiveSystem(ui, UiMatcher::VendorUIActivity.Added()), game_(game), ui_(ui) {}

private:
    bool Filter(UiEntity e) const override {
        return e.isShowMessageUI() && e.hasVendorUIActivity() && OnBonusLevel(game_);
    }
    void Execute(UiEntities panels) override {
        const bool enemiesLeft = EnemiesLeft(game_);
        for (UiEntity panel : panels)
            SetAll(ui_, UiMatcher::BonusLevelExitButton, !panel.vendorUIActivity().Value && enemiesLeft);
    }
    GameContext& game_;
    UiContext& ui_;
};

// Keeps time, joysticks and winner flag markers in step with the list screen. It reacts to
// SetActive itself, so the enter press, the close button and the level start need no such code of
// their own.
class BonusLevelListScreenVisibilityChangeReactionSystem final : public engine::ecs::ReactiveSystem<UiEntity> {
public:
    BonusLevelListScreenVisibilityChangeReactionSystem(GameContext& game, UiContext& ui)
        : ReactiveSystem(ui, UiMatcher::SetActive.Added()), game_(game) {}

private:
    // SetActive changes on many kinds of UI entities, so the screen component picks out the list.
    // The second check guards the read of the value in Execute.
    bool Filter(UiEntity e) const override { return e.hasBonusLevelListScreen() && e.hasSetActive(); }
    void Execute(UiEntities screens) override {
        for (UiEntity screen : screens) {
            const bool open = screen.setActive().value;
            screen.isTimeStopper(open);
            SetJoysticks(game_, !open);
            for (GameEntity flag : Members(game_, GameMatcher::WinnerFlagMarkerVisibility))
                flag.ReplaceWinnerFlagMarkerVisibility(!open);
        }
    }
    GameContext& game_;
};

}  // namespace

// Registered apart from the rules, so the caller can place the startup step on its own.
void AddBonusLevelScreenInitialization(engine::ecs::Feature& list, Contexts& contexts) {
    list.Add<BonusLevelScreenInitializationSystem>(contexts.ui);
}

// The enter press comes before the list rule that answers its request; keep that order, or the
// list may open before its rows are made or refreshed.
void AddBonusEntryRules(engine::ecs::Feature& list, Contexts& contexts, const BonusEntrySettings& settings) {
    list.Add<BonusLevelLabelVisibilityProcessingSystem>(contexts.game, contexts.ui);
    list.Add<BonusLevelButtonVisibilityProcessingSystem>(contexts.game, contexts.ui);
    list.Add<BonusLevelEnterButtonProcessingSystem>(contexts.ui);
    list.Add<BonusLevelExitButtonPressProcessingSystem>(contexts.game, contexts.ui);
    list.Add<BonusLevelExitButtonAnalyticProcessingSystem>(contexts.game, settings.dates);
    list.Add<BonusLevelExitConfirmationWindowProcessingSystem>(contexts, settings);
    list.Add<BonusLevelListElementProcessingSystem>(contexts, settings);
    list.Add<BonusLevelStartButtonClickReactionSystem>(contexts, settings);
    list.Add<BonusLevelExitButtonVisibilityProcessingSystem>(contexts.game, contexts.ui);
    list.Add<BonusLevelExitButtonDeathReactionSystem>(contexts.game, contexts.ui);
    list.Add<BonusLevelExitButtonSpeedOfferReactionSystem>(contexts.game, contexts.ui);
}

// Kept out of the rules above so that the caller can add it after them, once they have written the
// list's SetActive.
void AddBonusLevelListScreenVisibility(engine::ecs::Feature& list, Contexts& contexts) {
    list.Add<BonusLevelListScreenVisibilityChangeReactionSystem>(contexts.game, contexts.ui);
}

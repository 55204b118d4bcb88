/*
 * Works out whether the village button is shown and whether it can be pressed, and keeps its
 * notification image hidden. Rules turn changes in the game and UI contexts into request entities;
 * a reactive system answers these by reading the present state and writing SetActive and
 * Functionality on the button entities, to which the button's view listens. The requests carry no
 * data, so a condition added to the evaluation also needs a trigger that makes a request when it
 * changes.
 */
#include "meta/infrastructure/transition_button/meta_transition_button_systems.h"

#include "core/common/current_game.h"
#include "core/configs/meta_config.h"
#include "core/views/scene_parts.h"
#include "core/views/ui_screen.h"
#include "engine/ecs/members.h"
#include "engine/ecs/rule.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/ui_image.h"
#include "game/levels/camera/game_cameras.h"
#include "meta/infrastructure/transition_button/meta_transition_button.h"

using engine::ecs::Rule;

namespace {

class MetaTransitionButtonActivityProcessingSystem final : public engine::ecs::ReactiveSystem<UiEntity> {
public:
    MetaTransitionButtonActivityProcessingSystem(Contexts& contexts, const MetaConfig& config,
                                                 const engine::World& world)
        : ReactiveSystem(contexts.ui, UiMatcher::MetaTransitionButtonVisibilityCheckRequest.Added()),
          game_(contexts.game),
          ui_(contexts.ui),
          config_(config),
          world_(world),
          beyondBorder_(game_, GameMatcher::PlayerBeyondFrontBorderLine),
          flagsAtHand_(game_, GameMatcher::AllOf({GameMatcher::PlayerInsideDetectionArea, GameMatcher::WinnerFlag,
                                                  GameMatcher::AvailableWinnerFlag})),
          buttons_(ui_, UiMatcher::MetaTransitionButton),
          vendorPanels_(ui_, UiMatcher::VendorUIActivity),
          settings_(ui_, UiMatcher::SettingsScreenActivityStatus) {}

private:
    // The entities themselves are not read, only counted: three requests in a batch mean three
    // evaluations of the state as it stands.
    void Execute(UiEntities requests) override {
        for (std::size_t i = 0; i < requests.size(); ++i)
            Evaluate();
    }

    void Evaluate() {
        // One member with a true value is enough for each of these, and an empty group leaves its
        // flag false, so a scene without a vendor panel or a settings screen does not hold the
        // button back.
        bool vendorOpen = false, atFlag = false, settingsOpen = false;
        for (UiEntity panel : Members(vendorPanels_))
            vendorOpen = vendorOpen || panel.vendorUIActivity().Value;
        // Being in the group only means that the component is present; its value can still be
        // false, so it is read as well.
        for (GameEntity flag : Members(flagsAtHand_))
            atFlag = atFlag || flag.availableWinnerFlag().value;
        for (UiEntity screen : Members(settings_))
            settingsOpen = settingsOpen || screen.settingsScreenActivityStatus().IsActive;
        // A missing player camera counts as not live, which both hides the button and makes it
        // unpressable.
        const GameEntity playerCamera = VirtualCamera(game_, game_cameras::kPlayer);
        const bool mainCameraLive = !playerCamera.null() && playerCamera.isVirtualCameraLive();
        // Past the front border line the player still counts as at the base once no enemy is left.
        const bool atBase = beyondBorder_.size() == 0 || NoEnemyLeft(game_);
        // The profile check stands ahead of the level test, so the level is not asked for while
        // there is no user data. The required level itself qualifies: with 3 required, level 3
        // passes and level 2 does not.
        const bool betweenFights = atBase && !game_.userDataEntity().null() &&
                                   GameLevelNumber(game_) >= config_.RequiredLevelNumberForActivation &&
                                   GameStarted(game_) && !InCombat(game_);
        // There may be no open screen, or one not linked to an entity yet; both are ruled out
        // before its entity is used.
        const UIScreen* screen = UIScreen::currentOpenScreen(world_);
        const bool onGameScreen = screen != nullptr && screen->linked() && screen->uiEntity().isUIGameScreen();
        const bool shown = betweenFights && !atFlag && onGameScreen && mainCameraLive;
        for (UiEntity button : Members(buttons_)) {
            button.ReplaceSetActive(shown);
            // Separate from being shown: with a vendor panel or the settings open between fights,
            // the button stays in view but takes no press. A flag at hand or another live camera
            // turns off both. Combat only affects the showing, since Functionality does not look
            // at it.
            button.ReplaceFunctionality(!vendorOpen && !atFlag && !settingsOpen && mainCameraLive);
        }
    }

    GameContext& game_;
    UiContext& ui_;
    const MetaConfig& config_;
    const engine::World& world_;
    GameGroup beyondBorder_;
    GameGroup flagsAtHand_;
    UiGroup buttons_;
    UiGroup vendorPanels_;
    UiGroup settings_;
};

// Play that may change the button's state asks for it to be looked at again: one request for each change.
template <class E>
void AddVisibilityCheckRequest(engine::ecs::Feature& list, const char* name, typename E::ContextType& context,
                               UiContext& ui, std::vector<engine::ecs::Trigger> triggers) {
    // Whichever context the change comes from, the request is made in the UI context, where the
    // evaluating system listens. The lambda holds that context by reference, so it must outlive
    // the rule.
    list.Add<Rule<E>>(name, context, std::move(triggers), nullptr, [&ui](std::span<const E> changes) {
        for (std::size_t i = 0; i < changes.size(); ++i)
            ui.CreateEntity().isMetaTransitionButtonVisibilityCheckRequest(true);
    });
}

// Anything the village could have news about hides the button's notification dot. Nothing shows it: the news it
// could tell of (a full storage, an affordable upgrade, a claimable reward) only ever hide it.
class MetaTransitionButtonNotificationVisibilityChangingSystem final : public engine::ecs::ReactiveSystem<GameEntity> {
public:
    MetaTransitionButtonNotificationVisibilityChangingSystem(GameContext& game, UiContext& ui)
        : ReactiveSystem(game, {GameMatcher::UserDataMetaCurrency.Added(), GameMatcher::SettledVillagerNumber.Added(),
                                GameMatcher::IncomeStorageIsFull.AddedOrRemoved(),
                                GameMatcher::ReceivedBattlePassRewards.Added()}),
          buttons_(ui, UiMatcher::MetaTransitionButton) {}

private:
    // What changed does not matter, only that something did. A button entity's view reference can
    // be empty, so it is tested before the image is touched.
    void Execute(GameEntities entities) override {
        for (std::size_t i = 0; i < entities.size(); ++i)
            for (UiEntity button : Members(buttons_))
                if (auto* view = button.metaTransitionButton().Value.get())
                    scene_parts::Show(view->NotificationImage, false);
    }
    UiGroup buttons_;
};

}  // namespace

// The config and the world are passed on to a system that keeps them by reference, so both must
// outlive this feature.
MetaInfrastructure::UI::Systems::UISystems::UISystems(Contexts& contexts, const MetaConfig& config,
                                                      const MetaBattlePassConfig&, const engine::World& world) {
    Add<MetaTransitionButtonActivityProcessingSystem>(contexts, config, world);
    // The border line and the detection area are watched in both directions, since leaving one can
    // change the answer as much as entering it.
    AddVisibilityCheckRequest<GameEntity>(
        *this, "MetaTransitionButtonVisibilityCheckRequestCreationSystem", contexts.game, contexts.ui,
        {GameMatcher::GameStarted.Added(), GameMatcher::Level.Added(), GameMatcher::BattleStart.Added(),
         GameMatcher::BattleEnd.Added(), GameMatcher::PlayerBeyondFrontBorderLine.AddedOrRemoved(),
         GameMatcher::PlayerInsideDetectionArea.AddedOrRemoved(), GameMatcher::RequestSetVirtualCameraLive.Removed()});
    AddVisibilityCheckRequest<UiEntity>(*this, "UIMetaTransitionButtonVisibilityCheckRequestCreationSystem",
                                        contexts.ui, contexts.ui, {UiMatcher::VendorUIActivity.Added()});
    Add<MetaTransitionButtonNotificationVisibilityChangingSystem>(contexts.game, contexts.ui);
}

/*
 * Drives the hero's two health panels and the elytra bomb counter by setting components on UI
 * entities. At start-up both panels are bound and given a hide delay. After that a change of
 * health raises a show flag and stores a deadline, and a polling rule lowers the panel once the
 * clock reaches it. The rules never call each other: they meet in the show and hide flags and in
 * the deadline component, so a panel with no deadline has nothing waiting to hide it. The hero's
 * form decides which of the two panels a rule touches.
 */
#include "ui/hud/hud_systems.h"

#include "core/common/current_game.h"
#include "core/common/game_time.h"
#include "core/common/warden_form.h"
#include "engine/ecs/members.h"
#include "engine/scene/world.h"
#include "engine/time/frame_clock.h"
#include "game/trade/panel/vendor_ui_hud_rules.h"
#include "ui/hud/player_hud.h"

namespace {

using engine::ecs::Matcher;

// Binds the two panels found in the scene and hangs them on the hero's health; the warden panel needs the
// player panel.
class UIPlayerHUDInitializeSystem final : public engine::ecs::IInitializeSystem {
public:
    UIPlayerHUDInitializeSystem(GameContext& game, UiContext& ui, engine::World& world)
        : ui_(ui), world_(world), heroes_(game, GameMatcher::AllOf({GameMatcher::Player, GameMatcher::Transform})) {}

    // Both panels have to be in the scene before the hero is wired, because the four listeners are
    // added after the two early returns. The loop at the end covers only heroes that exist by then
    // with a Transform, so the hero must be created before this runs.
    void Initialize() override {
        UIPlayerHUD* player = world_.FindBehaviour<UIPlayerHUD>(true);
        if (player == nullptr)
            return;
        UiEntity panel = ui_.CreateEntity();
        player->Init(panel);
        panel.isUIPlayerHUD(true);
        // The panel starts hidden and without a deadline, so the hide rule does not match it until
        // a first change of health has shown it.
        panel.isUIPlayerHUDHide(true);
        // This is a length of time, not a moment. The show rule adds the current time to it to get
        // the deadline kept in the counter component.
        panel.AddUIPlayerHUDTimeToHide(player->TimeBeforeStartHide());
        panel.AddUIPlayerHUDHideListener(*player);
        panel.AddUIPlayerHUDShowListener(*player);
        UIWardenHUD* warden = world_.FindBehaviour<UIWardenHUD>(true);
        if (warden == nullptr)
            return;
        UiEntity wardenPanel = ui_.CreateEntity();
        warden->Init(wardenPanel);
        wardenPanel.isUIWardenHUD(true);
        wardenPanel.isUIWardenHUDHide(true);
        wardenPanel.AddUIWardenHUDTimeToHide(warden->TimeBeforeStartHide());
        wardenPanel.AddUIWardenHUDHideListener(*warden);
        wardenPanel.AddUIWardenHUDShowListener(*warden);
        for (GameEntity hero : Members(heroes_)) {
            hero.AddHealthListener(*player);
            hero.AddArmorListener(*player);
            hero.AddWardenHealhListener(*warden);
            hero.AddWardenActiveListener(*warden);
        }
    }

private:
    UiContext& ui_;
    engine::World& world_;
    GameGroup heroes_;
};

// A change of the hero's health shows its panel (the warden's while in that form) until a deadline.
class UIPlayerHUDShowSystem final : public engine::ecs::ReactiveSystem<GameEntity> {
public:
    // One system listens to both kinds of health because the panel is picked by the hero's form
    // and not by which of the two values changed.
    UIPlayerHUDShowSystem(GameContext& game, UiContext& ui, const engine::FrameClock& clock)
        : ReactiveSystem(
              game, std::vector<engine::ecs::Trigger>{GameMatcher::Health.Added(), GameMatcher::WardenHealh.Added()}),
          clock_(clock),
          players_(ui, UiMatcher::UIPlayerHUD),
          wardens_(ui, UiMatcher::UIWardenHUD) {}

private:
    bool Filter(GameEntity e) const override { return e.isPlayer(); }
    void Execute(GameEntities heroes) override {
        const float now = static_cast<float>(Now(clock_));
        for (GameEntity hero : heroes) {
            // The form alone is not enough: once the warden health is down to 0, the change is
            // shown on the player panel even if the hero is still in that form.
            if (InWardenForm(hero) && hero.hasWardenHealh() && hero.wardenHealh().value > 0) {
                for (UiEntity panel : Members(wardens_)) {
                    panel.isUIWardenHUDShow(true);
                    // Replacing the deadline lets a new hit prolong the display. With a delay of
                    // 3, a hit at 12.5 sets 15.5, and another at 14 moves it to 17.
                    panel.ReplaceUIWardenHUDTimeToHideCounter(panel.uIWardenHUDTimeToHide().value + now);
                }
                // Skips the player panel, so one change does not bring up both.
                continue;
            }
            for (UiEntity panel : Members(players_)) {
                // The health that comes with a level-up shows no panel.
                if (hero.isDontShowHUDAfterLevelUp()) {
                    // The flag is used up here, so the next change of health shows the panel
                    // again. A change handled by the warden branch above leaves it set.
                    hero.isDontShowHUDAfterLevelUp(false);
                    continue;
                }
                panel.isUIPlayerHUDShow(true);
                panel.ReplaceUIPlayerHUDTimeToHideCounter(panel.uIPlayerHUDTimeToHide().value + now);
            }
        }
    }
    const engine::FrameClock& clock_;
    UiGroup players_;
    UiGroup wardens_;
};

// The deadline passes: the panel fades out.
class UIPlayerHUDHideSystem final : public engine::ecs::IExecuteSystem {
public:
    UIPlayerHUDHideSystem(GameContext& game, UiContext& ui, const engine::FrameClock& clock)
        : clock_(clock),
          heroes_(game, GameMatcher::Player),
          players_(ui, UiMatcher::AllOf({UiMatcher::UIPlayerHUD, UiMatcher::UIPlayerHUDTimeToHide,
                                         UiMatcher::UIPlayerHUDTimeToHideCounter})),
          wardens_(ui, UiMatcher::AllOf({UiMatcher::UIWardenHUD, UiMatcher::UIWardenHUDTimeToHide,
                                         UiMatcher::UIWardenHUDTimeToHideCounter})) {}

    void Execute() override {
        const float now = static_cast<float>(Now(clock_));
        for (GameEntity hero : Members(heroes_)) {
            // Only the panel of the current form is timed. A deadline on the other panel waits
            // until the hero changes form, and if it has passed by then, that panel hides on the
            // next run.
            if (InWardenForm(hero)) {
                for (UiEntity panel : Members(wardens_))
                    if (panel.uIWardenHUDTimeToHideCounter().value <= now) {
                        panel.RemoveUIWardenHUDTimeToHideCounter();
                        panel.isUIWardenHUDHide(true);
                    }
            } else {
                for (UiEntity panel : Members(players_))
                    if (panel.uIPlayerHUDTimeToHideCounter().value <= now) {
                        panel.RemoveUIPlayerHUDTimeToHideCounter();
                        panel.isUIPlayerHUDHide(true);
                    }
            }
        }
    }

private:
    const engine::FrameClock& clock_;
    GameGroup heroes_;
    UiGroup players_;
    UiGroup wardens_;
};

// While the joystick is off (a banner, a reveal, a window) a panel that was about to show hides instead.
class UIPlayerHUDHideIfJoyStickOffSystem final : public engine::ecs::IExecuteSystem {
public:
    UIPlayerHUDHideIfJoyStickOffSystem(GameContext& game, UiContext& ui)
        : sticks_(game, GameMatcher::AllOf({GameMatcher::Joystick, GameMatcher::JoystickActive})),
          heroes_(game, GameMatcher::Player),
          players_(ui, UiMatcher::AllOf({UiMatcher::UIPlayerHUD, UiMatcher::UIPlayerHUDShow})),
          wardens_(ui, UiMatcher::AllOf({UiMatcher::UIWardenHUD, UiMatcher::UIWardenHUDShow})) {}

    void Execute() override {
        for (GameEntity stick : Members(sticks_)) {
            // Only a joystick that is present and switched off leads to hiding. With no joystick
            // entity the panels are left alone.
            if (stick.joystickActive().value)
                continue;
            for (GameEntity hero : Members(heroes_)) {
                if (InWardenForm(hero)) {
                    for (UiEntity panel : Members(wardens_)) {
                        // Show is lowered before hide is raised, so the panel does not carry both
                        // requests. Dropping the deadline as well keeps the timed rule from hiding
                        // the same panel a second time.
                        panel.isUIWardenHUDShow(false);
                        panel.isUIWardenHUDHide(true);
                        if (panel.hasUIWardenHUDTimeToHideCounter())
                            panel.RemoveUIWardenHUDTimeToHideCounter();
                    }
                } else {
                    for (UiEntity panel : Members(players_)) {
                        panel.isUIPlayerHUDShow(false);
                        panel.isUIPlayerHUDHide(true);
                        if (panel.hasUIPlayerHUDTimeToHideCounter())
                            panel.RemoveUIPlayerHUDTimeToHideCounter();
                    }
                }
            }
        }
    }

private:
    GameGroup sticks_;
    GameGroup heroes_;
    UiGroup players_;
    UiGroup wardens_;
};

class UIPlayerElytraCountReactSystem final : public engine::ecs::ReactiveSystem<GameEntity> {
public:
    UIPlayerElytraCountReactSystem(GameContext& game, UiContext& ui)
        : ReactiveSystem(game, GameMatcher::ElytraBombsCount.Added()), counters_(ui, UiMatcher::UIPLayerElytra) {}

private:
    // The count may have been removed between the change and its handling, and Execute reads it
    // unchecked.
    bool Filter(GameEntity e) const override { return e.hasElytraBombsCount(); }
    void Execute(GameEntities flyers) override {
        for (GameEntity flyer : flyers)
            for (UiEntity counter : Members(counters_))
                counter.ReplaceUIPLayerElytraCount(flyer.elytraBombsCount().value);
    }
    UiGroup counters_;
};

// During a flight the bomb counter stands in for the villager counter.
class UIPlayerElytraHideShowReactSystem final : public engine::ecs::ReactiveSystem<GameEntity> {
public:
    UIPlayerElytraHideShowReactSystem(GameContext& game, UiContext& ui)
        : ReactiveSystem(game, GameMatcher::AllOf({GameMatcher::ElytraActive, GameMatcher::ElytraAirport}).Added()),
          game_(game),
          counters_(ui, UiMatcher::UIPLayerElytra),
          villagers_(ui, UiMatcher::UIPlayerVillager) {}

private:
    bool Filter(GameEntity e) const override { return e.hasElytraActive() && e.isElytraAirport(); }
    void Execute(GameEntities airports) override {
        // Changes that arrive before the game has started are dropped, not kept for later.
        if (!GameStarted(game_))
            return;
        for (GameEntity airport : airports) {
            const bool flying = airport.elytraActive().value;
            // The two counters are switched as a pair. If either group is empty the inner body
            // never runs, and the other counter keeps its state.
            for (UiEntity counter : Members(counters_))
                for (UiEntity villager : Members(villagers_)) {
                    counter.ReplaceSetActive(flying);
                    villager.ReplaceSetActive(!flying);
                }
        }
    }
    GameContext& game_;
    UiGroup counters_;
    UiGroup villagers_;
};

}  // namespace

UIPlayerHUDSystems::UIPlayerHUDSystems(GameContext& game, UiContext& ui, engine::World& world,
                                       const engine::FrameClock& clock) {
    Add<UIPlayerHUDInitializeSystem>(game, ui, world);
    Add<UIPlayerHUDShowSystem>(game, ui, clock);
    Add<UIPlayerHUDHideSystem>(game, ui, clock);
    // Comes after the show and hide rules so that it can cancel a show flag raised earlier in the
    // same pass.
    Add<UIPlayerHUDHideIfJoyStickOffSystem>(game, ui);
    Add<VendorUIActionReactSystem>(ui);
}

UIPlayerElytraSystems::UIPlayerElytraSystems(GameContext& game, UiContext& ui) {
    Add<UIPlayerElytraCountReactSystem>(game, ui);
    Add<UIPlayerElytraHideShowReactSystem>(game, ui);
}

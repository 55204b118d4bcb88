/*
 * Connects the scene's interface to the entity contexts and carries values between the game and
 * the screens. At initialization every view named by the root schema gets an entity of its own,
 * and the game screen marks its entity there, which is how the groups used below come to find it.
 * Two reactive systems then copy game values onto that entity, whose listeners redraw the text or
 * zone state. A third, built twice, runs the other way and hands the banner's signals to the
 * current game.
 */
#include "ui/screens/screen_systems.h"

#include "core/common/current_game.h"
#include "core/views/ui_root_schema.h"
#include "ecs/ecs.h"
#include "engine/scene/world.h"

namespace screen_systems {
namespace {

// Turns the scene's hand-built interface into entities: every listed screen first (hidden, listening), then every
// element. A scene without a schema binds nothing.
class UIRootSchemaInitializeSystem final : public engine::ecs::IInitializeSystem {
public:
    // Only publishes the schema in the Ui context. No view is touched until Initialize, so
    // building the system has no effect on the screens themselves.
    UIRootSchemaInitializeSystem(UiContext& ui, engine::World& world) : ui_(ui) {
        if (UIRootSchema* schema = world.FindBehaviour<UIRootSchema>(true))
            ui_.ReplaceUIRootSchema(engine::Ref<UIRootSchema>(schema));
    }

    // Reads the schema back from the context instead of keeping a pointer. Both the component and
    // the reference inside it are checked, since the reference can be empty even when the
    // component is there.
    void Initialize() override {
        if (!ui_.hasUIRootSchema())
            return;
        UIRootSchema* schema = ui_.uIRootSchema().value.get();
        if (schema == nullptr)
            return;
        // The null check comes before CreateEntity, so an empty slot in the schema's list leaves
        // no stray entity behind.
        for (const engine::Ref<UIScreen>& screen : schema->UIScreens())
            if (UIScreen* view = screen.get())
                view->Init(ui_.CreateEntity());
        for (const engine::Ref<UIElement>& element : schema->UIElements())
            if (UIElement* view = element.get())
                view->Init(ui_.CreateEntity());
    }

private:
    UiContext& ui_;
};

// The hero's upgrade zone opening is mirrored on the game screen.
class UIUnwrapReactiveSystem final : public engine::ecs::ReactiveSystem<GameEntity> {
public:
    UIUnwrapReactiveSystem(GameContext& game, UiContext& ui)
        : ReactiveSystem(game, GameMatcher::Unwrap.Added()), screens_(ui, UiMatcher::UIGameScreen) {}

private:
    // The hasUnwrap test guards the read in Execute, and the zone flag keeps out other entities
    // that carry the same component.
    bool Filter(GameEntity e) const override { return e.isPlayerUpgradeZone() && e.hasUnwrap(); }
    void Execute(GameEntities zones) override {
        for (GameEntity zone : zones) {
            // Looked up for each zone and allowed to be null: with no game screen bound the change
            // is dropped, not kept for later.
            UiEntity screen = FirstMember(screens_);
            if (!screen.null())
                screen.ReplaceUIUnwrap(zone.unwrap().value);
        }
    }
    UiGroup screens_;
};

// The level shown on screen follows the profile's display number.
class ChangeLevelInfoOnUIReactSystem final : public engine::ecs::ReactiveSystem<GameEntity> {
public:
    // The group asks for UIThisPortal as well as the screen mark. UIGameScreen::Init adds that
    // component with the value false, so presence is what counts here; removing the component
    // would stop the level text from updating.
    ChangeLevelInfoOnUIReactSystem(GameContext& game, UiContext& ui)
        : ReactiveSystem(game, GameMatcher::UserDataGameLevelForUI.Added()),
          screens_(ui, UiMatcher::AllOf({UiMatcher::UIGameScreen, UiMatcher::UIThisPortal})) {}

private:
    bool Filter(GameEntity e) const override { return e.isUserData() && e.hasUserDataGameLevelForUI(); }
    void Execute(GameEntities profiles) override {
        // Each matching screen gets the number through ReplaceChangeGameLevel, which UIGameScreen
        // turns into its label: 7 becomes "LEVEL 7".
        for (GameEntity profile : profiles)
            for (UiEntity screen : Members(screens_))
                screen.ReplaceChangeGameLevel(profile.userDataGameLevelForUI().value);
    }
    UiGroup screens_;
};

// The kill-all banner's start or end reaches the current game, but only while the level is cleared and played.
class KillAllForwardingSystem final : public engine::ecs::ReactiveSystem<UiEntity>, public engine::ecs::INamedSystem {
public:
    KillAllForwardingSystem(const char* name, UiContext& ui, GameContext& game, engine::ecs::SlotMatcher flag,
                            bool start)
        : ReactiveSystem(ui, flag.Added()), name_(name), game_(game), start_(start) {}
    std::string_view name() const override { return name_; }

private:
    // The signalling entity is ignored and only the state of the game decides. A signal that
    // arrives while an enemy is alive or before the game has started is dropped.
    bool Filter(UiEntity) const override { return GameStarted(game_) && NoEnemyLeft(game_); }
    void Execute(UiEntities signals) override {
        for (std::size_t i = 0; i < signals.size(); ++i) {
            GameEntity current = game_.currentGameEntity();
            if (start_)
                current.eventKillAllEnemiesTweenStart(true);
            else
                current.eventKillAllEnemiesTweenEnd(true);
        }
    }
    // Kept as a bare pointer, so the text passed in must outlive the system; the factories below
    // pass string literals.
    const char* name_;
    GameContext& game_;
    bool start_;
};

}  // namespace

std::unique_ptr<engine::ecs::ISystem> MakeUIRootSchemaInitialize(UiContext& ui, engine::World& world) {
    return std::make_unique<UIRootSchemaInitializeSystem>(ui, world);
}
std::unique_ptr<engine::ecs::ISystem> MakeUIUnwrapReactive(GameContext& game, UiContext& ui) {
    return std::make_unique<UIUnwrapReactiveSystem>(game, ui);
}
std::unique_ptr<engine::ecs::ISystem> MakeChangeLevelInfoOnUIReact(GameContext& game, UiContext& ui) {
    return std::make_unique<ChangeLevelInfoOnUIReactSystem>(game, ui);
}
std::unique_ptr<engine::ecs::ISystem> MakeAllEnemiesKilledTweenEndReactive(UiContext& ui, GameContext& game) {
    // The watched flag and the last argument must agree: the End flag goes with false, the Start
    // flag with true.
    return std::make_unique<KillAllForwardingSystem>("AllEnemiesKilledTweenEndReactiveSystem", ui, game,
                                                     UiMatcher::KillAllEnemiesTweenEnd, false);
}
std::unique_ptr<engine::ecs::ISystem> MakeAllEnemiesKilledTweenStartReactive(UiContext& ui, GameContext& game) {
    return std::make_unique<KillAllForwardingSystem>("AllEnemiesKilledTweenStartReactiveSystem", ui, game,
                                                     UiMatcher::KillAllEnemiesTweenStart, true);
}

}  // namespace screen_systems

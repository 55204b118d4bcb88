/*
 * Answers creation requests by building a unit entity around a view that already stands in the
 * scene. Two reactive systems listen for the same request and split it by the saved flag, one for
 * fresh units and one for saved ones. Both drive the same builder: Build links and places the
 * entity, then come the path pieces, the balance, the listeners and the switching on of the path
 * agents. The request is read throughout and destroyed last. Build has to come first, since the
 * later steps read what it put on the unit.
 */
#include "game/units/model/unit_creation.h"

#include <string>

#include <fmt/format.h>

#include "core/views/instance_heap.h"
#include "core/views/view_registry.h"
#include "engine/ecs/members.h"
#include "engine/ecs/systems.h"
#include "engine/scene/world.h"
#include "game/units/animation/unit_animation.h"
#include "game/units/bots/bot_views.h"
#include "game/units/dragon/bot_dragon.h"
#include "game/units/enemies/enemy_views.h"
#include "game/units/model/shot_reserve.h"
#include "game/units/pathfinding/ai_path_views.h"

namespace {

// Allied avoidance: bots stand on layer 4 and give way to layer 1.
constexpr std::uint32_t kBotAvoidanceLayer = 4;
constexpr std::uint32_t kBotAvoidanceMask = 1;

// Without a world the view stays under its present parent. A later call replaces the parent set by
// an earlier one.
void File(const UnitServices& services, Unit& view, const char* container) {
    if (services.world != nullptr)
        view.transform().SetParent(&InstanceHeap::ParentInside(*services.world, container));
}

// The components a unit takes and drops as it fights (its targets, its strike's timers, its walk, its hit glow and
// its aura's icon turned to the camera): a record of each for every unit is made with the unit, so that a battle's
// first targets, strikes and hits take no memory; and the entity storage takes room for the stage's entities, so
// that its lists stop growing once the units are made.
void ReserveBattleRecords(GameContext& game) {
    // Build calls this after flagging the new unit, and waiting requests carry the Unit flag as
    // well, so both are counted. With no units yet and three requests waiting, the first call
    // already reserves for four.
    const auto units = static_cast<std::size_t>(MemberCount(game, GameMatcher::Unit));
    for (engine::ecs::SlotMatcher slot :
         {GameMatcher::AgroRangeTarget, GameMatcher::AgroRangeSquadIndexTarget, GameMatcher::AttackRangeTarget,
          GameMatcher::AttackRechargeCounter, GameMatcher::AttackDurationCounter, GameMatcher::AiPathSetDestination,
          GameMatcher::Velocity, GameMatcher::VelocityRatio, GameMatcher::HitHighlight,
          GameMatcher::UIBuffImageRotation})
        game.ReserveRecords(slot, units);
    // A blow is an entity of its own for a frame: as many as there are units may be under way at once.
    for (engine::ecs::SlotMatcher slot : {GameMatcher::Damage, GameMatcher::HitTargetId})
        game.ReserveSpareRecords(slot, units);
    // Room for every entity the stage holds and one passing entity a unit (its shot, its hit) at the same time.
    game.ReserveEntities(game.entityCount() + units);
}

// The shared part of both creations: link, name, place, path pieces and the balance from the view's tables.
class UnitBuilder {
public:
    UnitBuilder(GameContext& game, const UnitServices& services) : game_(game), services_(services) {}

    // Needs a request that carries a squad index, which goes into the name. The position set here
    // is what AddBalance later takes as the unit's original point.
    GameEntity Build(GameEntity request, Unit& view, bool bot) {
        GameEntity unit = game_.CreateEntity();
        view.SetConfig(&services_.config);
        view.Init(unit);
        const std::string name =
            fmt::format("{} [{}] [{}]", view.object().name(), unit.hashCode().value, request.squadIndex().value);
        view.object().SetName(name);
        unit.AddGameObjectName(name);
        unit.isUnit(true);
        ReserveBattleRecords(game_);
        if (auto* registry = services_.world != nullptr ? services_.world->TryService<ViewRegistry>() : nullptr)
            registry->ReserveLinks(ViewContext::Game);
        // The two flags are exact opposites, so a unit built here is on one side and never on
        // both.
        unit.isBot(bot);
        unit.isEnemy(!bot);
        unit.isAiPathUnlockMove(true);
        unit.isPoolObject(request.isPoolObject());
        unit.AddUnitView(&view);

        // A request may leave out position or rotation; the view's own transform then supplies the
        // missing one, so a unit placed by hand in the scene stays where it stands.
        const engine::Vec3 at = request.hasPosition() ? request.position().value : view.transform().position();
        unit.AddPosition(at);
        unit.AddRotation(request.hasRotation() ? request.rotation().value : view.transform().rotation());
        return unit;
    }

    // The bridge's concrete type decides which path component the unit gets; a bridge of neither
    // type still gives its seeker. A view without a bridge gets none of these components, which is
    // why EnablePath asks for each before touching it. The avoidance component is left off for the
    // dragon.
    void AddPathPieces(GameEntity unit, Unit& view, bool avoidance) {
        AIBaseView* bridge = view.aiBaseView.get();
        if (bridge == nullptr)
            return;
        if (auto* simple = dynamic_cast<AIPathView*>(bridge))
            unit.AddAiPath(simple->aIPath);
        else if (auto* rich = dynamic_cast<RichAIPathView*>(bridge))
            unit.AddRichAiPath(rich->richAI);
        unit.AddAiSeeker(bridge->seeker);
        if (avoidance)
            unit.AddAiRVOController(bridge->rvoController);
    }

    // Works on the view's controller directly, not through the entity's component, so it does not
    // depend on AddPathPieces having run.
    static void SetBotAvoidance(Unit& view) {
        if (view.aiBaseView && view.aiBaseView->rvoController) {
            view.aiBaseView->rvoController->SetLayer(kBotAvoidanceLayer);
            view.aiBaseView->rvoController->SetCollidesWith(kBotAvoidanceMask);
        }
    }

    // Armour level picks the health and weapon level picks the damage. The profile's extras go to
    // bots alone: if the table gives 100 health and the profile adds 20, a bot starts with 120 for
    // both health and maximum, an enemy with 100. Build must have run, as the original point is
    // copied from the unit's position.
    void AddBalance(GameEntity request, GameEntity unit, Unit& view, bool bot) {
        int extraHealth = 0;
        int extraDamage = 0;
        GameEntity profile = game_.userDataEntity();
        // With no profile entity, or one without improvements, the extras stay 0 and the table
        // values stand alone.
        if (bot && !profile.null() && profile.hasMetaImprovements()) {
            extraHealth = profile.metaImprovements().AdditionalHealthPoints;
            extraDamage = profile.metaImprovements().AdditionalDamage;
        }
        const int armour = request.armorLevel().value;
        const int weapon = request.weaponLevel().value;
        unit.AddHealth(view.Health(armour) + extraHealth);
        unit.AddMaxHealth(view.Health(armour) + extraHealth);
        unit.AddMovementSpeed(view.movementSpeed);
        unit.AddTurningSpeed(view.turningSpeed);
        unit.AddAcceleration(view.acceleration);
        unit.AddVelocity(engine::Vec3(0.0f));
        unit.AddVelocityRatio(0.0f);
        unit.AddOriginalPoint(unit.position().value);
        unit.AddAttackRange(view.attackRange);
        unit.AddAttackRecharge(view.attackRate);
        unit.AddAttackDuration(view.attackDuration);
        if (request.hasIndex())
            unit.AddIndex(request.index().value);
        if (request.hasSquadIndex())
            unit.AddSquadIndex(request.squadIndex().value);
        unit.AddDamage(view.Damage(weapon) + extraDamage);
        unit.AddArmorLevel(armour);
        unit.AddWeaponLevel(weapon);
        unit.AddBuffDamage(0);
        unit.AddBuffHealth(0);
        unit.AddBuffAttackRate(1.0f);
    }

    // With attack false the view is not told of attacks. Saved units are built that way, and their
    // golem is then subscribed separately; fresh units pass true.
    static void ListenCommon(GameEntity unit, Unit& view, bool attack) {
        unit.AddOriginalPointListener(view);
        unit.AddPositionListener(view);
        unit.AddRotationListener(view);
        unit.AddVelocityRatioListener(view);
        unit.AddStartAttackListener(view);
        if (attack)
            unit.AddAttackListener(view);
        unit.AddDeathListener(view);
        unit.AddGameGameObjectNameListener(view);
        unit.AddBuffActivateListener(view);
        unit.AddBuffDeactivateListener(view);
        unit.AddArmorLevelListener(view);
        unit.AddWeaponLevelListener(view);
        unit.AddHitHighlightListener(view);
        unit.AddHitJumpAnimationListener(view);
        unit.AddUIBuffImageRotationListener(view);
        unit.AddUnitCorpseStartSinkAnimationListener(view);
    }

    // Unit's own handlers for these two events are empty, so a subscribed view reacts only if its
    // class overrides them.
    static void ListenTwoSwords(GameEntity unit, Unit& view) {
        unit.AddBotWithTwoSwordsListener(view);
        unit.AddBotWithTwoSwordsRemovedListener(view);
    }

    // Here the listener is the path bridge, not the unit view: destination, lock and speed changes
    // on the entity go to the object that steers it.
    static void ListenBridge(GameEntity unit, Unit& view) {
        AIBaseView* bridge = view.aiBaseView.get();
        if (bridge == nullptr)
            return;
        unit.AddAiPathSetDestinationListener(*bridge);
        unit.AddAiPathUnlockMoveListener(*bridge);
        unit.AddAiPathLockMoveListener(*bridge);
        unit.AddAiPathDestinationReachedListener(*bridge);
        unit.AddAiPathDestinationReachedResetListener(*bridge);
        unit.AddMovementSpeedListener(*bridge);
        unit.AddTurningSpeedListener(*bridge);
        unit.AddAccelerationListener(*bridge);
    }

    // Switches on what an earlier death may have switched off on a pooled view.
    static void EnablePath(GameEntity unit) {
        // Both checks are needed: AddPathPieces copies the bridge's references without testing
        // them, so a component can exist and hold nothing.
        if (unit.hasAiRVOController() && unit.aiRVOController().value)
            unit.aiRVOController().value->SetEnabled(true);
        if (unit.hasAiPath() && unit.aiPath().value)
            unit.aiPath().value->SetEnabled(true);
        if (unit.hasRichAiPath() && unit.richAiPath().value)
            unit.richAiPath().value->SetEnabled(true);
    }

private:
    GameContext& game_;
    // A copy of the struct, but its members are references and pointers: the clock, random source
    // and config must outlive the systems. Each view built also keeps the address of that config.
    const UnitServices services_;
};

// The levels are demanded here because AddBalance reads them without asking. A request that fails
// this test is taken by neither system and is not destroyed by them.
bool IsUnitRequest(GameEntity e) {
    return e.isUnit() && e.hasInstantiatedPrefab() && e.instantiatedPrefab().value && e.hasWeaponLevel() &&
           e.hasArmorLevel();
}

// A request whose made view is a unit becomes that unit's entity; every request goes once it is answered.
template <class Create>
void BuildEach(GameEntities requests, Create create) {
    for (GameEntity request : requests) {
        // A view that is not a Unit creates nothing, yet its request is still destroyed. The
        // destruction follows the creation because every step of it reads the request's
        // components.
        if (auto* view = dynamic_cast<Unit*>(request.instantiatedPrefab().value.get()))
            create(request, *view);
        request.Destroy();
    }
}

// Builds the fresh units of both sides. The dragon is tested apart from the other bots and goes
// its own way: its own container, no avoidance, no wait point, and combat mode from the start.
class CreateUnitReactSystem final : public engine::ecs::ReactiveSystem<GameEntity> {
public:
    CreateUnitReactSystem(GameContext& game, const UnitServices& services)
        : ReactiveSystem(game, GameMatcher::RequestCreateGameElement.Added()),
          game_(game),
          services_(services),
          builder_(game, services),
          shots_(game, services) {}

private:
    // The saved flag is the only difference from the other system's filter, so one request can
    // never produce two units.
    bool Filter(GameEntity e) const override { return IsUnitRequest(e) && !e.isSavedUnit(); }

    void Execute(GameEntities requests) override {
        BuildEach(requests, [this](GameEntity request, Unit& view) { Create(request, view); });
    }

    void Create(GameEntity request, Unit& view) {
        const bool bot = dynamic_cast<Bot*>(&view) != nullptr;
        const bool dragon = dynamic_cast<BotDragon*>(&view) != nullptr;
        GameEntity unit = builder_.Build(request, view, bot);
        if (bot && !dragon)
            File(services_, view, "-bots");
        else
            File(services_, view, "-enemies");
        // The branch above has already filed the dragon under the enemies' container; this second
        // call moves it, so the order matters.
        if (dragon)
            File(services_, view, "-dragon");
        view.isPoolObject = request.isPoolObject();
        // Has to precede the health listener below, which is chosen by the enderman flag set here.
        SetKind(unit, view);

        builder_.AddPathPieces(unit, view, !dragon);
        if (bot && !dragon)
            UnitBuilder::SetBotAvoidance(view);
        builder_.AddBalance(request, unit, view, bot);
        if (const engine::Curve* accuracy = view.Accuracy())
            unit.AddAccuracyCurve(*accuracy);
        if (dragon) {
            auto& dragonView = static_cast<BotDragon&>(view);
            unit.AddDragonOffListener(dragonView);
            unit.AddDragonFlyUpwardsListener(dragonView);
            unit.isCombatMode(true);
        }
        // The index is read without a check, so a request for a bot other than the dragon must
        // carry one.
        if (bot && !dragon)
            unit.AddBotWaitPointIndex(request.botWaitPointIndex().value);
        if (!bot) {
            // The cast is unchecked: a view that is not a Bot has to be an Enemy by the time it
            // gets here.
            unit.AddDefenceArea(static_cast<Enemy&>(view).defenseArea);
            CountDownEnemies();
        }

        UnitBuilder::ListenCommon(unit, view, true);
        if (bot)
            UnitBuilder::ListenTwoSwords(unit, view);
        if (dragon)
            unit.AddAnyDragonBuffLevelListener(static_cast<BotDragon&>(view));
        // Other kinds are not told of health changes; the enderman is the one with a health bar to
        // fill.
        if (unit.isEnderman())
            unit.AddHealthListener(view);
        UnitBuilder::ListenBridge(unit, view);
        UnitBuilder::EnablePath(unit);
        // A pooled unit is left out of the level's cleanup flag, so the flag is the inverse of the
        // pool flag copied from the request.
        unit.isGameLevelCleanup(!unit.isPoolObject());
        shots_.KeepFor(unit, view);
    }

    static void SetKind(GameEntity unit, Unit& view) {
        unit.isWarrior(dynamic_cast<BotWarrior*>(&view) != nullptr || dynamic_cast<EnemyWarrior*>(&view) != nullptr);
        unit.isArcher(dynamic_cast<BotArcher*>(&view) != nullptr || dynamic_cast<EnemyArcher*>(&view) != nullptr);
        // Exact type, unlike the casts around it: a class derived from BotIronGolem would not be
        // flagged as an iron golem, while one derived from BotWarrior still counts as a warrior.
        unit.isIronGolem(typeid(view) == typeid(BotIronGolem));
        unit.isDragon(dynamic_cast<BotDragon*>(&view) != nullptr);
        unit.isWitch(dynamic_cast<EnemyWitch*>(&view) != nullptr);
        unit.isSpidy(dynamic_cast<EnemySpidy*>(&view) != nullptr);
        unit.isEnderman(dynamic_cast<EnemyEnderman*>(&view) != nullptr);
        unit.isGhast(dynamic_cast<EnemyGhast*>(&view) != nullptr);
    }

    // Runs once for each enemy built. Starting at 2, the first enemy leaves 1 and the second
    // writes 0 and destroys the counter; enemies built after that find no counter and change
    // nothing.
    void CountDownEnemies() {
        GameEntity counter = game_.enemySpawnCounterEntity();
        if (counter.null())
            return;
        const int left = counter.enemySpawnCounter().value - 1;
        // Written before the destruction, so the last value stored is the final count rather than
        // the one before it.
        counter.ReplaceEnemySpawnCounter(left);
        if (left < 1)
            counter.Destroy();
    }

    GameContext& game_;
    const UnitServices services_;
    UnitBuilder builder_;
    ShotReserve shots_;
};

// Builds units from a save, already alive and settled at their wait point. Of the kind flags only
// the warrior's is set, and there is no accuracy curve, defence area or spawn count, so a new
// trait added to the fresh path does not reach saved units by itself.
class CreateSavedUnitReactSystem final : public engine::ecs::ReactiveSystem<GameEntity> {
public:
    CreateSavedUnitReactSystem(GameContext& game, const UnitServices& services)
        : ReactiveSystem(game, GameMatcher::RequestCreateGameElement.Added()),
          services_(services),
          builder_(game, services) {}

private:
    bool Filter(GameEntity e) const override { return IsUnitRequest(e) && e.isSavedUnit(); }

    void Execute(GameEntities requests) override {
        BuildEach(requests, [this](GameEntity request, Unit& view) { Create(request, view); });
    }

    void Create(GameEntity request, Unit& view) {
        const bool bot = dynamic_cast<Bot*>(&view) != nullptr;
        GameEntity unit = builder_.Build(request, view, bot);
        File(services_, view, bot ? "-bots" : "-enemies");
        unit.isWarrior(dynamic_cast<BotWarrior*>(&view) != nullptr);
        unit.isSavedUnit(true);
        unit.isMoveStateOnWaitPoint(true);
        unit.isAiPathDestinationReachedHold(true);
        unit.isAlive(true);
        // The destination is the spot where the view already stands, which together with the
        // reached flag gives the unit nowhere to walk.
        unit.ReplaceAiPathSetDestination(view.transform().position());

        builder_.AddPathPieces(unit, view, true);
        UnitBuilder::SetBotAvoidance(view);
        builder_.AddBalance(request, unit, view, bot);
        // Copied now because the request, which holds the saved flag, is destroyed right after
        // this method returns.
        unit.isBotWithTwoSwords(request.isBotWithTwoSwords());
        if (bot)
            unit.AddBotWaitPointIndex(request.botWaitPointIndex().value);

        UnitBuilder::ListenCommon(unit, view, false);
        if (dynamic_cast<BotWarrior*>(&view) != nullptr)
            UnitBuilder::ListenTwoSwords(unit, view);
        // Gives the golem back the attack listener that the common list left out; here a derived
        // golem counts too.
        if (dynamic_cast<BotIronGolem*>(&view) != nullptr)
            unit.AddAttackListener(view);
        UnitBuilder::ListenBridge(unit, view);
        // A pooled view may come back from a death that switched its agent off; without this it never walks.
        UnitBuilder::EnablePath(unit);
        unit.isGameLevelCleanup(!unit.isPoolObject());
    }

    const UnitServices services_;
    UnitBuilder builder_;
};

}  // namespace

std::unique_ptr<engine::ecs::ISystem> MakeCreateUnitReactSystem(GameContext& game, const UnitServices& services) {
    return std::make_unique<CreateUnitReactSystem>(game, services);
}

std::unique_ptr<engine::ecs::ISystem> MakeCreateSavedUnitReactSystem(GameContext& game, const UnitServices& services) {
    return std::make_unique<CreateSavedUnitReactSystem>(game, services);
}

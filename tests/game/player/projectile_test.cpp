// Projectiles from request to clearing: building, flight, arrival, hits and removal.
#include <fstream>

#include "core/views/instance_heap.h"
#include "engine/ecs/members.h"
#include "engine/resources/resources.h"
#include "engine/scene/behaviour_registry.h"
#include "engine/scene/scene_loader.h"
#include "game/player/hero_test_support.h"
#include "game/player/player_behaviours.h"
#include "game/player/projectiles/projectile_pool.h"
#include "game/player/projectiles/projectile_systems.h"
#include "game/player/projectiles/projectile_views.h"

namespace hero_test {
namespace {

// Runs the projectile systems alone, on templates written to a temporary folder, so that building
// goes through the same resource and scene loading as a file-based template would.
class ProjectileTest : public core_test::CoreTest {
protected:
    ProjectileTest() {
        // The running test's name is part of the path, so different tests do not share a folder.
        // It is emptied first, in case an earlier run ended before its destructor.
        folder_ =
            std::filesystem::temp_directory_path() /
            ("flagstead-projectiles-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        std::filesystem::remove_all(folder_);
        std::filesystem::create_directories(folder_ / "templates");
        // Each template flies for one second, which is why the tests step 1.1 seconds to be past
        // the landing whatever the kind.
        Write("arrow", R"({ "name": "Arrow", "behaviours": [ { "type": "Arrow", "duration": 1 } ] })");
        // The flask names a child as its model, so a test can see the model hidden at the burst
        // and shown again on reuse.
        Write("flask", R"({ "name": "Flask", "behaviours": [ { "type": "Flask", "duration": 1, "flaskDamageRange": 2,
                                  "model": "Model" } ], "children": [ { "name": "Model" } ] })");
        Write(
            "fireball",
            R"({ "name": "Fireball", "behaviours": [ { "type": "Fireball", "duration": 1, "fireballDamageRange": 2 } ] })");
        Write(
            "spit",
            R"({ "name": "Spit", "behaviours": [ { "type": "GhastSpit", "duration": 1, "ghastSpitDamageRange": 2 } ] })");
        resources_ = std::make_unique<engine::Resources>(folder_);
        // Order matters from here: the behaviour types are registered before any template naming
        // them is loaded, and the loader, the random source and the instance heap are in the world
        // before the systems are built and initialised.
        RegisterPlayerBehaviours(registry_);
        loader_ = std::make_unique<engine::SceneLoader>(world, *resources_, registry_);
        world.SetService<engine::SceneLoader>(loader_.get());
        world.SetService<engine::Random>(&random_);
        world.CreateObject("InstanceHeap").AddBehaviour<InstanceHeap>();
        systems.Add<ProjectileSystems>(contexts.game, world);
        systems.Initialize();
    }
    ~ProjectileTest() override { std::filesystem::remove_all(folder_); }

    // Also lets a single test add a template of its own before asking the resources for it.
    void Write(const std::string& name, const std::string& text) {
        std::ofstream(folder_ / "templates" / (name + ".json")) << text;
    }
    void Step() { Frame(systems); }
    void StepSeconds(float seconds) {
        for (float t = 0; t < seconds - 1e-4f; t += kFrame)
            Step();
    }

    // Exactly one of the three flags is set: 0 makes an enemy, 1 a bot and 2 the player. The area
    // shots pick their victims by these sides.
    GameEntity Unit(engine::Vec3 at, int side) {
        GameEntity e = PlacedUnit(world, contexts.game, at);
        e.isEnemy(side == 0);
        e.isBot(side == 1);
        e.isPlayer(side == 2);
        return e;
    }

    // A shot from `from` at a unit, following it (arrow, flask) or aimed at where it stands (fireball, spit).
    GameEntity Shoot(const char* kind, engine::Vec3 from, GameEntity target, bool miss = false) {
        // Creates just a request. Nothing flies until the next Step has let the systems build the
        // projectile from it.
        GameEntity r = contexts.game.CreateEntity();
        r.isRequestCreateGameElement(true);
        r.isProjectile(true);
        r.isProjectileMiss(miss);
        r.AddOriginalPrefab(ProjectilePrototype(world, &resources_->Template(kind)));
        r.AddPosition(from);
        if (std::string(kind) == "fireball" || std::string(kind) == "spit")
            r.AddProjectileTargetPosition(target.transform().value->position());
        else
            r.AddProjectileTargetTransform(target.transform().value);
        // Set for both ways of aiming, since the tests identify a struck unit by its hash code.
        r.AddProjectileTargetId(target.hashCode().value);
        r.AddDamage(7);
        return r;
    }

    // The request has the projectile flag but no fly time, so a shot counts here only once it has
    // been built.
    auto Flying() {
        return Members(contexts.game, GameMatcher::AllOf({GameMatcher::Projectile, GameMatcher::ProjectileFlyTime}));
    }
    // Target ids of the hit requests raised so far, taken away as the units would.
    std::vector<int> TakeHits() {
        const auto raised = Members(contexts.game, GameMatcher::Hit);
        std::vector<int> ids;
        for (GameEntity hit : raised) {
            ids.push_back(hit.hitTargetId().value);
            // Destroying what was read makes each call report only the hits raised since the last
            // one, which tests with several shots rely on.
            hit.Destroy();
        }
        return ids;
    }

    std::filesystem::path folder_;
    std::unique_ptr<engine::Resources> resources_;
    engine::BehaviourRegistry registry_;
    // Declared after the resources and the registry it refers to, so it is destroyed before them.
    std::unique_ptr<engine::SceneLoader> loader_;
    engine::Random random_{3};
    engine::ecs::Systems systems;
};

// The end point is the target's position plus an offset rolled at launch, between 1.25 and 2
// upwards. The test reads the rolled value and checks the landing against it.
TEST_F(ProjectileTest, AnArrowFliesItsDurationAndLandsAboveItsTarget) {
    GameEntity enemy = Unit({0, 0, 10}, 0);
    Shoot("arrow", {0, 0, 0}, enemy);
    Step();
    const auto flying = Flying();
    ASSERT_EQ(flying.size(), 1u);
    GameEntity arrow = flying[0];
    EXPECT_TRUE(arrow.isProjectileArrow());
    const float above = arrow.projectileTargetOffsetPosition().value.y;
    EXPECT_GE(above, 1.25f);
    EXPECT_LE(above, 2.0f);
    // One long last frame still ends exactly on the end point.
    StepSeconds(0.5f);
    EXPECT_FALSE(arrow.isProjectileReachedDistance());
    // A frame written out by hand, because Step uses the fixed frame length. After half a second
    // of flight, 0.9 more makes 1.4 of a one-second flight, so progress has to stop at the end
    // instead of carrying the arrow past it.
    input.BeginFrame();
    clock.BeginFrame(0.9);
    systems.Execute();
    tables.Execute();
    Finish(systems);
    EXPECT_TRUE(arrow.isProjectileReachedDistance());
    EXPECT_NEAR(glm::distance(arrow.position().value, engine::Vec3(0, above, 10)), 0.0f, 1e-4f);
    // Comparing the whole list also proves that the landing raised one hit and not several.
    EXPECT_EQ(TakeHits(), std::vector<int>{enemy.hashCode().value});
}

// A miss is an offset on the ground of at most 1.5 units with no height. The arrow still flies and
// lands, but raises no hit for the unit it was aimed at.
TEST_F(ProjectileTest, AMissedArrowHitsNobodyAndIsClearedAway) {
    GameEntity enemy = Unit({0, 0, 6}, 0);
    Shoot("arrow", {0, 0, 0}, enemy, true);
    Step();
    GameEntity arrow = Flying().at(0);
    const engine::Vec3 offset = arrow.projectileTargetOffsetPosition().value;
    EXPECT_EQ(offset.y, 0.0f);
    EXPECT_LE(glm::length(offset), 1.5f + 1e-4f);
    StepSeconds(1.1f);
    EXPECT_TRUE(TakeHits().empty());
    // Three seconds' wait, five of sinking, then it is gone for good.
    StepSeconds(3.1f + 5.1f);
    EXPECT_FALSE(arrow.alive());
}

TEST_F(ProjectileTest, AnArrowWhoseTargetDiedStillRaisesItsHitAndIsClearedLikeTheOthers) {
    GameEntity enemy = Unit({0, 0, 6}, 0);
    Shoot("arrow", {0, 0, 0}, enemy);
    Step();
    GameEntity arrow = Flying().at(0);
    // The unit is marked dead in mid-flight while its object stays. The arrow must neither stop
    // nor drop its hit; whoever takes the hit decides what it means for a dead unit.
    enemy.isAlive(false);
    StepSeconds(1.1f);
    EXPECT_EQ(TakeHits(), std::vector<int>{enemy.hashCode().value});
    // The delay is the wait before clearing. Here 5.1 seconds are enough, against the 8.2 allowed
    // for a missed arrow, which also sinks.
    ASSERT_TRUE(arrow.hasDelay());
    StepSeconds(5.1f);
    EXPECT_FALSE(arrow.alive());
}

// The other way to lose a target: its object is gone, so the transform can no longer be read. The
// arrow must finish at the last known point, here (4, above, 6), instead of stopping or flying to
// the origin.
TEST_F(ProjectileTest, AnArrowWhoseTargetsObjectVanishesFliesOnToTheLastPoint) {
    GameEntity enemy = Unit({4, 0, 6}, 0);
    Shoot("arrow", {0, 0, 0}, enemy);
    StepSeconds(0.5f);
    GameEntity arrow = Flying().at(0);
    const float above = arrow.projectileTargetOffsetPosition().value.y;
    world.Destroy(enemy.transform().value->object());
    StepSeconds(0.6f);
    EXPECT_TRUE(arrow.isProjectileReachedDistance());
    EXPECT_NEAR(glm::distance(arrow.position().value, engine::Vec3(4, above, 6)), 0.0f, 1e-4f);
}

// The blast reaches 2 units around (0, 0, 10). The enemy 1.5 away is struck and the one 3 away is
// not. The bot at 1.5 and the hero at about 1.41 are in range too, so only their side can spare
// them.
TEST_F(ProjectileTest, AreaShotsStrikeTheOtherSideInRangeOnly) {
    GameEntity enemy = Unit({0, 0, 10}, 0);
    GameEntity enemyNear = Unit({1.5f, 0, 10}, 0);
    GameEntity bot = Unit({0, 0, 11.5f}, 1);
    GameEntity hero = Unit({-1, 0, 9}, 2);
    Unit({0, 0, 13}, 0);  // out of range

    Shoot("fireball", {0, 0, 0}, enemy);
    StepSeconds(1.1f);
    // The lists are compared in order, so the hits are expected in the order in which the enemies
    // were created.
    EXPECT_EQ(TakeHits(), (std::vector<int>{enemy.hashCode().value, enemyNear.hashCode().value}));

    // A missed flask still splashes the hero's side where it lands, and never an enemy.
    Shoot("flask", {0, 0, 0}, bot, true);
    StepSeconds(1.1f);
    // A miss shifts the landing point, so the test does not fix which of the two is struck, only
    // that nobody else is.
    std::vector<int> splashed = TakeHits();
    for (int id : splashed)
        EXPECT_TRUE(id == bot.hashCode().value || id == hero.hashCode().value);
    EXPECT_EQ(std::count(splashed.begin(), splashed.end(), enemy.hashCode().value), 0);
}

// Whether a shot sinks (a missed flask) or is filed back hidden (spit, a fireball), it is destroyed afterwards, so
// none of them piles up over a long game.
// A cleared shot's entity goes and its object waits, hidden, in the run's pool for the next shot of its template.
TEST_F(ProjectileTest, EveryKindOfShotGoesBackToThePoolOnceHiddenOrSunk) {
    // One flight and its expected kind of landing; the flask appears twice because a miss and a
    // hit are cleared in different ways.
    struct Case {
        const char* kind;
        bool miss;
    };
    for (Case c : {Case{"flask", true}, Case{"flask", false}, Case{"spit", false}, Case{"fireball", false}}) {
        GameEntity target = Unit({0, 0, 6}, 1);
        Shoot(c.kind, {0, 0, 0}, target, c.miss);
        Step();
        ASSERT_EQ(Flying().size(), 1u) << c.kind;
        GameEntity shot = Flying().at(0);
        // Kept apart from the entity, which will be dead by the checks. The reference tests false
        // if its object was destroyed, so it can tell a parked copy from a lost one.
        engine::Ref<engine::SceneTransform> object = shot.transform().value;
        StepSeconds(1.1f + 5.1f + 5.1f);  // the flight, the wait where it landed, the sinking
        TakeHits();
        EXPECT_FALSE(shot.alive()) << c.kind << (c.miss ? " missed" : "");
        ASSERT_TRUE(object) << c.kind << (c.miss ? " missed" : "");
        EXPECT_FALSE(object->object().activeInHierarchy()) << c.kind;
        // The second flask has to take the copy the first one left and put it back, so the count
        // stays at 1. Had it been made afresh, two flasks would be waiting.
        EXPECT_EQ(ProjectilePool::Of(world).freeCount(resources_->Template(c.kind)), 1) << c.kind;
    }
}

// A shot that takes a parked copy flies as a fresh one would: shown, where it was fired from, at the scale it was
// made with and out of the unit the last arrow stuck in, and a burst kind with its model back.
TEST_F(ProjectileTest, AShotFromThePoolStartsAsAFreshCopy) {
    float x = 0;
    for (const char* kind : {"arrow", "flask"}) {
        x += 20;  // away from the last kind's target, which the flask's blast would strike too
        GameEntity target = Unit({x, 0, 6}, 1);
        // The target is scaled so that an arrow attached to it and later detached would come out
        // with a changed scale if the pool did not restore it.
        target.transform().value->SetLocalScale(engine::Vec3(2.0f));
        Shoot(kind, {x, 0, 0}, target);
        Step();
        GameEntity first = Flying().at(0);
        // A plain reference is enough here because the copy is parked, not destroyed, when its
        // entity goes.
        engine::SceneTransform& copy = *first.transform().value;
        const engine::Vec3 madeScale = copy.localScale();
        const int hashCode = first.hashCode().value;
        StepSeconds(1.1f);
        TakeHits();
        if (std::string(kind) == "arrow") {
            // An arrow that hits becomes a child of its target. Reuse must undo this, or the new
            // shot would move with the old victim.
            EXPECT_EQ(copy.parent(), target.transform().value.get()) << "the arrow stuck in its target";
        } else {
            EXPECT_FALSE(copy.child(0).object().activeSelf()) << "the flask's model went as it burst";
        }
        StepSeconds(5.1f);
        ASSERT_FALSE(first.alive());

        // Fired from three units to the side, so a copy left at its old place would be noticed.
        Shoot(kind, {x + 3, 0, 0}, target);
        Step();
        ASSERT_EQ(Flying().size(), 1u) << kind;
        GameEntity again = Flying().at(0);
        ASSERT_EQ(again.transform().value.get(), &copy) << kind << ": the parked copy flies again";
        // The entity is new while the hash code is the same as before, so the code follows the
        // reused object and cannot tell one flight from the next.
        EXPECT_NE(again.id(), first.id());
        EXPECT_EQ(again.hashCode().value, hashCode);
        EXPECT_TRUE(copy.object().activeInHierarchy()) << kind;
        EXPECT_NE(copy.parent(), target.transform().value.get()) << kind;
        EXPECT_NEAR(glm::distance(copy.localScale(), madeScale), 0.0f, 1e-5f) << kind;
        // Not an exact match, because the shot may already have flown for a frame when it is first
        // seen.
        EXPECT_LT(glm::distance(copy.position(), engine::Vec3(x + 3, 0, 0)), 0.5f) << kind;
        if (std::string(kind) == "flask") {
            EXPECT_TRUE(copy.child(0).object().activeSelf()) << "the flask's model is back";
        }
        // The reused copy must also complete its flight and hit once, so nothing left from the
        // first landing may end it early or mute it.
        StepSeconds(1.1f);
        EXPECT_EQ(TakeHits(), std::vector<int>{target.hashCode().value}) << kind;
        StepSeconds(5.1f);
    }
}

TEST_F(ProjectileTest, StoppedTimeFreezesFlights) {
    GameEntity enemy = Unit({0, 0, 10}, 0);
    Shoot("fireball", {0, 0, 0}, enemy);
    Step();
    GameEntity ball = Flying().at(0);
    clock.SetTimeScale(0);
    // Three seconds of stopped time is three times the flight, so any use of unscaled time would
    // have landed the ball.
    StepSeconds(3.0f);
    EXPECT_FALSE(ball.isProjectileReachedDistance());
    clock.SetTimeScale(1);
    StepSeconds(1.1f);
    EXPECT_TRUE(ball.isProjectileReachedDistance());
}

TEST_F(ProjectileTest, ARequestForSomethingThatIsNoProjectileBuildsNothing) {
    Write("rock", R"({ "name": "Rock" })");
    // A template without a projectile behaviour gives an empty prototype instead of failing.
    EXPECT_FALSE(ProjectilePrototype(world, &resources_->Template("rock")));
    GameEntity enemy = Unit({0, 0, 10}, 0);
    GameEntity r = Shoot("arrow", {0, 0, 0}, enemy);
    // Puts that empty prototype into an otherwise valid request. The systems must pass over it
    // without building a shot or breaking the frame.
    r.ReplaceOriginalPrefab(engine::Ref<MonoBehAdv>());
    Step();
    EXPECT_TRUE(Flying().empty());
}

}  // namespace
}  // namespace hero_test

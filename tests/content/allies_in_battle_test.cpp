// Every ally the shipped game brings into a battle goes into it: each kind is bought, chosen or summoned the way a
// player gets it, the hero walks at the enemies and fights them, and the ally must travel with it and, when its kind
// fights, land a blow on an enemy. The dragon's leave is played to its end too: it climbs out of sight whole before
// it goes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/common/entity_position.h"
#include "driver/driver.h"
#include "ecs/contexts.h"
#include "engine/ecs/members.h"
#include "engine/particles/particle_effect.h"
#include "engine/scene/scene_object.h"
#include "game/units/animals/animal_views.h"
#include "game/units/model/unit_services.h"
#include "root/driver_test_support.h"

namespace {

using engine::Vec3;

float Flat(Vec3 a, Vec3 b) {
    return std::hypot(a.x - b.x, a.z - b.z);
}

int BlowOf(GameEntity fighter) {
    return fighter.damage().value + (fighter.hasBuffDamage() ? fighter.buffDamage().value : 0);
}

struct AllyKind {
    const char* name;
    // Is this unit one of the kind.
    std::function<bool(GameEntity)> is;
    // Brings the ally in once the battle is on.
    std::function<void(playtest::Driver&)> bringIn = [](playtest::Driver&) {};
    // The camp's first houses bought, so that bots march out from the pad; and the golem works too.
    bool bots = true;
    bool golemWorks = false;
    // Its blow flies as a shot and lands later, away from it.
    bool shoots = false;
    // An animal that helps in another way (or not at all) lands no blow, by its kind's rules.
    bool fights = true;
    // The effect under the ally's own figure that flashes as it strikes, if its kind has one.
    const char* strikeEffect = nullptr;
};

// Whether an ally of the kind shows its strike's effect in this frame: live particles under its figure.
bool StrikeEffectShows(playtest::Driver& driver, const AllyKind& kind) {
    for (GameEntity unit : Members(driver.game()->contexts().game, GameMatcher::Animal)) {
        if (!kind.is(unit) || !unit.hasAnimalView() || !unit.animalView().value)
            continue;
        const engine::SceneTransform* effect = unit.animalView().value->transform().Find(kind.strikeEffect);
        const auto* particles = effect != nullptr ? effect->object().GetBehaviour<engine::ParticleEffect>() : nullptr;
        if (particles != nullptr && effect->object().activeInHierarchy() && particles->particleCount() > 0)
            return true;
    }
    return false;
}

// Hears every hit request the moment it is complete, and credits the kind with the hits on an enemy that one of
// its own raised: a unit of the kind striking in that frame with that damage, or for a shooter a unit of the kind
// whose damage no unit of another kind shares.
class HitLog final : public engine::ecs::GroupObserver {
public:
    HitLog(GameContext& game, const AllyKind& kind)
        : game_(game),
          kind_(kind),
          group_(game.GetGroup(GameMatcher::AllOf({GameMatcher::Hit, GameMatcher::Damage, GameMatcher::HitTargetId}))) {
        group_.AddObserver(this, true, false);
    }
    ~HitLog() { group_.RemoveObserver(this); }
    HitLog(const HitLog&) = delete;
    HitLog& operator=(const HitLog&) = delete;

    void OnGroupEvent(engine::ecs::Group&, engine::ecs::EntityId id, engine::ecs::GroupEvent) override {
        GameEntity hit(game_, id);
        GameEntity target = GetEntityWithHashCode(game_, hit.hitTargetId().value);
        if (target.null() || !target.isEnemy())
            return;
        const int damage = hit.damage().value;
        bool ours = false, theirs = false;
        for (GameEntity unit : Members(game_, GameMatcher::AllOf({GameMatcher::Unit, GameMatcher::Damage}))) {
            if (BlowOf(unit) != damage || !(unit.isAttack() || kind_.shoots))
                continue;
            (kind_.is(unit) ? ours : theirs) = true;
        }
        if (ours && !theirs)
            ++landed;
    }

    int landed = 0;

private:
    GameContext& game_;
    const AllyKind& kind_;
    engine::ecs::Group& group_;
};

// Chooses a shop animal by its tile's name, as the shop's choice leaves the tiles and the chosen number.
void ChooseAnimal(playtest::Driver& driver, const std::string& tile, int number) {
    UiContext& ui = driver.game()->contexts().ui;
    for (UiEntity button : Members(ui, UiMatcher::AnimalBuffButton)) {
        const bool chosen = button.uIDataKey().value == tile;
        button.ReplaceBuffIsChosen(chosen);
        if (chosen) {
            button.ReplaceBuffAvailable(true);
            button.ReplaceBuffIsBlocked(false);
        }
        button.systemTriggerUISaveData(true);
    }
    UiEntity shop = FirstMember(
        ui, UiMatcher::AllOf({UiMatcher::SkinUiVendor, UiMatcher::AnimalUiVendor, UiMatcher::AnimalIndexChosen}));
    ASSERT_FALSE(shop.null());
    shop.ReplaceAnimalIndexChosen(number);
    shop.systemTriggerUISaveData(true);
    driver.Do("wait 1s");
}

bool IsAnimalNamed(GameEntity unit, const std::string& name) {
    return unit.isAnimal() && unit.hasAnimalName() && unit.animalName().value == name;
}

// The dragon comes from the bonus column's advert a few seconds into a battle.
void SummonDragon(playtest::Driver& driver) {
    const std::string face = "/BonusColumn/Dragon/Body/Face";
    std::string error = "the dragon's button never showed";
    bool tapped = false;
    for (int i = 0; i < 60 && !tapped; ++i) {
        for (const std::string& path : driver.TappableButtons())
            if (path.ends_with(face))
                tapped = driver.TapNamed(path, error);
        if (!tapped)
            driver.RunFrames(30);
    }
    ASSERT_TRUE(tapped) << error;
    // The advert plays first; its reward brings the dragon.
    GameContext& game = driver.game()->contexts().game;
    for (int i = 0; i < 60 && MemberCount(game, GameMatcher::Dragon) == 0; ++i)
        driver.RunFrames(30);
    ASSERT_GT(MemberCount(game, GameMatcher::Dragon), 0) << "the advert brought no dragon";
}

// A returning player on the third level's first stage, with a hero of level 5; with `kind.bots` the camp's first
// houses (and with `kind.golemWorks` the golem works) stand bought, their allies take the wait points and the pad
// sends them out.
void IntoBattle(playtest::Driver& driver, const AllyKind& kind) {
    ASSERT_TRUE(driver.Boot());
    driver.Do("wait 2s");
    if (kind.golemWorks)
        for (GameEntity works : Members(driver.game()->contexts().game, GameMatcher::GolemSpawnBuilding)) {
            works.ReplaceBuildPurchased(true);
            works.systemTriggerSaveData(true);
        }
    driver_test::RestartOnRow(driver, {.row = 4, .heroLevel = 5}, kind.bots);
    if (!kind.bots)
        return;
    for (const char* step : {"wait 8s", "steer 0 0 -4 0.5", "wait 1s", "tap AttackPad", "wait 2s"})
        ASSERT_TRUE(driver.Do(step)) << step << ": " << driver.failureText();
}

// The hero walks at the nearest enemy until it is within the hero's reach and fights it standing, again and again,
// for at most `seconds`; each frame the first living ally of the kind is followed. Ends early once `done` holds.
float FollowTheFight(playtest::Driver& driver, const AllyKind& kind, double seconds,
                     const std::function<bool(float travelled)>& done) {
    GameContext& game = driver.game()->contexts().game;
    GameEntity ally;
    Vec3 last{0.0f};
    float travelled = 0;
    for (int frame = 0; frame < static_cast<int>(seconds * 60) && !done(travelled); ++frame) {
        const auto hero = driver.game()->heroPosition();
        std::optional<Vec3> nearest;
        for (GameEntity enemy : Members(game, units::LivingEnemies()))
            if (const Vec3 at = ScenePosition(enemy); hero && (!nearest || Flat(at, *hero) < Flat(*nearest, *hero)))
                nearest = at;
        if (nearest && Flat(*nearest, *hero) > 2.5f) {
            driver.HoldStickTowards(*nearest);
        } else {
            driver.LiftFinger();
            driver.RunFrames(1);
        }
        if (!ally.isAlive()) {
            ally = {};
            for (GameEntity unit : Members(game, GameMatcher::AllOf({GameMatcher::Alive, GameMatcher::Transform})))
                if (kind.is(unit)) {
                    ally = unit;
                    last = ScenePosition(unit);
                    break;
                }
            continue;
        }
        const Vec3 at = ScenePosition(ally);
        travelled += Flat(last, at);
        last = at;
    }
    driver.LiftFinger();
    return travelled;
}

// The shop's animals, by the name the pool gives each (its offer's name and index) and its number in the shop.
AllyKind ShopAnimal(const char* name, int number, bool fights, const char* strikeEffect = nullptr) {
    const std::string poolName = std::string(name) + std::to_string(number);
    const std::string tile = name;
    return {.name = name,
            .is = [poolName](GameEntity unit) { return IsAnimalNamed(unit, poolName); },
            .bringIn = [tile, number](playtest::Driver& driver) { ChooseAnimal(driver, tile, number); },
            .bots = false,
            .fights = fights,
            .strikeEffect = strikeEffect};
}

TEST(AlliesInBattle, EveryAllyKindTravelsIntoTheFightAndLandsABlow) {
    const std::vector<AllyKind> kinds = {
        {.name = "bot warrior", .is = [](GameEntity unit) { return unit.isBot() && unit.isWarrior(); }},
        {.name = "golem", .is = [](GameEntity unit) { return unit.isBot() && unit.isIronGolem(); }, .golemWorks = true},
        {.name = "dragon",
         .is = [](GameEntity unit) { return unit.isDragon(); },
         .bringIn = SummonDragon,
         .shoots = true},
        ShopAnimal("Tiger", 5, true, "Claws"),
        ShopAnimal("Chicken", 1, false),
        ShopAnimal("Rabbit", 2, false),
        ShopAnimal("Sheep", 3, false),
        ShopAnimal("Wolf", 4, false),
        ShopAnimal("Lion", 6, false),
    };
    for (const AllyKind& kind : kinds) {
        SCOPED_TRACE(kind.name);
        playtest::Driver driver(playtest::RunSettings{}, driver_test::BootShippedGame);
        IntoBattle(driver, kind);
        if (HasFatalFailure())
            return;
        HitLog log(driver.game()->contexts().game, kind);
        kind.bringIn(driver);
        if (HasFatalFailure())
            return;
        bool strikeShown = kind.strikeEffect == nullptr;
        const float travelled = FollowTheFight(driver, kind, 40, [&](float sofar) {
            strikeShown = strikeShown || StrikeEffectShows(driver, kind);
            return sofar > 5.0f && (!kind.fights || log.landed > 0) && strikeShown;
        });
        EXPECT_GT(travelled, 5.0f) << "metres the ally travelled in the battle";
        if (kind.fights) {
            EXPECT_GT(log.landed, 0) << "blows the ally landed on an enemy";
        }
        EXPECT_TRUE(strikeShown) << "the ally's " << (kind.strikeEffect ? kind.strikeEffect : "") << " never showed";
        EXPECT_TRUE(driver.ok()) << driver.failureText();
    }
}

// When its stay is over the dragon climbs straight out of sight, 100 metres up in four seconds, and only then goes.
TEST(AlliesInBattle, TheLeavingDragonClimbsOutOfSightWholeAndThenGoes) {
    playtest::Driver driver(playtest::RunSettings{}, driver_test::BootShippedGame);
    const AllyKind kind{.name = "dragon", .is = [](GameEntity unit) { return unit.isDragon(); }};
    IntoBattle(driver, kind);
    if (HasFatalFailure())
        return;
    SummonDragon(driver);
    if (HasFatalFailure())
        return;
    GameContext& game = driver.game()->contexts().game;
    GameEntity dragon = FirstMember(game, GameMatcher::Dragon);
    FollowTheFight(driver, kind, 40, [&](float) { return dragon.isDragonFlyUpwards(); });
    ASSERT_TRUE(dragon.isDragonFlyUpwards()) << "the dragon's stay never ended";
    float height = ScenePosition(dragon).y, top = height, fell = 0;
    int frames = 0;
    for (; frames < 10 * 60 && dragon.hasTransform(); ++frames) {
        const float now = ScenePosition(dragon).y;
        fell = std::max(fell, height - now);
        height = now;
        top = std::max(top, now);
        driver.RunFrames(1);
    }
    EXPECT_GT(top, 99.0f) << "the height the dragon reached";
    EXPECT_LT(fell, 0.01f) << "metres the dragon sank on its way up";
    EXPECT_NEAR(frames / 60.0, 4.0, 0.1) << "seconds from the start of the climb to the dragon's removal";
    EXPECT_TRUE(driver.ok()) << driver.failureText();
}

}  // namespace

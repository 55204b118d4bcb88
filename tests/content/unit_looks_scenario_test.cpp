// What fighters wear and show in the shipped game: a squad's armour and weapon levels on its enemies (the plates and
// weapon pieces of spiders, lanterns, brutes and witches among them), the weapon's first look as they fall, a bot's
// better weapon once its level rises, the aura's mark and a brute's health bar facing the camera, the hero's Blade
// Fury effect, the pig ride's clips, the warden hiding a worn skin, and the marker that leads to the winner flag.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <vector>

#include "core/configs/game_config.h"
#include "driver/campaign/campaign_bot.h"
#include "driver/driver.h"
#include "ecs/contexts.h"
#include "engine/anim/animator.h"
#include "engine/anim/animator_controller.h"
#include "engine/camera/camera.h"
#include "engine/camera/camera_manager.h"
#include "engine/ecs/members.h"
#include "engine/particles/particle_effect.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/hud_clearance.h"
#include "engine/ui/ui_event_system.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_rect.h"
#include "game/levels/camera/game_cameras.h"
#include "game/levels/flag/winner_flag_view.h"
#include "game/player/effects/pig_transport_view.h"
#include "game/player/view/armor_view.h"
#include "game/player/view/player_view.h"
#include "game/player/warden/warden_view.h"
#include "game/units/enemies/enemy_views.h"
#include "game/units/model/unit.h"
#include "game/units/model/weapon.h"
#include "root/driver_test_support.h"

namespace {

using engine::ecs::Matcher;

engine::World& WorldOf(playtest::Driver& driver) {
    return driver.game()->runtime().world();
}

std::vector<Unit*> Units(playtest::Driver& driver) {
    std::vector<Unit*> units;
    WorldOf(driver).FindBehaviours<Unit>(units);
    return units;
}

engine::Color TintOf(engine::render::MeshRenderer& renderer) {
    engine::render::Material* material = renderer.material();
    return material != nullptr ? material->tint() : engine::Color{0, 0, 0, 0};
}

std::vector<ArmorView*> Armour(Unit& unit) {
    std::vector<ArmorView*> pieces;
    for (auto* slot : {&unit.helmet, &unit.body, &unit.pents, &unit.shoes})
        for (auto& piece : *slot)
            if (piece)
                pieces.push_back(piece.get());
    return pieces;
}

// The look of one living warrior or archer: whether its armour shows, the armour's tint and the weapon's tint.
struct Look {
    bool armourShown = false;
    engine::Color armour{};
    engine::Color weapon{};
};

Look LookOf(Unit& unit) {
    Look look;
    const std::vector<ArmorView*> pieces = Armour(unit);
    if (!pieces.empty()) {
        look.armourShown = std::ranges::all_of(pieces, [](ArmorView* p) { return p->object().activeSelf(); });
        look.armour = TintOf(*pieces.front()->meshRenderer);
    }
    if (!unit.weapons.empty() && unit.weapons.front())
        look.weapon = TintOf(*unit.weapons.front()->meshRenderer);
    return look;
}

// The stage's enemies that carry armour and a weapon, each with its levels.
std::vector<std::pair<GameEntity, Unit*>> ArmedEnemies(playtest::Driver& driver) {
    std::vector<std::pair<GameEntity, Unit*>> found;
    for (Unit* unit : Units(driver)) {
        GameEntity e = unit->gameEntity();
        if (e.alive() && e.isEnemy() && e.isAlive() && (e.isWarrior() || e.isArcher()))
            found.emplace_back(e, unit);
    }
    return found;
}

TEST(UnitLooks, EnemiesShowTheirArmourAndWeaponLevels) {
    // The forest's first stage places plain enemies; the volcano's first stage arms and armours them at level 2.
    std::map<int, Look> byLevel;
    for (int row : {1, 24}) {
        SCOPED_TRACE(row);
        playtest::Driver driver(playtest::RunSettings{}, driver_test::BootShippedGame);
        driver_test::StartOnRow(driver, {.row = row});
        driver.RunFrames(10);
        const auto enemies = ArmedEnemies(driver);
        ASSERT_FALSE(enemies.empty());
        for (const auto& [entity, unit] : enemies) {
            ASSERT_FALSE(unit->weapons.empty()) << unit->object().name() << " holds no weapon";
            ASSERT_EQ(Armour(*unit).size(), 8u) << unit->object().name() << " wears no armour";
            // Each enemy fights with the levels its own copy in the stage gives it.
            EXPECT_EQ(entity.armorLevel().value, unit->armorLevel) << unit->object().name();
            EXPECT_EQ(entity.weaponLevel().value, unit->weaponLevel) << unit->object().name();
            const Look look = LookOf(*unit);
            EXPECT_EQ(look.armourShown, entity.armorLevel().value > 0) << unit->object().name();
            const int level = entity.weaponLevel().value;
            if (byLevel.contains(level)) {
                EXPECT_EQ(byLevel[level].weapon, look.weapon) << "one weapon level, one look";
            } else {
                byLevel[level] = look;
            }
        }
    }
    ASSERT_TRUE(byLevel.contains(0) && byLevel.contains(2));
    EXPECT_NE(byLevel[0].weapon, byLevel[2].weapon) << "a squad's weapon level shows on its weapons";
    EXPECT_TRUE(byLevel[2].armourShown);
}

// The foes not built like a person, by kind; -1 for every other unit.
struct OwnShapeFoe {
    enum Kind { kSpider, kGhast, kEnderman, kWitch };
    static int KindOf(Unit& unit) {
        if (dynamic_cast<EnemySpidy*>(&unit) != nullptr)
            return kSpider;
        if (dynamic_cast<EnemyGhast*>(&unit) != nullptr)
            return kGhast;
        if (dynamic_cast<EnemyEnderman*>(&unit) != nullptr)
            return kEnderman;
        return dynamic_cast<EnemyWitch*>(&unit) != nullptr ? kWitch : -1;
    }
    // Boots each stage row in turn and hands every living foe to visit, with its kind (-1 for a person).
    template <class Visit>
    static void ForEachOnRows(std::initializer_list<int> rows, Visit visit) {
        for (int row : rows) {
            SCOPED_TRACE(row);
            playtest::Driver driver(playtest::RunSettings{}, driver_test::BootShippedGame);
            driver_test::StartOnRow(driver, {.row = row});
            driver.RunFrames(10);
            for (Unit* unit : Units(driver)) {
                GameEntity e = unit->gameEntity();
                const int kind = KindOf(*unit);
                if (e.alive() && e.isEnemy() && e.isAlive())
                    visit(*unit, e, kind);
            }
        }
    }
};

TEST(UnitLooks, SpidersLanternsAndBrutesWearPlatesInTheirArmoursMetal) {
    // The jungle's first stage armours its spiders, lanterns and brutes at level 1; the volcano's last at level 3.
    std::map<std::pair<int, int>, engine::Color> tints;  // by kind and armour level
    OwnShapeFoe::ForEachOnRows({13, 27}, [&](Unit& unit, GameEntity e, int kind) {
        if (kind < 0 || kind == OwnShapeFoe::kWitch)
            return;  // people, the witch among them, wear a person's armour
        const std::vector<ArmorView*> pieces = Armour(unit);
        ASSERT_FALSE(pieces.empty()) << unit.object().name() << " wears no plates";
        const Look look = LookOf(unit);
        const int level = e.armorLevel().value;
        EXPECT_EQ(look.armourShown, level > 0) << unit.object().name();
        for (ArmorView* piece : pieces)
            EXPECT_EQ(TintOf(*piece->meshRenderer), look.armour) << unit.object().name() << ": one metal a unit";
        const auto key = std::make_pair(kind, level);
        if (tints.contains(key))
            EXPECT_EQ(tints[key], look.armour) << unit.object().name() << ": one armour level, one metal";
        else
            tints[key] = look.armour;
    });
    for (int kind : {OwnShapeFoe::kSpider, OwnShapeFoe::kGhast, OwnShapeFoe::kEnderman}) {
        SCOPED_TRACE(kind);
        const auto low = tints.find({kind, 1});
        const auto high = tints.find({kind, 3});
        ASSERT_TRUE(low != tints.end() && high != tints.end());
        EXPECT_NE(low->second, high->second) << "levels 1 and 3 wear different metals";
    }
}

TEST(UnitLooks, SpidersLanternsBrutesAndWitchesShowTheirWeaponLevel) {
    // The jungle's first two stages field spiders, lanterns, witches and brutes of weapon level 0; the volcano's
    // last arms every one of them at level 3.
    std::map<std::pair<int, int>, engine::Color> tints;  // by kind and weapon level
    std::map<int, engine::Color> axes;                   // the enemy warriors' axes, by weapon level
    OwnShapeFoe::ForEachOnRows({13, 14, 27}, [&](Unit& unit, GameEntity e, int kind) {
        if (kind < 0) {
            if (dynamic_cast<EnemyWarrior*>(&unit) != nullptr && !unit.weapons.empty())
                axes[e.weaponLevel().value] = TintOf(*unit.weapons.front()->meshRenderer);
            return;
        }
        ASSERT_FALSE(unit.weapons.empty()) << unit.object().name() << " carries no weapon piece";
        const engine::Color look = TintOf(*unit.weapons.front()->meshRenderer);
        for (auto& piece : unit.weapons)
            EXPECT_EQ(TintOf(*piece->meshRenderer), look) << unit.object().name() << ": one metal a unit";
        const auto key = std::make_pair(kind, e.weaponLevel().value);
        if (tints.contains(key))
            EXPECT_EQ(tints[key], look) << unit.object().name() << ": one weapon level, one metal";
        else
            tints[key] = look;
    });
    ASSERT_TRUE(axes.contains(0) && axes.contains(3)) << "the stages field warriors of weapon levels 0 and 3";
    for (int kind : {OwnShapeFoe::kSpider, OwnShapeFoe::kGhast, OwnShapeFoe::kEnderman, OwnShapeFoe::kWitch}) {
        SCOPED_TRACE(kind);
        const auto plain = tints.find({kind, 0});
        const auto best = tints.find({kind, 3});
        ASSERT_TRUE(plain != tints.end() && best != tints.end());
        EXPECT_NE(plain->second, best->second) << "weapon levels 0 and 3 look different";
        // A piece the level never reached keeps its material's white, which is also a level's colour; the same
        // metal as the warriors' axes of that level says the level came through.
        EXPECT_EQ(plain->second, axes[0]) << "level 0 in the axes' metal";
        EXPECT_EQ(best->second, axes[3]) << "level 3 in the axes' metal";
    }
}

// A weapon's look: the tint and the size of each of its pieces.
using WeaponLook = std::vector<std::pair<engine::Color, engine::Vec3>>;

WeaponLook WeaponLookOf(Unit& unit) {
    WeaponLook look;
    for (auto& piece : unit.weapons)
        if (piece && piece->meshRenderer)
            look.emplace_back(TintOf(*piece->meshRenderer), piece->meshRenderer->transform().localScale());
    return look;
}

// The look that the lowest weapon level gives each piece, sizes left as they are where the piece has none.
WeaponLook FirstWeaponLookOf(Unit& unit) {
    WeaponLook look = WeaponLookOf(unit);
    std::size_t at = 0;
    for (auto& piece : unit.weapons) {
        if (!piece || !piece->meshRenderer)
            continue;
        if (piece->hasMesh && !piece->materials.empty()) {
            look[at].first = piece->materials.front();
            if (!piece->sizes.empty())
                look[at].second = engine::Vec3(piece->sizes.front());
        }
        ++at;
    }
    return look;
}

TEST(UnitLooks, AFallingFoesWeaponTakesItsFirstLook) {
    // The volcano's last stage arms every kind of foe at level 3; all fall at once and are watched as they drop.
    // Death writes the weapon level -1, which every weapon shows as its lowest level.
    playtest::Driver driver(playtest::RunSettings{}, driver_test::BootShippedGame);
    driver_test::StartOnRow(driver, {.row = 27});
    driver.RunFrames(10);
    std::vector<std::pair<Unit*, WeaponLook>> fallen;
    std::map<int, int> kinds;  // how many of each shape fell, people as -1
    int changed = 0;
    for (Unit* unit : Units(driver)) {
        GameEntity e = unit->gameEntity();
        if (!e.alive() || !e.isEnemy() || !e.isAlive() || unit->weapons.empty())
            continue;
        ASSERT_EQ(e.weaponLevel().value, 3) << unit->object().name();
        fallen.emplace_back(unit, FirstWeaponLookOf(*unit));
        changed += WeaponLookOf(*unit) != fallen.back().second ? 1 : 0;
        ++kinds[OwnShapeFoe::KindOf(*unit)];
        e.isAlive(false);  // the units' rules let it die
    }
    for (int kind : {-1, int{OwnShapeFoe::kSpider}, int{OwnShapeFoe::kGhast}, int{OwnShapeFoe::kEnderman},
                     int{OwnShapeFoe::kWitch}})
        EXPECT_TRUE(kinds.contains(kind)) << "a foe of kind " << kind << " fell";
    ASSERT_GT(changed, 0) << "a level 3 weapon looks like a level 0 one";
    // Through the death clip and a little after, while the body still lies there.
    for (int frame = 0; frame < 70; ++frame) {
        driver.RunFrames(1);
        for (auto& [unit, look] : fallen) {
            SCOPED_TRACE(unit->object().name());
            ASSERT_EQ(unit->gameEntity().weaponLevel().value, -1) << "a fallen unit's weapon counts for nothing";
            ASSERT_EQ(WeaponLookOf(*unit), look) << "frame " << frame << ": the weapon shows its first look";
        }
    }
}

TEST(UnitLooks, ABotWhoseWeaponLevelRisesCarriesTheBetterWeapon) {
    playtest::Driver driver(playtest::RunSettings{}, driver_test::BootShippedGame);
    driver_test::StartOnRow(driver, {.row = 1});
    playtest::campaign::CampaignBot bot(driver, {});
    Unit* warrior = nullptr;
    for (int i = 0; i < 360 && warrior == nullptr; ++i) {
        bot.PlayFrames(10);
        for (Unit* unit : Units(driver)) {
            GameEntity e = unit->gameEntity();
            if (e.alive() && e.isBot() && e.isWarrior() && e.isAlive())
                warrior = unit;
        }
    }
    ASSERT_NE(warrior, nullptr) << "the bot bought no warrior: " << bot.why();
    GameEntity entity = warrior->gameEntity();
    const Look before = LookOf(*warrior);
    entity.ReplaceWeaponLevel(entity.weaponLevel().value + 1);
    driver.RunFrames(1);
    const Look after = LookOf(*warrior);
    EXPECT_NE(before.weapon, after.weapon) << "the sword takes the next level's look";
    EXPECT_TRUE(warrior->buffImage) << "a warrior carries the aura's mark";
    EXPECT_TRUE(warrior->warriorSlahsParticle) << "a warrior's blow has its slash";
}

// How far apart two turns are, in degrees.
float DegreesBetween(engine::Quat a, engine::Quat b) {
    const engine::Quat off = glm::inverse(a) * b;
    return glm::degrees(2.0f * std::acos(std::min(1.0f, std::abs(off.w))));
}

// Plays the fight frame by frame, for at most `frames` frames or until `enough` says so, and hands `look` each unit
// that `watched` picks and that turned by more than a degree in a frame in which the camera kept still, with the
// camera's turn as that frame is drawn. A camera that turned meanwhile is met in the next frame, so only the units'
// own turns are looked at.
void WatchUnitsTurning(playtest::Driver& driver, playtest::campaign::CampaignBot& bot, const engine::Camera& camera,
                       int frames, const std::function<bool()>& enough, const std::function<bool(Unit&)>& watched,
                       const std::function<void(Unit&, const engine::Quat&)>& look) {
    std::map<Unit*, engine::Quat> headings;
    engine::Quat cameraBefore = camera.transform().rotation();
    for (int frame = 0; frame < frames && !enough(); ++frame) {
        bot.PlayFrames(1);
        const engine::Quat facing = camera.transform().rotation();
        const bool cameraStill = DegreesBetween(cameraBefore, facing) < 0.01f;
        cameraBefore = facing;
        for (Unit* unit : Units(driver)) {
            if (!watched(*unit))
                continue;
            const engine::Quat heading = unit->transform().rotation();
            const auto before = headings.find(unit);
            const bool turned = before != headings.end() && DegreesBetween(before->second, heading) > 1.0f;
            headings[unit] = heading;
            if (turned && cameraStill)
                look(*unit, facing);
        }
    }
}

// How strongly a renderer's own material glows with the aura's buff.
float BuffGlowOf(engine::render::MeshRenderer* renderer) {
    engine::render::Material* material = renderer != nullptr ? renderer->material() : nullptr;
    return material != nullptr ? material->GetFloat(GameConfig::BuffColorIntensity) : 0.0f;
}

TEST(UnitLooks, AWarriorFightingInTheHerosAuraGlowsAndTheOthersDoNot) {
    playtest::Driver driver(playtest::RunSettings{}, driver_test::BootShippedGame);
    driver_test::StartOnRow(driver, {.row = 1});
    playtest::campaign::CampaignBot bot(driver, {});
    auto warriors = [&](bool buffed) {
        std::vector<Unit*> found;
        for (Unit* unit : Units(driver)) {
            GameEntity e = unit->gameEntity();
            if (e.alive() && e.isBot() && e.isWarrior() && e.isAlive() && e.isBuffActive() == buffed)
                found.push_back(unit);
        }
        return found;
    };
    // The glow comes and goes over a quarter of a second, so it is looked at once it has settled: on warriors in the
    // aura, or out of it, all through the third of a second that follows. One that crossed its edge meanwhile is
    // still fading.
    const auto stayed = [](const std::vector<Unit*>& before, const std::vector<Unit*>& now) {
        std::vector<Unit*> both;
        for (Unit* warrior : now)
            if (std::ranges::find(before, warrior) != before.end())
                both.push_back(warrior);
        return both;
    };
    std::vector<Unit*> stayedIn;
    std::vector<Unit*> stayedOut;
    for (int i = 0; i < 600 && (stayedIn.empty() || stayedOut.empty()); ++i) {
        bot.PlayFrames(10);
        if (warriors(true).empty())
            continue;
        const std::vector<Unit*> inBefore = warriors(true);
        const std::vector<Unit*> outBefore = warriors(false);
        driver.RunFrames(20);
        stayedIn = stayed(inBefore, warriors(true));
        stayedOut = stayed(outBefore, warriors(false));
    }
    ASSERT_FALSE(stayedIn.empty()) << "no warrior fought beside the hero: " << bot.why();
    ASSERT_FALSE(stayedOut.empty()) << "no warrior stayed outside the aura meanwhile";
    const engine::Camera* camera = GameCamera(driver.game()->contexts().game);
    ASSERT_NE(camera, nullptr);
    const engine::Vec3 view = camera->transform().rotation() * engine::Vec3(0, 0, 1);
    for (Unit* warrior : stayedIn) {
        EXPECT_GT(BuffGlowOf(warrior->meshRenderer.get()), 0.3f) << "a buffed warrior's body glows";
        ASSERT_FALSE(warrior->weapons.empty());
        EXPECT_GT(BuffGlowOf(warrior->weapons.front()->meshRenderer.get()), 0.3f) << "and its blade";
        // Its mark, a flat plate, shows the camera its face whichever way the warrior turns in the fight.
        ASSERT_TRUE(warrior->buffImage);
        const auto* mark = warrior->buffImage->object().GetBehaviourInChildren<engine::render::MeshRenderer>(true);
        ASSERT_NE(mark, nullptr);
        const engine::Vec3 plate = mark->transform().rotation() * engine::Vec3(0, 0, 1);
        EXPECT_GT(std::abs(glm::dot(plate, view)), 0.97f) << "the aura's mark faces the camera";
    }
    for (Unit* warrior : stayedOut)
        EXPECT_EQ(BuffGlowOf(warrior->meshRenderer.get()), 0.0f) << "a warrior outside the aura stays plain";
    // At the aura's edge the mark shrinks away over a tenth of a second while its warrior fights on, turning back to
    // the camera after each of the warrior's turns until it is gone; then its late turn stops, so a warrior out of
    // the aura costs the frame nothing for it.
    Unit* leaving = stayedIn.front();
    GameEntity hero = Members(driver.game()->contexts().game, GameMatcher::Player).front();
    const float radius = hero.playerBuffRadius().value;
    hero.ReplacePlayerBuffRadius(0.0f);
    driver.RunFrames(2);
    ASSERT_FALSE(leaving->gameEntity().isBuffActive());
    EXPECT_GT(leaving->buffImage->transform().localScale().x, 0.01f) << "the mark is still shrinking";
    EXPECT_TRUE(leaving->buffImage->enabled()) << "a shrinking mark still turns to the camera";
    driver.RunFrames(10);
    EXPECT_EQ(leaving->buffImage->transform().localScale().x, 0.0f);
    EXPECT_FALSE(leaving->buffImage->enabled()) << "a mark that has shrunk away turns no more";
    hero.ReplacePlayerBuffRadius(radius);
    // The path agents turn the warriors after the frame's rules hand out the camera's turn: a mark that showed it as
    // it was given leaned off the camera by the frame's turn, up to 9 degrees, in every frame its warrior turned in
    // the fight. Watched frame by frame, every mark that shows faces the camera as the frame is drawn.
    int turnedBuffed = 0;
    WatchUnitsTurning(
        driver, bot, *camera, 20 * 60, [&] { return turnedBuffed >= 20; },
        [](Unit& warrior) {
            GameEntity e = warrior.gameEntity();
            return e.alive() && e.isBot() && e.isWarrior() && warrior.buffImage;
        },
        [&](Unit& warrior, const engine::Quat& facing) {
            if (warrior.buffImage->transform().localScale().x <= 0.01f)
                return;
            const auto* mark = warrior.buffImage->object().GetBehaviourInChildren<engine::render::MeshRenderer>(true);
            ASSERT_NE(mark, nullptr);
            const bool buffed = warrior.gameEntity().isBuffActive();
            turnedBuffed += buffed ? 1 : 0;
            EXPECT_LT(DegreesBetween(facing, mark->transform().rotation()), 0.5f)
                << (buffed ? "a buffed warrior turned in the fight" : "a warrior left the aura turning");
        });
    EXPECT_GT(turnedBuffed, 0) << "no buffed warrior turned in the fight: " << bot.why();
}

// A brute's health bar hangs on its body, and its path agent turns the body after the frame's rules hand the bar the
// camera's turn: a bar that showed the turn as it was given leaned off the camera by the frame's turn in every frame
// its brute turned. Watched frame by frame through the volcano's last stage, where the brutes come at the hero,
// every bar that shows faces the camera as the frame is drawn.
TEST(UnitLooks, ABrutesHealthBarFacesTheCameraAsItTurns) {
    playtest::Driver driver(playtest::RunSettings{}, driver_test::BootShippedGame);
    driver_test::StartOnRow(driver, {.row = 27, .heroLevel = 8});
    playtest::campaign::CampaignBot bot(driver, {});
    const engine::Camera* camera = GameCamera(driver.game()->contexts().game);
    ASSERT_NE(camera, nullptr);
    int turned = 0;
    WatchUnitsTurning(
        driver, bot, *camera, 40 * 60, [&] { return turned >= 20; },
        [](Unit& brute) {
            GameEntity e = brute.gameEntity();
            return e.alive() && e.isAlive() && OwnShapeFoe::KindOf(brute) == OwnShapeFoe::kEnderman;
        },
        [&](Unit& brute, const engine::Quat& facing) {
            const auto* bar = brute.object().GetBehaviourInChildren<EndermanHPbarView>(true);
            ASSERT_TRUE(bar != nullptr && bar->WardenHPBar);
            const engine::SceneTransform* holder = bar->WardenHPBar->transform().parent();
            ASSERT_NE(holder, nullptr);
            if (!holder->object().activeInHierarchy())
                return;
            ++turned;
            EXPECT_LT(DegreesBetween(facing, holder->rotation()), 0.5f) << brute.object().name() << " turned";
        });
    EXPECT_GT(turned, 0) << "no brute turned in the fight: " << bot.why();
}

struct Hero {
    GameEntity entity;
    PlayerView* view = nullptr;
};

Hero HeroOf(playtest::Driver& driver) {
    GameContext& game = driver.game()->contexts().game;
    Hero hero;
    hero.entity = Members(game, GameMatcher::AllOf({GameMatcher::Player, GameMatcher::PlayerView})).front();
    hero.view = WorldOf(driver).FindBehaviour<PlayerView>();
    return hero;
}

TEST(HeroLooks, BladeFuryFromItsButtonPlaysItsEffect) {
    playtest::Driver driver(playtest::RunSettings{}, driver_test::BootShippedGame);
    driver_test::StartOnRow(driver, {.row = 1});
    playtest::campaign::CampaignBot bot(driver, {});
    auto button = [&] {
        for (const std::string& path : driver.TappableButtons())
            if (path.ends_with("AbilityButton/Face"))
                return path;
        return std::string();
    };
    for (int i = 0; i < 600 && button().empty(); ++i)
        bot.PlayFrames(10);
    const std::string path = button();
    ASSERT_FALSE(path.empty()) << "the ability never charged: " << bot.why();
    const Hero hero = HeroOf(driver);
    ASSERT_TRUE(hero.view->bladeFuryAbilityEffect);
    EXPECT_FALSE(hero.view->bladeFuryAbilityEffect->isPlaying());
    std::string error;
    ASSERT_TRUE(driver.TapNamed(path, error)) << error;
    driver.RunFrames(5);
    ASSERT_TRUE(hero.entity.hasAbilityType() && hero.entity.abilityType().Value == AbilityType::BladeFury);
    EXPECT_TRUE(hero.view->bladeFuryAbilityEffect->isPlaying());
    // The whirl goes on round the warden when the hero takes that form: it must not hang on the body the form hides.
    hero.entity.ReplaceWardenActive(true);
    driver.RunFrames(5);
    EXPECT_TRUE(hero.view->bladeFuryAbilityEffect->object().activeInHierarchy());
    EXPECT_GT(hero.view->bladeFuryAbilityEffect->particleCount(), 0);
}

TEST(HeroLooks, ThePigRideSwitchesTheHerosClipsAndBack) {
    playtest::Driver driver(playtest::RunSettings{}, driver_test::BootShippedGame);
    driver_test::StartOnRow(driver, {.row = 1});
    auto* pig = WorldOf(driver).FindBehaviour<PigTransportView>(true);
    ASSERT_NE(pig, nullptr);
    ASSERT_TRUE(pig->zerirAnimator);
    const std::string walking = pig->zerirAnimator->controller()->name();
    Hero hero = HeroOf(driver);
    hero.entity.ReplaceSpeedEffect(true);
    driver.RunFrames(1);
    const std::string riding = pig->zerirAnimator->controller()->name();
    EXPECT_NE(riding, walking);
    hero.entity.ReplaceSpeedEffect(false);
    driver.RunFrames(1);
    EXPECT_EQ(pig->zerirAnimator->controller()->name(), walking);
}

TEST(HeroLooks, TheWardenHidesAWornSkin) {
    playtest::Driver driver(playtest::RunSettings{}, driver_test::BootShippedGame);
    driver_test::StartOnRow(driver, {.row = 1});
    Hero hero = HeroOf(driver);
    hero.entity.ReplacePlayerSkinNumber(1);
    driver.RunFrames(2);
    ASSERT_FALSE(hero.view->textureHeadParts.empty());
    engine::SceneTransform* anchor = hero.view->textureHeadParts.front().get();
    ASSERT_TRUE(anchor != nullptr && anchor->childCount() > 0) << "skin 1 puts a head on";
    const engine::SceneObject& worn = anchor->child(0).object();
    ASSERT_TRUE(worn.activeInHierarchy());
    hero.entity.ReplaceWardenActive(true);
    driver.RunFrames(1);
    EXPECT_FALSE(worn.activeInHierarchy()) << "the skin does not float over the warden";
    hero.entity.ReplaceWardenActive(false);
    driver.RunFrames(1);
    EXPECT_TRUE(worn.activeInHierarchy());
}

TEST(FlagLooks, TheMarkerShowsWhereTheAvailableFlagIs) {
    playtest::Driver driver(playtest::RunSettings{}, driver_test::BootShippedGame);
    driver_test::StartOnRow(driver, {.row = 1});
    auto* view = WorldOf(driver).FindBehaviour<WinnerFlagView>(true);
    ASSERT_NE(view, nullptr);
    ASSERT_TRUE(view->uiMarkerGO && view->winnerFlagUIPointArrow && view->FlagImage);
    EXPECT_FALSE(view->uiMarkerGO->activeInHierarchy()) << "no marker before the stage is cleared";
    GameEntity flag = view->gameEntity();
    playtest::campaign::CampaignBot bot(driver, {});
    for (int i = 0; i < 1500 && !flag.availableWinnerFlag().value; ++i)
        bot.PlayFrames(10);
    ASSERT_TRUE(flag.availableWinnerFlag().value) << bot.why();
    driver.RunFrames(2);
    engine::SceneObject& marker = *view->uiMarkerGO;
    EXPECT_TRUE(marker.activeInHierarchy());
    auto* rect = marker.GetBehaviour<engine::UiRect>();
    ASSERT_TRUE(rect != nullptr && rect->canvas() != nullptr);
    const engine::Canvas& canvas = *rect->canvas();
    const engine::Vec3 point = flag.winnerFlagUIPointPosition().value;
    const engine::Vec2 placed = canvas.CanvasToScreen(rect->anchoredPosition());
    const engine::Vec2 half = canvas.CanvasToScreen(rect->size() * 0.5f);
    // Whole on the screen and clear of every element of the heads-up display; on the flag's screen point, moved in
    // no further than it takes to keep it whole there, wherever that spot is clear of the display.
    const engine::Vec2 screen = canvas.CanvasToScreen(canvas.canvasSize());
    EXPECT_TRUE(placed.x >= half.x - 1 && placed.x <= screen.x - half.x + 1);
    EXPECT_TRUE(placed.y >= half.y - 1 && placed.y <= screen.y - half.y + 1);
    const std::vector<engine::Rect> hud = engine::HudRects(WorldOf(driver).service<engine::UiEventSystem>());
    ASSERT_FALSE(hud.empty());
    auto box = [&](engine::Vec2 centre) {
        return engine::Rect{centre.x - half.x, centre.y - half.y, half.x * 2, half.y * 2};
    };
    const engine::Vec2 onScreen = glm::clamp(engine::Vec2(point), half, screen - half);
    // It keeps a finger's breadth from each element, and from the prices over the world that show as well.
    const float breadth = canvas.CanvasToScreen({engine::kMarkerClearance, 0}).x;
    auto grown = [breadth](const engine::Rect& r) {
        return engine::Rect{r.x - breadth, r.y - breadth, r.width + 2 * breadth, r.height + 2 * breadth};
    };
    bool spotClear = true;
    for (const engine::Rect& element : hud) {
        EXPECT_FALSE(engine::Overlaps(box(placed), element));
        spotClear = spotClear && !engine::Overlaps(box(onScreen), grown(element));
    }
    for (const engine::Rect& label : engine::ShownWorldLabelRects(WorldOf(driver).service<engine::UiEventSystem>(),
                                                                  WorldOf(driver).service<engine::CameraManager>()))
        spotClear = spotClear && !engine::Overlaps(box(onScreen), grown(label));
    if (spotClear) {
        // Kept whole, it comes in as far as what it draws (its arrow included) reaches past its pivot, and a unit.
        const engine::Rect drawn = engine::DrawnCanvasBounds(*rect);
        const engine::Vec2 pivot = rect->anchoredPosition();
        const engine::Vec2 reach = canvas.CanvasToScreen(
            glm::max(glm::abs(engine::Vec2{drawn.x, drawn.y} - pivot),
                     glm::abs(engine::Vec2{drawn.x + drawn.width, drawn.y + drawn.height} - pivot)));
        const engine::Vec2 within = glm::max(half, reach) + canvas.CanvasToScreen({2, 2});
        EXPECT_LE(std::abs(placed.x - point.x), within.x);
        EXPECT_LE(std::abs(placed.y - point.y), within.y);
    }
}

}  // namespace

// The strikes: from the air, the ground, the bonus column and the warden
#include "driver/tour/tour_scenes.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <iterator>
#include <map>
#include <optional>
#include <vector>

#include "core/common/current_game.h"
#include "core/common/elytra_strike.h"
#include "core/common/entity_position.h"
#include "core/common/game_time.h"
#include "core/common/set_active.h"
#include "core/common/vendor_panel.h"
#include "core/common/warden_form.h"
#include "driver/campaign/campaign_bot.h"
#include "driver/campaign/sight.h"
#include "driver/tour/coin_flight.h"
#include "ecs/contexts.h"
#include "engine/anim/animator.h"
#include "engine/app/runtime.h"
#include "engine/camera/camera.h"
#include "engine/ecs/members.h"
#include "engine/nav/nav_world.h"
#include "engine/nav/navigation.h"
#include "engine/particles/particle_effect.h"
#include "engine/platform/app_events.h"
#include "engine/platform/platform.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/world.h"
#include "engine/time/frame_clock.h"
#include "engine/ui/button.h"
#include "engine/ui/ui_burst.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_text.h"
#include "game/base/bot_spawn/building_rules.h"
#include "game/base/elytra/elytra_views.h"
#include "game/base/launcher/launcher_systems.h"
#include "game/base/launcher/launcher_view.h"
#include "game/levels/flag/winner_flag_view.h"
#include "game/player/effects/pig_transport_view.h"
#include "game/player/projectiles/projectile_views.h"
#include "game/player/warden/warden_dungeon_view.h"
#include "game/player/warden/warden_view.h"
#include "game/units/model/unit.h"
#include "game/units/model/unit_services.h"
#include "meta/scene/tutorial/village_tutorial_views.h"

namespace playtest::tour {

using campaign::Sight;
using engine::ecs::Matcher;

namespace {

// The desert's middle stage, where Blade Fury is fired in a battle of its own.
constexpr int kBladeFuryRow = 5;

// How long after the hero takes the warden's form the giant stands grown on top of its crypt, in frames.
constexpr int kOutOfTheCrypt = 68;

// How long after the giant has gone from the leaving warden's smoke the smoke has thinned round the hero, in
// frames.
constexpr int kSmokeThins = 16;

// How far the ability button's outermost pulsing ring has grown, as a scale of its own, when it stands well out
// round the button, and how bright it still is then.
constexpr float kRingStandsOut = 0.8f;
constexpr float kRingStillBright = 0.5f;

// How near the hero, in metres, a foe stands in view when the charged ability button is pictured.
constexpr float kFoeAhead = 7.0f;

// How long the hero stands by the foes before he fires Blade Fury, in frames.
constexpr int kBeforeFiring = 21;

// How many foes stand plainly in view where the button, charged again, is pictured: either that many near the
// hero, a fight round him, or one near him and that many more farther off, within how many metres of him, a fight
// that fills the view round him. Two near him alone leave open ground about them.
constexpr int kFoesAtTheFight = 3;
constexpr int kFoesFartherOff = 4;
constexpr float kFightInView = 12.0f;

// How far from where the fury was fired, in metres, the hero has gone on to the fight where the button, charged
// again, is pictured: far enough that the two frames show different ground.
constexpr float kAwayFromFury = 8.0f;

// How long the bot plays on after the fury for the button to charge again at a fight of its own, in seconds: the
// fury's five and the reload's ten end only as the stage's next squad falls, so the picture comes at the battle
// of the stage after, with time to win this one and walk out to that. The fights there differ with the screen's
// shape as every battle does, and where none of them gathers the foes in view round the hero, the button hides as
// that stage is won and the picture waits for the fights of the stage after it.
constexpr double kChargedAgainSeconds = 420.0;

// How long after a blow on the warden its sparks have flown out round it, in frames.
constexpr int kSparksFlownOut = 7;

// How far short of the nearest enemy the hero stops to look at the column's free TNT, and to wait for its offer
// after, in metres: near enough that the enemies come at him, so the free TNT is pictured in a fight it would end,
// not on bare ground.
constexpr float kSquadStandOff = 4.5f;

// Where the hero waits off the crypt's pad, from its middle, while the squad nearest the camp falls: clear of the
// pad, so its count-down stops, and of the crypt's door.
const engine::Vec3 kBesideTheCryptPad{3.0f, 0.0f, -1.0f};

// The tundra's stage where the TNT's offer is pictured: its second, whose first squad (two lantern beasts among
// the guards) stands round the hero on the open stone, rather than a few guards strung along a lane of snow.
constexpr int kTntOfferRow = 21;

// The stage where the crypt's TNT is thrown: the fungal grove's last, so that its blast goes up among the grove's
// mushrooms and cages rather than on the volcano's stone, where the column's own TNT is pictured.
constexpr int kCryptTntRow = 19;

// How long the hero waits off the crypt's pad for the squad nearest the camp to fall, in seconds.
constexpr double kSquadFallsSeconds = 45.0;

// How many foes stand on the post the crypt's TNT would strike, within how many metres of it, before the hero steps
// back on to throw it: a squad still waiting there, well inside the blast, not one that has gone to meet the bots.
constexpr int kFoesOnThePost = 3;
constexpr float kOnThePost = 4.0f;

// How long the hero waits off the pad, after the squad nearest the camp has fallen, for the squad the throw would
// strike to stand on its post, in seconds.
constexpr double kSquadOnItsPostSeconds = 45.0;

// Whether the warden's model shows while its hit flicker is lit.
bool WardenFlickerLit(Driver& driver) {
    const auto* warden = driver.game()->runtime().world().FindBehaviour<WardenView>(true);
    return warden != nullptr && warden->model && HitFlashLit(*warden->model);
}

// The warden the hero has become, by its model.
PictureSubject WardenSubject(Driver& driver) {
    const auto* warden = driver.game()->runtime().world().FindBehaviour<WardenView>(true);
    return {.what = "the warden", .object = warden != nullptr ? warden->model.get() : nullptr};
}

// A flat step on the ground as the picture's camera sees it: `back` metres towards the camera (less than naught
// for away from it) and `right` metres to the camera's right. Naught when there is no camera to go by.
engine::Vec3 CameraStep(Driver& driver, float back, float right) {
    const engine::Camera* camera = PictureCamera(driver.game()->runtime().world());
    if (camera == nullptr)
        return engine::Vec3{0};
    engine::Vec3 towards = -camera->transform().forward();
    engine::Vec3 side = camera->transform().right();
    towards.y = 0;
    side.y = 0;
    if (glm::length(towards) < 0.1f || glm::length(side) < 0.1f)
        return engine::Vec3{0};
    return glm::normalize(towards) * back + glm::normalize(side) * right;
}

// Where the hero stands for the picture of the launcher's reload time: this many metres past its zone towards the
// camera, and to the camera's right this share of the way to just past the zone's side; out of the zone, which
// would throw, and clear of the launcher, which he would hide.
constexpr float kLauncherStandBack = 3.0f;
constexpr float kLauncherStandRight = 0.8f;

// A spot on the ground off the launcher's near corner on the camera's right, from where the launcher and what it
// shows over it stand above the hero in the view. Nothing when the camp has no launcher.
std::optional<engine::Vec3> InFrontOfLauncher(Driver& driver) {
    GameEntity launcher = FirstMember(driver.game()->contexts().game, GameMatcher::Launcher);
    if (launcher.null() || !launcher.hasBounds())
        return std::nullopt;
    const engine::Bounds zone = launcher.bounds().value;
    const float reach = std::max(zone.extents.x, zone.extents.z);
    return zone.center + CameraStep(driver, reach + kLauncherStandBack, kLauncherStandRight * (reach + 0.6f));
}

// How many frames of the glider over its mark its picture waits for the enemies it strikes to fill the lower part
// of the view too; after that the glider over its mark is pictured as it is.
constexpr int kFullFieldFrames = 8 * kFramesPerSecond;

// The share of the view's height, from its bottom, that counts as its lower part.
constexpr float kLowerPart = 0.4f;

// How many figures of this kind show in the lower part of the view, inside it from side to side.
int LowInView(Driver& driver, const engine::ecs::Matcher& which) {
    const engine::Camera* camera = PictureCamera(driver.game()->runtime().world());
    if (camera == nullptr)
        return 0;
    const engine::Vec2 size = driver.runtime()->screenSize();
    int count = 0;
    for (GameEntity figure : Members(driver.game()->contexts().game, which)) {
        const PictureSubject model = EntitySubject(figure, "a figure");
        if (model.object == nullptr || !InSight(driver, model))
            continue;
        // The screen counts up from its bottom edge.
        const auto rect = ScreenRectOf(*model.object, *camera);
        const float middle = rect ? rect->y + rect->height * 0.5f : size.y;
        if (rect && rect->x > size.x * 0.05f && rect->x + rect->width < size.x * 0.95f && middle > size.y * 0.08f &&
            middle < size.y * kLowerPart)
            ++count;
    }
    return count;
}

// Where the glider flies on over a squad, the enemies it has passed fill the field under it instead of bare ground.
int EnemiesLowInView(Driver& driver) {
    return LowInView(driver, units::LivingEnemies());
}

// How many living enemies within `reach` of the hero on the ground stand in clear sight: the foes a fight round
// him plainly shows.
int FoesInClearSight(Driver& driver, float reach) {
    const auto hero = driver.game()->heroPosition();
    if (!hero)
        return 0;
    int count = 0;
    for (GameEntity enemy : Members(driver.game()->contexts().game, units::LivingEnemies()))
        if (enemy.hasPosition() && Flat(enemy.position().value, *hero) < reach &&
            InClearSight(driver, EntitySubject(enemy, "an enemy")))
            ++count;
    return count;
}

// How high over its field, and how near its middle, the glider coming home is caught: low over the runway, still
// clear of the spot it settles on.
constexpr float kLandingHeight = 3.5f;
constexpr float kOverItsField = 1.5f;

// The glider the hero flies.
const engine::SceneObject* Glider(Driver& driver) {
    const auto* glider = driver.game()->runtime().world().FindBehaviour<ElytraPlayerView>(true);
    return glider != nullptr ? &glider->object() : nullptr;
}

// Where the launcher's next throw lands, by its own choice among the squads still living. Nothing when none lives
// or the camp has no base to measure from.
std::optional<engine::Vec3> NextLauncherTarget(GameContext& game) {
    GameEntity base = FirstMember(game, GameMatcher::AllOf({GameMatcher::Base, GameMatcher::Transform}));
    if (base.null())
        return std::nullopt;
    return LauncherTargetNow(game, ScenePosition(base));
}

// One frame of going up to the squad the launcher's next throw goes for, by the walkable way, stopping short of it
// so that it comes at the hero; should it fall first, on to the squad the throw goes for then. True once he
// stands there (or no squad is left to go for).
bool UpToLauncherTarget(Driver& driver) {
    const auto target = NextLauncherTarget(driver.game()->contexts().game);
    const auto hero = driver.game()->heroPosition();
    if (target && hero && Flat(*hero, *target) > kSquadStandOff) {
        driver.HoldStickTowards(NextCorner(driver, *hero, *target));
        return false;
    }
    driver.LiftFinger();
    return true;
}

// How many living enemies stand within `reach` of where the launcher's next throw lands: the foes its blast would
// fall among, not the post a squad has left to fight the bots.
int FoesWhereTntLands(Driver& driver, float reach) {
    const auto target = NextLauncherTarget(driver.game()->contexts().game);
    if (!target)
        return 0;
    return static_cast<int>(
        ObjectsNear(driver, units::LivingEnemies().AllOf({GameMatcher::Transform}), *target, reach).size());
}

// The share of its flight behind the block when it is pictured leaving the catapult: clear of the arm, rising, with
// the zone and the hero who threw it still in the view.
constexpr float kTntWayGone = 0.06f;

// The share of its flight still ahead of the block when it is pictured coming down: over the fight, just short of
// the foes it bursts on, so that the strike reads as under way before its blast hides the field.
constexpr float kTntWayLeft = 0.3f;

// How long after the block lands its blast has spread over the enemies round it, in frames.
constexpr int kBlastSpread = 8;

// The same for the zone's throw, which is waited for in the tour's five-frame steps: a whole number of them, so
// that the play after the picture keeps the steps it had before.
constexpr int kZoneBlastSpread = 10;

// Whether the launcher's block has landed and burst.
bool TntLanded(GameContext& game) {
    for (GameEntity launcher : Members(game, GameMatcher::Launcher))
        if (launcher.isNuclearExplosion())
            return true;
    return false;
}

// The blast of the launcher's block, by its effect.
PictureSubject TntBlastSubject(Driver& driver) {
    const auto* launcher = driver.game()->runtime().world().FindBehaviour<LauncherView>(true);
    const engine::SceneTransform* blast =
        launcher != nullptr && launcher->tNTView ? launcher->tNTView->transform().Find("Blast") : nullptr;
    return {.what = "the TNT's blast", .object = blast != nullptr ? &blast->object() : nullptr};
}

// How long after a fireball bursts its blast has spread over the enemies it lands among, and how long after that
// it is still a blaze rather than a few fading sparks, in frames.
constexpr int kFireballBlastSpread = 8;
constexpr int kFireballBlastBlazes = 12;

// How long the dragon's picture waits for a blast among the foes, in frames from its first look; after that any
// blast in sight does.
constexpr int kBlastClearFrames = 10 * kFramesPerSecond;

// A blast that reads as striking the foes: more of them round it than of the hero's bots, in a melee where the two
// are mixed.
bool AmongFoes(Driver& driver, engine::Vec3 at) {
    constexpr float kBlastReach = 1.8f;
    const std::size_t foes = ObjectsNear(driver, units::LivingEnemies(), at, kBlastReach).size();
    // The dragon is one of the hero's units itself, and is always near its own blasts.
    const std::size_t bots =
        ObjectsNear(driver, GameMatcher::AllOf({GameMatcher::Bot, GameMatcher::Alive}).NoneOf({GameMatcher::Dragon}),
                    at, kBlastReach)
            .size();
    return foes > bots;
}

// The blast of one of the dragon's fireballs that has spread this long, in sight and, with `strict`, among the
// foes rather than the hero's bots: nothing when none has. `ages` counts the looks at each blast since it burst,
// one a step of the wait (a frame, now and then two); a fireball gone from the world is dropped from it.
const engine::SceneObject* FireballBlast(Driver& driver, std::map<const Fireball*, int>& ages, bool strict) {
    std::vector<Fireball*> balls;
    driver.game()->runtime().world().FindBehaviours(balls);
    std::erase_if(ages, [&](const auto& entry) { return std::ranges::find(balls, entry.first) == balls.end(); });
    const engine::SceneObject* found = nullptr;
    for (const Fireball* ball : balls) {
        if (!ball->vfxBlowup || !ball->vfxBlowup->isPlaying() || (ball->model && ball->model->activeInHierarchy())) {
            ages.erase(ball);
            continue;
        }
        const PictureSubject blast{.what = "a fireball's blast", .object = &ball->vfxBlowup->object()};
        const int age = ++ages[ball];
        if (age >= kFireballBlastSpread && age <= kFireballBlastSpread + kFireballBlastBlazes && found == nullptr &&
            InSight(driver, blast) && (!strict || AmongFoes(driver, ball->vfxBlowup->transform().position())))
            found = blast.object;
    }
    return found;
}

}  // namespace

// The last stage of the last level again: before the battle the hero stands in the launcher's zone, whose TNT
// flies at the squads, and in the airport's, whose glider takes off over them, and waits for the airport to
// reload; in the battle the magic sword of the bonus column strikes, and the warden from the crypt fights in the
// thick of the enemies until the form ends.
void Tour::StrikeZonesAndWarden() {
    auto driver = NewDriver();
    if (!StartFrom(*driver, {.row = kLargestBattleRow, .heroLevel = 10, .silver = 400})) {
        Miss("strike_zone_tnt", "the save did not start");
        return Finish(*driver, "strike zones and warden");
    }
    GameContext& game = driver->game()->contexts().game;
    campaign::CampaignBot bot(*driver, kTourBot);
    // The hero stops in the zone, as a player does: a zone counts only a hero standing in it.
    auto standIn = [&](const Matcher& zone, const std::string& shot, engine::Vec3 offMiddle = engine::Vec3{0}) {
        const auto found = Members(game, zone);
        if (found.empty() || !found.front().hasBounds())
            return Miss(shot, "the camp has no such zone");
        if (!Walk(*driver, found.front().bounds().value.center + offMiddle, 0.4f, 30))
            return Miss(shot, "the hero did not reach the zone");
        return true;
    };
    bot.PlayFrames(5 * kFramesPerSecond);
    // The magic blade is the armoury's third band. The hero first buys the armoury and its first upgrade, as a
    // player of the last level has, so the bot's pay before the battle reaches that band; left to the bot alone,
    // the coins go first to the bot house beside the start.
    BuyArmouryUpgrade(*driver);
    // In the launcher's zone the hero steps to its front corner on the camera's left, clear of the catapult that
    // stands in its middle.
    const engine::Vec3 front = CameraStep(*driver, 0.8f, -1.0f);
    if (standIn(GameMatcher::Launcher, "strike_zone_tnt", front)) {
        // Standing in the zone throws the block at the squad nearest the camp, which still waits on its ground
        // before the battle. The picture is of the throw, not of the burst that the crypt's strike shows: the
        // hero still in the zone beside the catapult, its arm up, and the block just off it, rising on its way
        // out to the squad.
        if (!WaitUntil(
                *driver, [&] { return MemberCount(game, GameMatcher::LauncherActive) > 0; }, 5))
            Miss("strike_zone_tnt", "standing in the zone threw no TNT");
        else {
            PictureThrownTnt(*driver, "strike_zone_tnt", "the TNT thrown from the zone");
            if (!WaitUntil(
                    *driver, [&] { return TntLanded(game); }, 6))
                Miss("strike_zone_tnt", "the zone's TNT never landed");
            else
                driver->RunFrames(kZoneBlastSpread);
        }
    }
    WaitUntil(
        *driver, [&] { return MemberCount(game, GameMatcher::LauncherActive) == 0; }, 15);
    if (standIn(GameMatcher::ElytraAirport, "strike_zone_glider") && WaitUntil(
                                                                         *driver, [&] { return Flying(game); }, 5)) {
        // The player pushes the target cross out ahead towards the squads while the glider comes round: the picture
        // is of the glider with its cross clear of it on the field, not of the glider over the cross.
        const PictureSubject glider{.what = "the glider", .object = Glider(*driver)};
        const auto crossClear = [&] {
            const auto crosses = Members(game, GameMatcher::ElytraTargetCross);
            const engine::SceneTransform* cross = crosses.empty() ? nullptr : TransformOf(crosses.front());
            const engine::Camera* camera = PictureCamera(driver->game()->runtime().world());
            // The cross clear of the field's pillars, which would stand on the mark.
            if (cross == nullptr || camera == nullptr || glider.object == nullptr || !InSight(*driver, glider) ||
                !ClearOfHud(*driver, {glider}) ||
                !InClearSight(*driver, {.what = "the target cross", .object = &cross->object()}))
                return false;
            const auto a = ScreenRectOf(cross->object(), *camera), b = ScreenRectOf(*glider.object, *camera);
            // The glider well inside the view, not just coming in at its edge.
            const float height = driver->runtime()->screenSize().y, middle = b ? b->y + b->height * 0.5f : 0;
            return a && b && middle > height * 0.3f && middle < height * 0.7f &&
                   (a->x > b->x + b->width || b->x > a->x + a->width || a->y > b->y + b->height ||
                    b->y > a->y + a->height);
        };
        driver->RunFrames(kFramesPerSecond);
        // Best with the squads it flies at under the glider as well as ahead of it; a while, then as it comes.
        const auto fullField = [&](int i) { return i > 3 * kFramesPerSecond || EnemiesLowInView(*driver) >= 2; };
        for (int i = 0; i < 6 * kFramesPerSecond && !(i > kFramesPerSecond / 2 && fullField(i) && crossClear()); ++i) {
            const auto crosses = Members(game, GameMatcher::ElytraTargetCross);
            const Sight sight = See(*driver);
            if (crosses.empty() || sight.enemies.empty())
                break;
            const engine::Vec3 from = ScenePosition(crosses.front());
            engine::Vec3 to = sight.enemies.front();
            for (engine::Vec3 enemy : sight.enemies)
                if (Flat(enemy, from) < Flat(to, from))
                    to = enemy;
            to.y = from.y;
            driver->HoldStickAlong(from, to);
        }
        driver->LiftFinger();
        if (crossClear())
            TakeInSight(*driver, "strike_zone_glider", glider);
        else
            Miss("strike_zone_glider", "the target cross never stood clear of the glider");
    }
    WaitUntil(
        *driver, [&] { return !Flying(game); }, 60);
    auto reloaded = [&] {
        for (GameEntity airport : Members(game, GameMatcher::ElytraAirport))
            if (airport.hasTimerReady() && airport.timerReady().value == 0)
                return true;
        return false;
    };
    if (!WaitUntil(*driver, reloaded, 120))
        Miss("strike_zone_glider", "the airport did not reload");
    if (!IntoBattle(*driver, bot, 600)) {
        Miss("hero_magic_sword", "the bot started no battle: " + bot.why());
        return Finish(*driver, "strike zones and warden");
    }
    int magicFrames = 0;
    BonusStrike(
        *driver, "Sword", "hero_magic_sword",
        [&] {
            for (GameEntity hero : Members(game, GameMatcher::Player))
                if (hero.hasMeleWeaponBuffActive() && hero.meleWeaponBuffActive().value)
                    return true;
            return false;
        },
        2,
        [&] {
            // A few seconds into the buff, at a moment when the hero stands free of his own bots with the magic
            // blade in sight, rather than in the heap of the fight where the blade shows and the hero does not.
            // Best with his own squad about him in the lower part of the view, which is else bare floor; after a
            // while, without it.
            ++magicFrames;
            const auto squadBehind = [&] {
                return magicFrames > 6 * kFramesPerSecond ||
                       LowInView(*driver, GameMatcher::AllOf({GameMatcher::Bot, GameMatcher::Alive})) >= 3;
            };
            return magicFrames > 3 * kFramesPerSecond && InClearSight(*driver, HeroSubject(*driver)) &&
                   InSight(*driver, BuffBladeSubject(*driver, 2, "the sword bonus's magic blade")) && squadBehind();
        },
        [&] { CloseIn(*driver, 2.0f); }, 12);
    // Framed on the hero, whose swing shows the blade at its length; the blade must be the magic band's.
    if (const PictureSubject magic = BuffBladeSubject(*driver, 2, "the sword bonus's magic blade");
        magic.object == nullptr || !magic.object->activeInHierarchy())
        Miss("hero_magic_sword", "the hero held no magic blade: the weapon level is below its band");
    WardenForm(*driver, false);
    bool leaving = false;
    bool flashed = false;
    // Whether one of the warden's effects is playing.
    const auto playing = [&](const char* path) {
        const engine::SceneObject* found = Find(*driver, path);
        const auto* effect = found != nullptr ? found->GetBehaviour<engine::ParticleEffect>() : nullptr;
        return effect != nullptr && effect->isPlaying();
    };
    // Whether the giant's model is drawn; nothing while there is no giant to ask.
    const auto giantDrawn = [&]() -> std::optional<bool> {
        const auto* warden = driver->game()->runtime().world().FindBehaviour<WardenView>(true);
        if (warden == nullptr || !warden->model)
            return std::nullopt;
        return warden->model->activeInHierarchy();
    };
    // The giant leaves by its despawn clip, bursts into crystals as it shrinks, and a puff of smoke takes it; the
    // shrinking giant alone looks like the same giant a little smaller.
    const auto bursting = [&] { return playing("Warden/SpawnBurst"); };
    // The shrunken giant still drawn in the puff of smoke that takes it, which hides all but a speck of it.
    const auto goingInSmoke = [&] { return playing("Warden/DespawnSmoke") && giantDrawn() == true; };
    // The giant gone and the hero back in its place, its smoke still round him: the picture is of him showing
    // through that smoke as it thins, which tells the form is ending.
    const auto backOutOfTheSmoke = [&] { return giantDrawn() == false; };
    const auto heroInTheSmoke = [&] {
        return playing("Warden/DespawnSmoke") && backOutOfTheSmoke() && InClearSight(*driver, HeroSubject(*driver));
    };
    // The blow is best caught while the giant stands out of the enemies round it; a giant that never does is
    // pictured at its next blow once this long has gone by.
    constexpr int kStandOutFrames = 30 * kFramesPerSecond;
    for (int i = 0; i < 120 * kFramesPerSecond && InWardenForm(game); ++i) {
        if (!leaving && MemberCount(game, GameMatcher::StartTransformToPlayer) > 0 && bursting()) {
            leaving = true;
            driver->LiftFinger();
            if (WaitUntil(*driver, goingInSmoke, 3) && WaitUntil(*driver, backOutOfTheSmoke, 2)) {
                driver->RunFrames(kSmokeThins);
                if (WaitUntil(*driver, heroInTheSmoke, 1))
                    TakeInSight(*driver, "warden_leaving", HeroSubject(*driver));
                else
                    Miss("warden_leaving", "the hero did not show in the leaving giant's smoke");
            } else {
                Miss("warden_leaving", "no smoke came round the leaving giant");
            }
        }
        // A blow on the giant, caught while its flicker is lit and its sparks have flown out from it: on the
        // frame of the blow they are a speck at its back.
        if (!flashed && MemberCount(game, GameMatcher::StartTransformToPlayer) == 0 && WardenFlickerLit(*driver) &&
            (i >= kStandOutFrames || StandsOut(*driver, WardenSubject(*driver), 5))) {
            flashed = true;
            // The finger comes off the stick for the picture, so the joystick is not drawn over the giant.
            driver->LiftFinger();
            driver->RunFrames(kSparksFlownOut);
            for (int lit = 0; lit < 10 && !WardenFlickerLit(*driver); ++lit)
                driver->RunFrames(1);
            const auto* warden = driver->game()->runtime().world().FindBehaviour<WardenView>(true);
            TakeInSight(*driver, "warden_hit_flash", {.what = "the flashing warden", .object = warden->model.get()});
        }
        CloseIn(*driver, 2.5f);
    }
    driver->LiftFinger();
    if (!flashed)
        Miss("warden_hit_flash", "no blow landed on the warden");
    if (InWardenForm(game))
        Miss("warden_leaving", "the warden's form did not end");
    else if (!leaving)
        Miss("warden_leaving", "the warden left without its burst of crystals");
    Finish(*driver, "strike zones and warden");
}

// The last stage of the fungal grove: in the battle the warden's crypt rises and the hero steps onto its pad, with
// the bonus column's TNT offered beside it. He keeps the TNT until the squad nearest the camp has fallen; then,
// while the pad counts down, he throws it instead, which stops the count-down; once the TNT has landed the pad
// counts down again.
void Tour::CryptAndTnt() {
    auto driver = NewDriver();
    campaign::CampaignBot bot(*driver, kTourBot);
    if (!StartFrom(*driver, {.row = kCryptTntRow, .heroLevel = 10, .silver = 400})) {
        Miss("warden_crypt_tnt", "the save did not start");
        return Finish(*driver, "crypt and tnt");
    }
    if (!IntoBattle(*driver, bot, 600)) {
        Miss("warden_crypt_tnt", "the bot started no battle: " + bot.why());
        return Finish(*driver, "crypt and tnt");
    }
    GameContext& game = driver->game()->contexts().game;
    auto onPad = [&] {
        for (GameEntity e : Members(game, GameMatcher::WardenDungeonButton))
            if (e.hasWardenDungeonPlayerInside() && e.wardenDungeonPlayerInside().value)
                return true;
        return false;
    };
    const std::optional<engine::Vec3> pad = OntoCryptPad(*driver, "warden_crypt_tnt");
    if (!pad || !WaitUntil(*driver, onPad, 3)) {
        Miss("warden_crypt_tnt", "the hero did not stand on the crypt's pad");
        return Finish(*driver, "crypt and tnt");
    }
    // The choice the player has there: the crypt's pad filling under the hero, and the TNT waiting in the bonus
    // column beside it. The player takes the TNT: the camera leaves the crypt to follow the block down onto the
    // squads, and its blast is pictured.
    const std::string tnt = "PlayerBonusCanvas/BonusColumn/Explosives/Body/Face";
    if (!WaitUntil(
            *driver, [&] { return Tappable(*driver, tnt); }, 60)) {
        Miss("warden_crypt_tnt", "the bonus column offered no TNT by the crypt");
        return Finish(*driver, "crypt and tnt");
    }
    // Pictured as the player weighs them: the crypt counting down under the hero, its TNT offered beside it. The
    // count-down shows as the circle filling round the hero, so the picture waits until it is well along.
    const auto* crypt = driver->game()->runtime().world().FindBehaviour<WardenDungeonView>(true);
    WaitUntil(
        *driver,
        [&] { return crypt != nullptr && crypt->circleTimerImage && crypt->circleTimerImage->fillAmount() >= 0.4f; },
        5);
    // The picture is of both: without the TNT's offer in it, it would be only the crypt.
    const PictureSubject offer{.what = "the TNT's offer", .object = Find(*driver, tnt)};
    Settle(*driver);
    if (!InSight(*driver, offer))
        Miss("warden_crypt_tnt", "the TNT's offer was not in the picture beside the crypt");
    else
        ShotWithFingerDown(
            *driver, "warden_crypt_tnt",
            NearestSubject(*driver, GameMatcher::AllOf({GameMatcher::WardenDungeonButton, GameMatcher::Transform}),
                           1e9f, "the warden's crypt"));
    // The player keeps the TNT for the next squad: he steps off the pad before it has counted down, lets the bots
    // beat the squad nearest the camp, and once it has fallen and the squad the throw goes for stands on its post,
    // steps back on to throw the TNT. The block comes down on that squad as the bots march on it, rather than into
    // the bots' crowd at the front or on the squad further out that the TNT strikes after the warden's fight.
    const auto squadsLeft = [&] {
        return MemberCount(game, GameMatcher::AllOf({GameMatcher::EnemyUnitArea, GameMatcher::SquadAlive}));
    };
    const auto squads = squadsLeft();
    Walk(*driver, *pad + kBesideTheCryptPad, 0.4f, 10);
    WaitUntil(
        *driver, [&] { return squadsLeft() < squads; }, kSquadFallsSeconds);
    // The squad the throw goes for next may have left its post for the bots' fight, and the block would come down
    // on the ground it left: he waits for the throw to go for a squad still standing there.
    if (!WaitUntil(
            *driver, [&] { return FoesWhereTntLands(*driver, kOnThePost) >= kFoesOnThePost; }, kSquadOnItsPostSeconds))
        Miss("warden_crypt_tnt_blast", "no squad stood on the post the crypt's TNT goes for");
    Walk(*driver, *pad, 0.4f, 10);
    if (!WaitUntil(
            *driver,
            [&] {
                return onPad() && crypt != nullptr && crypt->circleTimerImage &&
                       crypt->circleTimerImage->fillAmount() > 0.0f && Tappable(*driver, tnt);
            },
            10)) {
        Miss("warden_crypt_tnt_blast", "the crypt's pad did not count down again with the TNT offered");
        return Finish(*driver, "crypt and tnt");
    }
    GroundStrike(*driver, "warden_crypt_tnt_blast");
    Finish(*driver, "crypt and tnt");
}

// The last level's camp, where both strikes stand ready for free. The player throws the free TNT; while the
// launcher cools down the bonus column offers the TNT again for an advert, and the player takes it. With the
// glider's turn still to come, the column waits out its recharge before it tries the glider. The offer itself is
// pictured on a stage of its own (TntOfferAhead).
void Tour::StrikeRecharge() {
    auto driver = NewDriver();
    const std::string scene = "strike recharge";
    if (!StartFrom(*driver, {.row = kLargestBattleRow, .heroLevel = 10, .silver = 400})) {
        Miss("strike_tnt_free", "the save did not start");
        return Finish(*driver, scene);
    }
    GameContext& game = driver->game()->contexts().game;
    GameEntity group = game.tNTAndElitraRewardGroupEntity();
    const std::string tnt = "PlayerBonusCanvas/BonusColumn/Explosives/Body/Face";
    // The hero walks up towards the squads waiting beyond the camp, stopping short of them, so that the TNT
    // comes down over the fight round him.
    std::optional<engine::Vec3> squad;
    if (const Sight sight = See(*driver); sight.hero)
        for (engine::Vec3 enemy : sight.enemies)
            if (!squad || Flat(enemy, *sight.hero) < Flat(*squad, *sight.hero))
                squad = enemy;
    const auto upTo = [&](float standOff) {
        const auto hero = driver->game()->heroPosition();
        if (squad && hero && Flat(*hero, *squad) > standOff) {
            driver->HoldStickTowards(*squad);
            return false;
        }
        driver->LiftFinger();
        return true;
    };
    // With the launcher ready the column's TNT is free, and its button says so. The hero goes up to the squads and
    // stops short of them, the tap throws the TNT with no advert, and the free strike is pictured on its way down
    // into the fight round him. The launcher's own frame in the camp is kept for its reload time.
    const std::string freeBadge = "PlayerBonusCanvas/BonusColumn/Explosives/Body/FreeBadge";
    WaitUntil(
        *driver, [&] { return upTo(kSquadStandOff); }, 30);
    driver->LiftFinger();
    driver->RunFrames(kFramesPerSecond / 2);
    if (!WaitUntil(
            *driver, [&] { return Tappable(*driver, tnt) && Shown(*driver, freeBadge); }, 30)) {
        Miss("strike_tnt_free", "the column's TNT was never shown as free with the launcher ready");
        return Finish(*driver, scene);
    }
    Tap(*driver, tnt, "strike_tnt_free");
    if (!WaitUntil(
            *driver, [&] { return MemberCount(game, GameMatcher::LauncherActive) > 0; }, 3) ||
        Shown(*driver, "FakeAdvCanvas/Card"))
        Miss("strike_tnt_free", "the free TNT was not thrown at once, without an advert");
    else {
        // The picture is of the free strike under way: the block coming down over the fight, short of its blast,
        // which the strike's other pictures show.
        PictureThrownTnt(*driver, "strike_tnt_free", "the free TNT on its way", true);
    }
    WaitUntil(
        *driver, [&] { return MemberCount(game, GameMatcher::LauncherActive) == 0; }, 15);
    // While the launcher cools down and the offer is awaited, the hero walks up to the squads and stops short of them.
    if (!WaitUntil(
            *driver,
            [&] {
                upTo(kSquadStandOff);
                return group.isShowTNTRewardOffer() && Tappable(*driver, tnt);
            },
            60)) {
        Miss("strike_recharge", "the TNT was not offered again while the launcher cooled down");
        return Finish(*driver, scene);
    }
    // With the offer up, the hero makes for the squad the throw will go for, so the block comes down in his fight;
    // he goes only then, and for half the offer's time at most, so that he reaches them unhurt.
    if (const auto target = NextLauncherTarget(game))
        SteerUntil(
            *driver, *target,
            [&] {
                const auto hero = driver->game()->heroPosition();
                return !group.isShowTNTRewardOffer() || (hero && Flat(*hero, *target) < kSquadStandOff);
            },
            6);
    driver->LiftFinger();
    // The player takes the offer as it stands, the column settled first as for a picture.
    if (!group.isShowTNTRewardOffer()) {
        Miss("strike_recharge", "the TNT's offer was gone before the hero reached the fight");
        return Finish(*driver, scene);
    }
    Settle(*driver);
    if (!Tap(*driver, tnt, "strike_recharge") || !WatchAdvert(*driver)) {
        Miss("strike_recharge", "the TNT's offer played no advert");
        return Finish(*driver, scene);
    }
    if (MemberCount(game, GameMatcher::LauncherActive) == 0)
        Miss("strike_recharge", "the advert's TNT was not thrown");
    if (!group.hasRechargeRewardTimer()) {
        Miss("strike_recharge", "the column took no recharge with the glider's turn to come");
        return Finish(*driver, scene);
    }
    // Back with the hero once the TNT has landed: the column holds no TNT while the recharge runs.
    WaitUntil(
        *driver, [&] { return MemberCount(game, GameMatcher::LauncherActive) == 0; }, 15);
    driver->RunFrames(kFramesPerSecond);
    if (!group.hasRechargeRewardTimer())
        Miss("strike_recharge", "the recharge ran out before the TNT had landed");
    else if (Tappable(*driver, tnt))
        Miss("strike_recharge", "the TNT stayed in the column through the recharge");
    else {
        // The launcher's reload time, with the hero beside the launcher and out of its zone.
        GameEntity launcher = FirstMember(game, GameMatcher::Launcher);
        const engine::SceneTransform* at = launcher.null() ? nullptr : TransformOf(launcher);
        const auto* view = at != nullptr ? at->object().GetBehaviour<LauncherView>() : nullptr;
        // The walk stops where the recharge ends, as the glider's turn is looked at then.
        const auto start = driver->game()->heroPosition();
        if (const auto spot = InFrontOfLauncher(*driver); view != nullptr && spot) {
            // Off its near corner on the camera's right and well towards the camera: the launcher and its large
            // timer then stand above him in the view, among the camp's trees and plots, with only a band of the
            // field beyond them, rather than beside him under a view whose upper third is bare field. The
            // airport's zone, far nearer the camera, stays clear of his way there and back.
            const engine::Vec3 beside = *spot;
            SteerUntil(
                *driver, beside,
                [&] {
                    const auto hero = driver->game()->heroPosition();
                    return !group.hasRechargeRewardTimer() || (hero && Flat(*hero, beside) < 0.6f);
                },
                20);
            // The camera comes to rest on him before the picture.
            driver->LiftFinger();
            WaitUntil(
                *driver, [&] { return !group.hasRechargeRewardTimer(); }, 0.5);
        }
        if (group.hasRechargeRewardTimer())
            Shot(*driver, "strike_recharge",
                 {.what = "the launcher's reload time",
                  .object = view != nullptr && view->_timer ? &view->_timer->object() : nullptr});
        else
            Miss("strike_recharge", "the recharge ran out on the way to the launcher");
        // And back to where the hero stood, while the recharge lasts.
        if (start)
            SteerUntil(
                *driver, *start,
                [&] {
                    const auto hero = driver->game()->heroPosition();
                    return !group.hasRechargeRewardTimer() || (hero && Flat(*hero, *start) < 0.6f);
                },
                20);
    }
    // The recharge runs out and the column tries the glider: it offers it, or, with the glider still free,
    // passes it over and starts its round again.
    driver->LiftFinger();
    if (!WaitUntil(
            *driver, [&] { return !group.hasRechargeRewardTimer(); }, 40) ||
        !WaitUntil(
            *driver, [&] { return group.hasGlobalRewardTimer() || group.isShowElitraRewardOffer(); }, 2))
        Miss("strike_recharge", "the recharge's end did not try the glider");
    Finish(*driver, scene);
}

// A stage of the tundra, where the TNT's offer is met at a squad of its own, away from the volcano where the free
// TNT and the recharge are pictured: the player throws the free TNT as the stage starts, walks out to the squad
// the launcher's next throw goes for, and while the launcher cools down the column offers the TNT again for an
// advert, over that squad.
void Tour::TntOfferAhead() {
    auto driver = NewDriver();
    const std::string scene = "tnt offer";
    const std::string shot = "strike_tnt_offered";
    if (!StartFrom(*driver, {.row = kTntOfferRow, .heroLevel = 10, .silver = 400})) {
        Miss(shot, "the save did not start");
        return Finish(*driver, scene);
    }
    GameContext& game = driver->game()->contexts().game;
    GameEntity group = game.tNTAndElitraRewardGroupEntity();
    const std::string tnt = "PlayerBonusCanvas/BonusColumn/Explosives/Body/Face";
    const std::string freeBadge = "PlayerBonusCanvas/BonusColumn/Explosives/Body/FreeBadge";
    const std::string adBadge = "PlayerBonusCanvas/BonusColumn/Explosives/Body/AdBadge";
    if (!WaitUntil(
            *driver, [&] { return Tappable(*driver, tnt) && Shown(*driver, freeBadge); }, 10)) {
        Miss(shot, "the column's TNT was never free as the stage started");
        return Finish(*driver, scene);
    }
    if (!Tap(*driver, tnt, shot))
        return Finish(*driver, scene);  // the tap names its own miss
    if (!WaitUntil(
            *driver, [&] { return MemberCount(game, GameMatcher::LauncherActive) > 0; }, 3)) {
        Miss(shot, "the free TNT was not thrown as the stage started");
        return Finish(*driver, scene);
    }
    WaitUntil(
        *driver, [&] { return MemberCount(game, GameMatcher::LauncherActive) == 0; }, 15);
    if (!WaitUntil(
            *driver,
            [&] {
                UpToLauncherTarget(*driver);
                return group.isShowTNTRewardOffer() && Tappable(*driver, tnt) && Shown(*driver, adBadge);
            },
            40)) {
        Miss(shot, "the TNT was not offered while the launcher cooled down");
        return Finish(*driver, scene);
    }
    driver->LiftFinger();
    Shot(*driver, shot, {.what = "the TNT's offer", .object = Find(*driver, adBadge)});
    Finish(*driver, scene);
}

// The glider and the dragon stay off the bonus column while the hero is the warden, and the warden form lasts
// until no enemy is left, so they take a battle of their own on the same save.
void Tour::AirStrikes() {
    auto driver = NewDriver();
    if (!StartFrom(*driver, {.row = kLargestBattleRow, .heroLevel = 10, .silver = 400})) {
        Miss("strike_glider", "the save did not start");
        return Finish(*driver, "strikes from the air");
    }
    campaign::CampaignBot bot(*driver, kTourBot);
    if (!IntoBattle(*driver, bot, 600)) {
        Miss("strike_glider", "the bot started no battle: " + bot.why());
        return Finish(*driver, "strikes from the air");
    }
    GliderAndDragon(*driver);
    // The magnet from the same column: its ring of sparks grows around the hero and draws the coins in. The
    // glider left him at the airport, far from any coin: he makes for the thickest heap of coins lying on the
    // battlefield (the bot fights on while none lies there), and the picture is taken as the magnet reaches the
    // heap and a handful of its coins lift off the ground together on their way to the wallet.
    GameContext& game = driver->game()->contexts().game;
    constexpr float kHeapReach = 2.5f;
    // The pull shows as a stream of coins from the ground to the corner, not one clump taken all at once.
    constexpr int kCoinsInFlight = 8;
    constexpr std::int64_t kStreamSpan = 20;
    constexpr std::int64_t kStillFlying = 50;
    CoinFlightWatch flights(*driver);
    const auto coinsFlying = [&] {
        flights.Look();
        return flights.Streaming(kCoinsInFlight, kStreamSpan, kStillFlying);
    };
    BonusStrike(
        *driver, "Magnet", "hero_magnet",
        [&] {
            return HeroBuffOn(game, GameMatcher::MagnetBuffActive,
                              [](GameEntity hero) { return hero.magnetBuffActive().value; });
        },
        0, coinsFlying,
        [&] {
            if (const auto coin = ThickestCoinHeap(*driver, kHeapReach))
                driver->HoldStickTowards(*coin);
            else
                bot.PlayFrames(1);
        },
        40, {}, true);
    Finish(*driver, "strikes from the air");
}

// A strike from the HUD's bonus column: the button plays an advert, and its payout starts the strike. The
// picture is taken once the strike is under way: `framesIn` frames after `inSight` first holds (checked every
// frame, for at most `sightSeconds`), or after the start when there is none. `steer` runs each of those frames.
void Tour::BonusStrike(Driver& driver, const std::string& button, const std::string& name,
                       const std::function<bool()>& underWay, int framesIn, const std::function<bool()>& inSight,
                       const std::function<void()>& steer, int sightSeconds, const PictureSubject& subject,
                       bool sightRequired) {
    const std::string path = "PlayerBonusCanvas/BonusColumn/" + button + "/Body/Face";
    if (!WaitUntil(
            driver, [&] { return Tappable(driver, path); }, 60))
        return (void)Miss(name, "the " + button + " bonus button never showed");
    Tap(driver, path, name);
    bool advertShot = std::ranges::find(report_.shots, kAdvertStandIn) != report_.shots.end();
    const bool started = WaitUntil(
        driver,
        [&] {
            if (!advertShot && Shown(driver, "FakeAdvCanvas/Card")) {
                Shot(driver, kAdvertStandIn, WindowSubject(driver, "FakeAdvCanvas/Card", "the advert's stand-in"));
                advertShot = true;
            }
            return underWay();
        },
        60);
    if (!started)
        return (void)Miss(name, "the " + button + " bonus button started nothing");
    auto frame = [&] {
        if (steer)
            steer();
        else
            driver.RunFrames(1);
    };
    bool seen = !inSight;
    for (int i = 0; !seen && i < sightSeconds * kFramesPerSecond; ++i) {
        seen = inSight();
        if (!seen)
            frame();
    }
    // Where the moment is the picture's whole point, never seeing it is a miss, not a picture of whatever stands
    // there then; elsewhere the wait only picks the best moment of the strike.
    if (!seen && sightRequired)
        return (void)Miss(name,
                          "the " + button + " strike's moment never showed in " + std::to_string(sightSeconds) + " s");
    for (int i = 0; i < framesIn; ++i)
        frame();
    // Without a subject of its own the picture is of the hero, whom the buffs change. A moving subject may have
    // left the view while the picture settled: it waits, with the finger off, for the subject to come round again.
    const PictureSubject pictured = subject.what.empty() ? HeroSubject(driver) : subject;
    ShotOnceInSight(driver, name, [&] { return pictured; });
}

void Tour::GroundStrike(Driver& driver, const std::string& name) {
    GameContext& game = driver.game()->contexts().game;
    // The picture shows the TNT's blast among the enemies, a moment after it lands.
    BonusStrike(
        driver, "Explosives", name, [&] { return MemberCount(game, GameMatcher::LauncherActive) > 0; }, kBlastSpread,
        [&] { return TntLanded(game); }, {}, 10, TntBlastSubject(driver));
    WaitUntil(
        driver, [&] { return MemberCount(game, GameMatcher::LauncherActive) == 0; }, 15);
}

void Tour::PictureThrownTnt(Driver& driver, const std::string& name, const std::string& what, bool comingDown) {
    GameContext& game = driver.game()->contexts().game;
    GameEntity launcher = FirstMember(game, GameMatcher::Launcher);
    const auto* view = driver.game()->runtime().world().FindBehaviour<LauncherView>(true);
    const engine::SceneTransform* block = view != nullptr ? view->meshRendererTNT.get() : nullptr;
    if (launcher.null() || block == nullptr || !launcher.hasEndPoisitionLauncher())
        return (void)Miss(name, "the launcher threw no block at a landing point");
    const engine::Vec3 landing = launcher.endPoisitionLauncher().value;
    const engine::Vec3 start = block->position();
    const float way = std::max(Flat(start, landing), 1.0f);
    const PictureSubject thrown{.what = what, .object = &block->object()};
    const auto atTheMoment = [&] {
        const bool there = comingDown ? !TntLanded(game) && Flat(block->position(), landing) < way * kTntWayLeft
                                      : Flat(block->position(), start) > way * kTntWayGone;
        return MemberCount(game, GameMatcher::LauncherActive) > 0 && block->object().activeInHierarchy() && there &&
               InSight(driver, thrown) && InSight(driver, HeroSubject(driver));
    };
    if (WaitUntil(driver, atTheMoment, 4))
        TakeInSight(driver, name, thrown);
    else
        Miss(name, comingDown ? "the thrown block came down out of sight"
                              : "the thrown block left the catapult out of sight");
}

void Tour::GliderAndDragon(Driver& driver) {
    GameContext& game = driver.game()->contexts().game;
    // The dragon is offered only while a battle runs, a few seconds into it; in this stage the battle can end
    // with the bots' fall during a glider flight, so the dragon comes first.
    // The dragon hovers high over the fight, above the top of the picture from behind the hero: the hero walks on
    // beneath it and a little past, so that it shows over the hero's head.
    auto underTheDragon = [&] {
        const auto hero = driver.game()->heroPosition();
        const auto dragons = Members(game, GameMatcher::Dragon);
        if (!hero || dragons.empty())
            return (void)driver.RunFrames(1);
        engine::Vec3 to = ScenePosition(dragons.front());
        to.y = 0;
        to.z += 3;
        if (Flat(to, *hero) < 1.0f) {
            driver.LiftFinger();
            driver.RunFrames(1);
        } else {
            driver.HoldStickTowards(to);
        }
    };
    // It is pictured at its strike: over the squad, one of its fireballs bursting there, rather than hanging
    // between two shots.
    std::map<const Fireball*, int> blasts;
    std::optional<std::int64_t> firstLook;
    const auto striking = [&] {
        if (!firstLook)
            firstLook = driver.frames();
        GameEntity dragon = FirstMember(game, GameMatcher::Dragon);
        const bool watching =
            !dragon.null() && !dragon.isDragonExhausted() && InSight(driver, EntitySubject(dragon, "the dragon"));
        const engine::SceneObject* blast =
            FireballBlast(driver, blasts, driver.frames() - *firstLook < kBlastClearFrames);
        return watching && blast != nullptr;
    };
    // A dragon that never strikes in sight is a miss, not a picture of it hanging over the fight.
    BonusStrike(
        driver, "Dragon", "strike_dragon", [&] { return MemberCount(game, GameMatcher::Dragon) > 0; }, 0, striking,
        underTheDragon, 15, {}, true);
    // The dragon stays a while over the fight and would draw the eye from the glider in its picture: the glider
    // waits for it to have gone, the hero holding his ground meanwhile.
    driver.LiftFinger();
    WaitUntil(
        driver, [&] { return MemberCount(game, GameMatcher::Dragon) == 0; }, 25);
    GliderStrike(driver, "strike_glider");
}

// The glider from the bonus column, its target cross steered onto the enemies until the flight is over; pictured in
// flight unless the picture named `name` is of another moment.
void Tour::GliderStrike(Driver& driver, const std::string& name, bool pictured, const std::string& landingShot) {
    GameContext& game = driver.game()->contexts().game;
    auto flying = [&] { return Flying(game); };
    // The stick steers the target cross while the glider flies, as a player aims it: onto the nearest enemy.
    // The cross is slow beside the enemies' march, so the picture waits longer for it to stand among them.
    auto crossAndEnemy = [&]() -> std::optional<std::pair<engine::Vec3, engine::Vec3>> {
        const auto crosses = Members(game, GameMatcher::ElytraTargetCross);
        if (crosses.empty())
            return std::nullopt;
        const engine::Vec3 cross = ScenePosition(crosses.front());
        std::optional<engine::Vec3> nearest;
        for (GameEntity enemy : Members(game, units::LivingEnemies())) {
            const engine::Vec3 at = ScenePosition(enemy);
            if (!nearest || Flat(at, cross) < Flat(*nearest, cross))
                nearest = at;
        }
        if (!nearest)
            return std::nullopt;
        return std::pair{cross, *nearest};
    };
    auto onTarget = [&] {
        const auto aim = crossAndEnemy();
        return aim && Flat(aim->first, aim->second) < 2.0f;
    };
    float sway = 0.3f;
    // The cross slides along the level's walls: led straight at a squad up on a ledge it stays pressed against the
    // wall, and the glider, with no one under its cross, never drops its bombs and never lands. Once it stalls so,
    // it is led the way round, corner by corner, as a player would, for the rest of the flight.
    constexpr int kStallFrames = 30;
    constexpr float kStallDistance = 0.2f;
    bool roundabout = false;
    int leaned = 0;
    engine::Vec3 leanedFrom{};
    auto aimCross = [&] {
        const auto aim = crossAndEnemy();
        if (!aim || Flat(aim->first, aim->second) < 1.0f) {
            leaned = 0;
            driver.LiftFinger();
            return (void)driver.RunFrames(1);
        }
        // Only a cross the stick still steers can stall: once the bombs are spent it glides home of its own.
        const bool steered = std::ranges::any_of(Members(game, GameMatcher::ElytraTargetCross), [](GameEntity cross) {
            return cross.hasMobility() && cross.mobility().Value;
        });
        if (leaned == 0)
            leanedFrom = aim->first;
        if (++leaned > kStallFrames) {
            roundabout = roundabout || (steered && Flat(aim->first, leanedFrom) < kStallDistance);
            leaned = 0;
        }
        engine::Vec3 to = roundabout ? NextCorner(driver, aim->first, aim->second) : aim->second;
        // The cross takes a new speed only when the stick moves, as a player's thumb keeps shifting: the aim
        // sways a little from side to side each frame.
        to.y = aim->first.y;
        sway = -sway;
        to.x += sway;
        driver.HoldStickAlong(aim->first, to);
    };
    // The picture shows the glider itself over its cross, so it waits for both, with the glider clear of the
    // fight's models.
    const auto* glider = driver.game()->runtime().world().FindBehaviour<ElytraPlayerView>(true);
    const PictureSubject gliderSubject{.what = "the glider", .object = glider != nullptr ? &glider->object() : nullptr};
    // Best with the glider clear of the side buttons and the squads it strikes under it as well as round it.
    int waited = 0;
    auto gliderOnTarget = [&] {
        if (!onTarget() || (glider != nullptr && !InClearSight(driver, gliderSubject)))
            return false;
        return ++waited > kFullFieldFrames ||
               (EnemiesLowInView(driver) >= 2 && (glider == nullptr || ClearOfHud(driver, {gliderSubject})));
    };
    const std::string wings = "PlayerBonusCanvas/BonusColumn/Wings/Body/Face";
    if (pictured)
        BonusStrike(driver, "Wings", name, flying, 4, gliderOnTarget, aimCross, 25, gliderSubject);
    else if (!WaitUntil(
                 driver, [&] { return Tappable(driver, wings); }, 60) ||
             !Tap(driver, wings, name) || !WaitUntil(driver, flying, 60))
        Miss(name, "the glider bonus started no flight");
    // At the end the camera rides the glider home: coming down over its runway in front of the hangar, it is what
    // shows the field as an airport. The cross is home by then, so the player's thumb is off the stick and no
    // joystick stands over the field.
    const engine::SceneObject* field = Find(driver, "Base/Airport/Pad");
    const PictureSubject airport{.what = "the airport", .object = field};
    const auto homing = [&] {
        return std::ranges::any_of(Members(game, GameMatcher::ElytraTargetCross),
                                   [](GameEntity cross) { return !ElytraStrikeActive(cross); });
    };
    const auto comingDown = [&] {
        if (glider == nullptr || field == nullptr)
            return false;
        const engine::Vec3 at = glider->transform().position(), pad = field->transform().position();
        return at.y - pad.y < kLandingHeight && Flat(at, pad) < kOverItsField && InSight(driver, gliderSubject) &&
               InSight(driver, airport) && ClearOfHud(driver, {airport});
    };
    bool landingPictured = landingShot.empty();
    for (int i = 0; i < 30 * kFramesPerSecond && flying(); ++i) {
        if (landingPictured || !homing()) {
            aimCross();
            continue;
        }
        driver.LiftFinger();
        driver.RunFrames(1);
        if (comingDown())
            landingPictured = TakeInSight(driver, landingShot, airport);
    }
    if (!landingPictured)
        Miss(landingShot, "the glider was never seen coming down onto its field");
    driver.LiftFinger();
}

// Blade Fury fired in a battle of the desert, a ground and squads of their own rather than the large battle's: the
// bot builds the camp and leads the bots out, and the hero fires the ability once it is charged among the enemies.
void Tour::BladeFuryInBattle() {
    auto driver = NewDriver();
    if (!StartFrom(*driver, {.row = kBladeFuryRow, .heroLevel = 6})) {
        Miss("blade_fury", "the save did not start");
        return Finish(*driver, "blade fury");
    }
    campaign::CampaignBot bot(*driver, kTourBot);
    if (IntoBattle(*driver, bot, 600))
        BladeFury(*driver, bot);
    else
        Miss("blade_fury", "the bot started no battle: " + bot.why());
    Finish(*driver, "blade fury");
}

void Tour::BladeFury(Driver& driver, campaign::CampaignBot& bot) {
    // Fired from the warden's form, the whirl would circle a figure three times the hero's size and hide him
    // behind it; the form lasts while enemies stand, so the fury comes before the hero takes it.
    if (InWardenForm(driver.game()->contexts().game))
        return (void)Miss("blade_fury", "the hero was in the warden's form, which would hide him in the whirl");
    // The hero goes back to the fight, and fires the ability there once it is charged.
    auto ready = [&] { return Tappable(driver, "AbilityButton/Face"); };
    // Charged, its circles pulse out one after another, each fading as it grows: the picture waits for the
    // outermost one to stand well out round the button while it is still bright, not for a moment between pulses
    // when only the faint ends of the rings show.
    const auto outerRingOut = [&] {
        const engine::SceneObject* ring = Find(driver, "AbilityButton/Circles/Ring3");
        const auto* image = ring != nullptr ? ring->GetBehaviour<engine::UiImage>() : nullptr;
        return image != nullptr && ring->activeInHierarchy() && ring->transform().localScale().x > kRingStandsOut &&
               image->color.a > kRingStillBright;
    };
    PlayUntil(
        driver, bot,
        [&] {
            const Sight sight = See(driver);
            if (!sight.hero || sight.enemies.empty())
                return true;
            float nearest = 1e9f;
            for (engine::Vec3 enemy : sight.enemies)
                nearest = std::min(nearest, Flat(enemy, *sight.hero));
            return nearest < 4 && ready();
        },
        60);
    if (!ready()) {
        std::string buttons;
        for (const std::string& path : driver.TappableButtons())
            buttons += " " + path;
        return (void)Miss("blade_fury", "the ability button never became ready; tappable:" + buttons);
    }
    // Up to the foes, the hero stands still a moment before firing, as a player does, so the bots come up round
    // him and the foes close in for the whirl to catch.
    Settle(driver);
    driver.RunFrames(kBeforeFiring);
    Tap(driver, "AbilityButton/Face", "blade_fury");
    if (!WaitUntil(
            driver, [&] { return InBladeFury(driver.game()->contexts().game); }, 3))
        return (void)Miss("blade_fury", "the ability button's tap started no Blade Fury");
    // The whirl grows for a second; then the picture waits, within the fury's five seconds, for a moment when
    // the hero spinning in it is not lost among his own bots.
    bot.PlayFrames(kFramesPerSecond);
    GameContext& game = driver.game()->contexts().game;
    for (int i = 0; i < 3 * kFramesPerSecond && InBladeFury(game) && !InClearSight(driver, HeroSubject(driver)); ++i)
        bot.PlayFrames(1);
    Shot(driver, "blade_fury", FurySubject(driver));
    // The fury's fight has its own picture, so the charged button is pictured at a later one: the fury used a
    // charge, the bot plays on while the button reloads, and the picture waits until it is ready again, its
    // circles standing out while still bright, with the hero gone on from where he fired it, and he and the foes
    // of his fight plain to see, near him and farther off, rather than lost in a heap or the smoke of a fallen one.
    const auto furySpot = driver.game()->heroPosition();
    const auto chargedElsewhere = [&] {
        const auto hero = driver.game()->heroPosition();
        const PictureSubject button{.what = "the charged ability button", .object = Find(driver, "AbilityButton/Face")};
        if (!hero || !furySpot || Flat(*hero, *furySpot) <= kAwayFromFury || !ready() || !outerRingOut() ||
            !InSight(driver, button) || !InClearSight(driver, HeroSubject(driver)))
            return false;
        const int near = FoesInClearSight(driver, kFoeAhead);
        return near >= kFoesAtTheFight ||
               (near >= 1 && FoesInClearSight(driver, kFightInView) - near >= kFoesFartherOff);
    };
    if (PlayUntil(driver, bot, chargedElsewhere, kChargedAgainSeconds))
        TakeInSight(driver, "ability_button_charged",
                    {.what = "the charged ability button", .object = Find(driver, "AbilityButton/Face")});
    else
        Miss("ability_button_charged", "the button was not charged again with foes in view away from the fury");
}

// The warden's crypt rises in the camp once its offer is ready; the hero stands on its pad, watches the advert
// and comes out as the warden.
// Waits for the warden's crypt to rise and walks the hero onto its pad; the pad's place, or none.
std::optional<engine::Vec3> Tour::OntoCryptPad(Driver& driver, const std::string& shot) {
    GameContext& game = driver.game()->contexts().game;
    auto risen = [&] {
        for (GameEntity e : Members(game, GameMatcher::WardenDungeonButton))
            if (e.hasWardenDungeonActive() && e.wardenDungeonActive().value)
                return true;
        return false;
    };
    if (!WaitUntil(driver, risen, 90))
        return Miss(shot, "the warden's crypt never rose"), std::nullopt;
    driver.RunFrames(30);
    const auto pad = Find(driver, "WardenDungeon/Zone");
    if (pad == nullptr)
        return Miss(shot, "the crypt has no pad"), std::nullopt;
    const engine::Vec3 at = pad->transform().position();
    Walk(driver, at, 0.6f, 30);
    return at;
}

void Tour::WardenForm(Driver& driver, bool pictures) {
    GameContext& game = driver.game()->contexts().game;
    auto warden = [&] { return InWardenForm(game); };
    const std::optional<engine::Vec3> pad = OntoCryptPad(driver, "warden_form");
    if (!pad)
        return;
    const engine::Vec3 at = *pad;
    bool advertShot = std::ranges::find(report_.shots, kAdvertStandIn) != report_.shots.end();
    // The pad counts down only when the hero steps on it with an advert ready; a player who sees nothing happen
    // steps off and on again.
    bool became = false;
    bool asked = false;
    for (int attempt = 0; attempt < 4 && !became; ++attempt) {
        if (attempt > 0 && !asked) {
            Walk(driver, at + engine::Vec3{0, 0, 4}, 0.8f, 10);
            Walk(driver, at, 0.6f, 10);
        }
        became = WaitUntil(
            driver,
            [&] {
                for (GameEntity e : Members(game, GameMatcher::WardenDungeonButton))
                    asked = asked || e.isWaitAdvResult();
                if (!advertShot && Shown(driver, "FakeAdvCanvas/Card")) {
                    Shot(driver, kAdvertStandIn, WindowSubject(driver, "FakeAdvCanvas/Card", "the advert's stand-in"));
                    advertShot = true;
                }
                return warden();
            },
            asked ? 60 : 12);
    }
    if (!became)
        return (void)Miss("warden_form", "standing on the crypt's pad brought no warden");
    if (!pictures)
        return;
    // The giant climbs out of the crypt in its smoke, and is pictured standing on it once it has grown to its
    // size, the smoke thinning round it.
    driver.RunFrames(kOutOfTheCrypt);
    const PictureSubject crypt =
        NearestSubject(driver, GameMatcher::AllOf({GameMatcher::WardenDungeonButton, GameMatcher::Transform}), 1e9f,
                       "the warden's crypt");
    // The crypt stands under the giant, partly hidden by it, and on a wide screen its pad may run off the
    // bottom edge: enough that its middle is in the view.
    const engine::Vec2 screen = driver.runtime()->screenSize();
    const auto middle =
        crypt.object != nullptr ? driver.game()->WorldToScreen(crypt.object->transform().position()) : std::nullopt;
    if (!middle || middle->x < 0 || middle->y < 0 || middle->x > screen.x || middle->y > screen.y)
        Miss("warden_crypt", "the crypt was not in the view under the giant");
    else
        TakeInSight(driver, "warden_crypt", WardenSubject(driver));
    driver.RunFrames(90 - kOutOfTheCrypt);
    // The giant is shown where it belongs, among the enemies.
    for (int i = 0; i < 8 * kFramesPerSecond; ++i) {
        const Sight sight = See(driver);
        std::optional<engine::Vec3> target;
        for (engine::Vec3 enemy : sight.enemies)
            if (enemy.z > 2 && sight.hero && (!target || Flat(enemy, *sight.hero) < Flat(*target, *sight.hero)))
                target = enemy;
        if (!target || !sight.hero || Flat(*target, *sight.hero) < 4)
            break;
        driver.HoldStickTowards(*target);
    }
    // Then pictured in the fight: an enemy in sight before the giant, and nothing in front of the giant itself.
    // Best in the thick of it, the enemies it strikes round it below the counters rather than a crowd far off
    // under them; a giant that never gets there is pictured at the edge of the fight.
    const auto inTheFight = [&](float reach) {
        return InClearSight(driver, WardenSubject(driver)) &&
               InSight(driver, NearestEnemySubject(driver, reach, "an enemy before the warden"));
    };
    // Not while a blow's flicker tints it: that has a picture of its own.
    const auto inTheThick = [&] {
        return !WardenFlickerLit(driver) && inTheFight(4) && StandsOut(driver, WardenSubject(driver), 6);
    };
    for (int i = 0; i < 10 * kFramesPerSecond && !inTheThick(); ++i)
        CloseIn(driver, 2.5f);
    for (int i = 0; i < 6 * kFramesPerSecond && !inTheFight(6); ++i)
        CloseIn(driver, 3.0f);
    driver.LiftFinger();
    for (int i = 0; i < kFramesPerSecond / 2 && WardenFlickerLit(driver); ++i)
        driver.RunFrames(1);
    Shot(driver, "warden_form", WardenSubject(driver));
    WaitUntil(
        driver, [&] { return !warden(); }, 60);
}

}  // namespace playtest::tour

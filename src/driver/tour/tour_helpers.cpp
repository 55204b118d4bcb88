/*
 * Steers a playtest through the running game and judges whether a moment is fit for a picture.
 * Waiting, walking and paying build on a few loops that run frames through the Driver until a
 * condition holds or a time budget runs out. The sight tests stack up: InSight asks whether a
 * subject shows, InClearSight adds how much models cover it, and ClearOfHud and FightFramed add
 * the display and the screen's edges. The code between calls keeps no state of its own; what must
 * last, such as Cover's flag, belongs to the caller. Most calls need a running game, since they
 * read its contexts directly.
 */
#include "driver/tour/tour_helpers.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <iterator>
#include <optional>
#include <utility>

#include "core/common/current_game.h"
#include "core/common/elytra_strike.h"
#include "core/common/entity_position.h"
#include "core/common/game_time.h"
#include "core/common/set_active.h"
#include "core/common/vendor_panel.h"
#include "core/common/warden_form.h"
#include "core/configs/game_config.h"
#include "driver/campaign/campaign_bot.h"
#include "driver/campaign/sight.h"
#include "driver/tour/model_in_front.h"
#include "ecs/contexts.h"
#include "engine/anim/animator.h"
#include "engine/app/runtime.h"
#include "engine/ecs/members.h"
#include "engine/nav/nav_world.h"
#include "engine/nav/navigation.h"
#include "engine/particles/particle_effect.h"
#include "engine/platform/app_events.h"
#include "engine/platform/platform.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/world.h"
#include "engine/time/frame_clock.h"
#include "engine/ui/button.h"
#include "engine/ui/hud_clearance.h"
#include "engine/ui/ui_burst.h"
#include "engine/ui/ui_event_system.h"
#include "game/base/bot_spawn/building_rules.h"
#include "game/levels/flag/winner_flag_view.h"
#include "game/player/effects/pig_transport_view.h"
#include "game/player/view/player_view.h"
#include "game/units/model/unit.h"
#include "game/units/model/unit_services.h"
#include "game/units/villagers/locked_villager_view.h"
#include "meta/scene/tutorial/village_tutorial_views.h"

namespace playtest::tour {

using campaign::Sight;
using engine::ecs::Matcher;

// Distance on the ground plane only: height is left out, so a target on a step or a slope still
// counts as reached. Points (0, 5, 0) and (3, 0, 4) are 5 apart.
float Flat(engine::Vec3 a, engine::Vec3 b) {
    return std::hypot(a.x - b.x, a.z - b.z);
}

// Looks up the part before the first slash in the world and the rest below that object, so
// "PlayerBonusCanvas/BonusColumn" finds the canvas and then its child. Gives null when there is no
// runtime or nothing matches; the result stays the world's.
engine::SceneObject* Find(Driver& driver, const std::string& path) {
    if (driver.runtime() == nullptr)
        return nullptr;
    const engine::World& world = driver.runtime()->world();
    const std::size_t slash = path.find('/');
    if (slash == std::string::npos)
        return world.FindObject(path);
    engine::SceneObject* head = world.FindObject(path.substr(0, slash));
    // Only a missing head falls back to looking up the whole path as one name. A head that exists
    // but lacks the child gives null.
    if (head == nullptr)
        return world.FindObject(path);
    engine::SceneTransform* found = head->transform().Find(path.substr(slash + 1));
    return found ? &found->object() : nullptr;
}

// An object that exists under a switched-off parent counts as not shown, the same as one that is
// missing.
bool Shown(Driver& driver, const std::string& name) {
    const engine::SceneObject* object = Find(driver, name);
    return object != nullptr && object->activeInHierarchy();
}

// Needs a runtime. The display is laid out first, at the same screen size that the test is given,
// so a Resize since the last frame is taken into account.
bool InSight(Driver& driver, const PictureSubject& subject) {
    engine::Runtime& runtime = *driver.runtime();
    runtime.ui().Layout(runtime.screenSize());
    return !OutOfSight(runtime.world(), PictureCamera(runtime.world()), runtime.screenSize(), subject);
}

// Passes when the share of the subject covered by models in front is at most mostCovered; a share
// equal to it still passes. InSight comes first because the later steps dereference the subject's
// object.
bool InClearSight(Driver& driver, const PictureSubject& subject, float mostCovered) {
    if (!InSight(driver, subject))
        return false;
    const engine::Camera* camera = PictureCamera(driver.runtime()->world());
    const auto rect = camera != nullptr ? ScreenRectOf(*subject.object, *camera) : std::nullopt;
    return rect && ModelsInFront(driver.runtime()->world(), *camera, *subject.object, *rect).share <= mostCovered;
}

// Beyond being in clear sight, the subject must be free of the display, and so must the attack
// targets within reach of it. The final true also turns down a picture in which the screen's edge
// cuts one of those neighbours.
bool StandsOut(Driver& driver, const PictureSubject& subject, float reach) {
    if (!InClearSight(driver, subject))
        return false;
    const engine::ecs::Matcher fighters = units::AttackTargets().AllOf({GameMatcher::Transform});
    return ClearOfHud(driver, {subject}, ObjectsNear(driver, fighters, subject.object->transform().position(), reach),
                      true);
}

// Matches a whole path or its tail from a slash on, so "Play" finds "Menu/Play" but not
// "Menu/Replay".
bool Tappable(Driver& driver, const std::string& name) {
    for (const std::string& path : driver.TappableButtons())
        if (path == name || path.ends_with("/" + name))
            return true;
    return false;
}

// Asks before each step of five frames and once more after the last, so a budget of 0 still gives
// one test. A budget of 12 frames runs 15, with tests at 0, 5, 10 and 15. The condition may act as
// well as test: WalkPath steers from inside it.
bool WaitUntil(Driver& driver, const std::function<bool()>& holds, double seconds) {
    const int frames = static_cast<int>(seconds * kFramesPerSecond);
    for (int i = 0; i < frames; i += 5) {
        if (holds())
            return true;
        driver.RunFrames(5);
    }
    return holds();
}

// Like WaitUntil, but the bot plays on between tests, ten frames at a time. The deadline is read
// from the driver's own frame count, and the loop also ends early if the game goes away.
bool PlayUntil(Driver& driver, campaign::CampaignBot& bot, const std::function<bool()>& holds, double seconds) {
    const std::int64_t last = driver.frames() + static_cast<std::int64_t>(seconds * kFramesPerSecond);
    while (driver.frames() < last && driver.game() != nullptr) {
        if (holds())
            return true;
        bot.PlayFrames(10);
    }
    return holds();
}

Sight See(Driver& driver) {
    return campaign::Look(driver.game()->contexts(), Now(driver.runtime()->clock()));
}

// Brings the screen to rest before a picture: first the finger, then the bonus column, then the
// hero's hit flash. Both waits are capped, so something that never rests cannot hold the tour up.
void Settle(Driver& driver) {
    driver.LiftFinger();
    // A bonus button that slides in is caught in place, not half off the screen.
    if (const engine::SceneObject* column = Find(driver, "PlayerBonusCanvas/BonusColumn")) {
        // Takes the centre of each item's Body where it has one, else of the item itself. An item
        // that comes or goes changes the list's length, so it counts as movement too.
        auto where = [&] {
            std::vector<std::optional<engine::Vec2>> at;
            for (int i = 0; i < column->transform().childCount(); ++i) {
                const engine::SceneTransform& item = column->transform().child(i);
                const engine::SceneTransform* body = item.Find("Body");
                at.push_back(driver.ScreenCentre((body != nullptr ? *body : item).object()));
            }
            return at;
        };
        // One frame that leaves every centre exactly where it was ends the wait; 60 frames is the
        // cap.
        for (int i = 0; i < 60; ++i) {
            const auto before = where();
            driver.RunFrames(1);
            if (where() == before)
                break;
        }
    }
    // A hit turns the hero red for a fifth of a second and every new hit starts it again: in a battle the
    // picture waits for a moment between flashes, a few frames at most.
    auto flashing = [&] {
        for (GameEntity hero : Members(driver.game()->contexts().game, GameMatcher::Player))
            if (hero.hasHitHighlight() && hero.hitHighlight().value > 0.2f)
                return true;
        return false;
    };
    // The game is checked before flashing() on each turn, because flashing() reads the game's
    // contexts and a frame run here may end the game.
    for (int i = 0; driver.game() && i < 30 && flashing(); ++i)
        driver.RunFrames(1);
}

// Heads straight for the point with no path finding, so it suits open ground; WalkPath goes round
// obstacles. True means the hero came within radius in time, false that time ran out or there is
// no hero. The loop relies on HoldStickTowards to move the frame count on.
bool Walk(Driver& driver, engine::Vec3 to, float radius, double seconds) {
    const std::int64_t last = driver.frames() + static_cast<std::int64_t>(seconds * kFramesPerSecond);
    while (driver.frames() < last) {
        const auto hero = driver.game()->heroPosition();
        if (!hero)
            return false;
        if (Flat(*hero, to) <= radius) {
            driver.LiftFinger();
            return true;
        }
        driver.HoldStickTowards(to);
    }
    driver.LiftFinger();
    return false;
}

// Reads the material each piece is really drawn with, and one piece above least is enough. The
// comparison is strict: an intensity equal to least is not lit. An inactive model is never lit.
bool HitFlashLit(const engine::SceneObject& model, float least) {
    if (!model.activeInHierarchy())
        return false;
    std::vector<engine::render::MeshRenderer*> pieces;
    model.GetBehavioursInChildren(pieces, false);
    return std::any_of(pieces.begin(), pieces.end(), [least](const engine::render::MeshRenderer* piece) {
        const engine::render::Material* m = piece->drawnMaterial();
        return m != nullptr && m->GetFloat(GameConfig::HitColorIntensity) > least;
    });
}

bool Flying(GameContext& game) {
    for (GameEntity e : Members(game, GameMatcher::ElytraPlayer))
        if (ElytraStrikeActive(e))
            return true;
    return false;
}

bool InWardenForm(GameContext& game) {
    // The leading :: picks the global test for a single hero, not this function of the same name.
    for (GameEntity hero : Members(game, GameMatcher::Player))
        if (::InWardenForm(hero))
            return true;
    return false;
}

bool InBladeFury(GameContext& game) {
    for (GameEntity hero : Members(game, GameMatcher::Player))
        if (hero.hasAbilityType() && hero.abilityType().Value == AbilityType::BladeFury)
            return true;
    return false;
}

// One short step towards the nearest enemy, meant to be called again and again. With no hero, no
// enemy, or an enemy already within reach, it lifts the finger and runs one frame, so a caller's
// loop still moves time on.
void CloseIn(Driver& driver, float reach) {
    const Sight sight = See(driver);
    std::optional<engine::Vec3> target;
    for (engine::Vec3 enemy : sight.enemies)
        if (sight.hero && (!target || Flat(enemy, *sight.hero) < Flat(*target, *sight.hero)))
            target = enemy;
    // A target is only ever set when there is a hero, so testing the target is enough to
    // dereference both.
    if (target && Flat(*target, *sight.hero) > reach) {
        driver.HoldStickTowards(*target);
        return;
    }
    driver.LiftFinger();
    driver.RunFrames(1);
}

// The new size travels as an application event, as it would from the platform, and two frames run
// so that the game can take it in before the caller looks at the screen.
void Resize(Driver& driver, int width, int height) {
    driver.runtime()->platform().PushAppEvent({engine::AppEventType::Resized, width, height});
    driver.RunFrames(2);
}

// The matcher lets through only heroes that carry the buff's component, so the on test may read
// that component without checking for it.
bool HeroBuffOn(GameContext& game, const Matcher& buff, bool (*on)(GameEntity)) {
    for (GameEntity hero : Members(game, GameMatcher::AllOf({GameMatcher::Player, buff})))
        if (on(hero))
            return true;
    return false;
}

// One step of going up to the nearest enemy and then turning the hero's back on it. The caller
// owns turned and must pass the same flag on each call, starting from false.
void Cover(Driver& driver, bool& turned) {
    const Sight sight = See(driver);
    std::optional<engine::Vec3> target;
    for (engine::Vec3 enemy : sight.enemies)
        if (sight.hero && (!target || Flat(enemy, *sight.hero) < Flat(*target, *sight.hero)))
            target = enemy;
    if (!target || !sight.hero) {
        driver.LiftFinger();
        driver.RunFrames(1);
        return;
    }
    const float d = Flat(*target, *sight.hero);
    // The two distances keep the hero from dithering. At 3 away he still walks up if he has not
    // turned, but stays put if he has; only an enemy farther than 4 makes him start over.
    if (d > 4.0f)
        turned = false;
    if (!turned && d > 2.5f) {
        driver.HoldStickTowards(*target);
        return;
    }
    if (!turned) {
        // The aim lies opposite the enemy at half its distance: with the hero at x = 0 and the
        // enemy at x = 2, he heads for x = -1. The eight short holds are enough to turn him, and
        // the flag stops the next calls from walking him farther off.
        const engine::Vec3 away = *sight.hero + (*sight.hero - *target) * 0.5f;
        for (int i = 0; i < 8; ++i)
            driver.HoldStickTowards(away);
        turned = true;
    }
    driver.LiftFinger();
    driver.RunFrames(1);
}

// Stands the hero in the middle of a zone until done holds. Whether the walk arrived is not looked
// at, since only done decides the result: up to 20 seconds of walking, then up to 15 of waiting. A
// null zone or one without bounds gives false at once.
bool PayInto(Driver& driver, GameEntity zone, const std::function<bool()>& done) {
    if (zone.null() || !zone.hasBounds())
        return false;
    Walk(driver, zone.bounds().value.center, 0.4f, 20);
    return WaitUntil(driver, done, 15);
}

// Returns the armoury once it is bought and a null entity otherwise, including when there is no
// armoury, so callers test the result with null().
GameEntity BuyCampArmoury(Driver& driver) {
    GameContext& game = driver.game()->contexts().game;
    const GameEntity armoury = FirstMember(game, GameMatcher::AllOf({GameMatcher::Armoury, GameMatcher::Bounds}));
    return PayInto(driver, armoury, [&] { return base_buildings::Bought(armoury); }) ? armoury : GameEntity{};
}

namespace {

// The hero's weapon level, which the armoury gives; 0 before the hero has one.
int HeroWeaponLevel(GameContext& game) {
    const GameEntity hero = FirstMember(game, GameMatcher::AllOf({GameMatcher::Player, GameMatcher::WeaponLevel}));
    return hero.null() ? 0 : hero.weaponLevel().value;
}

}  // namespace

// Buys the armoury and then its upgrade, reading success from the hero's weapon level: 1 after the
// first payment, 2 after the second. If he already has level 1, the first wait ends as soon as he
// has walked there.
bool BuyArmouryUpgrade(Driver& driver) {
    GameContext& game = driver.game()->contexts().game;
    const GameEntity armoury = FirstMember(game, GameMatcher::AllOf({GameMatcher::Armoury, GameMatcher::Bounds}));
    if (armoury.null())
        return false;
    // Ties the zone to this armoury through the hash code the zone keeps of its building. Without
    // a match it stays null, and the last PayInto then gives false.
    GameEntity upgrade;
    for (GameEntity zone : Members(game, GameMatcher::AllOf({GameMatcher::BuildUpgradeZone, GameMatcher::Bounds})))
        if (zone.hashCodeBuildingToUpgrade().value == armoury.hashCode().value)
            upgrade = zone;
    PayInto(driver, armoury, [&] { return HeroWeaponLevel(game) >= 1; });
    // The upgrade zone opens a moment after the armoury is built.
    WaitUntil(
        driver, [&] { return !upgrade.null() && upgrade.availableUpgrade().value; }, 5);
    return PayInto(driver, upgrade, [&] { return HeroWeaponLevel(game) >= 2; });
}

// The next point to steer for on the way round obstacles. Corners closer than 0.6 are dropped as
// already reached; otherwise the hero would keep aiming at his own feet. A path of start, corner
// and end gives the corner, and once he is beside the corner it gives to. An empty path also gives
// to, which means a straight line.
engine::Vec3 NextCorner(Driver& driver, engine::Vec3 from, engine::Vec3 to) {
    std::vector<engine::Vec3> way = driver.runtime()->navigation().world().FindPath(from, to);
    while (!way.empty() && Flat(way.front(), from) < 0.6f)
        way.erase(way.begin());
    return way.size() > 1 ? way.front() : to;
}

void WalkPath(Driver& driver, engine::Vec3 at, double seconds) {
    // The condition does the steering: each test asks for a fresh path from where the hero now
    // stands, so being pushed aside corrects itself. It ends within 0.5 of the point, when the
    // hero is gone, or on time, and the caller is not told which.
    WaitUntil(
        driver,
        [&] {
            const auto hero = driver.game()->heroPosition();
            if (!hero || Flat(*hero, at) < 0.5f)
                return true;
            driver.HoldStickTowards(NextCorner(driver, *hero, at));
            return false;
        },
        seconds);
    driver.LiftFinger();
}

// The room kept between a picture's subject and the display, as a share of the screen's height.
constexpr float kHudRoomShare = 0.03f;

// True when each subject is in sight and off the display, and nothing in beside is hidden by it.
// Null or inactive entries in beside are passed over, but subjects get no such leniency. With
// besideWhole, a neighbour cut by the screen's edge fails the picture too.
bool ClearOfHud(Driver& driver, const std::vector<PictureSubject>& subjects,
                const std::vector<const engine::SceneObject*>& beside, bool besideWhole) {
    engine::Runtime& runtime = *driver.runtime();
    runtime.ui().Layout(runtime.screenSize());
    const engine::Camera* camera = PictureCamera(runtime.world());
    if (camera == nullptr)
        return false;
    // A thing that only just clears a counter still reads as tucked under it: keep a finger's breadth between them.
    const float room = runtime.screenSize().y * kHudRoomShare;
    std::vector<engine::Rect> hud = engine::HudRects(runtime.ui());
    // Growing the display's boxes on all sides gives the gap without touching the subjects' own
    // boxes. On a screen 1080 high the room is 32.4, so each box becomes 64.8 wider and taller.
    for (engine::Rect& element : hud)
        element = {element.x - room, element.y - room, element.width + 2 * room, element.height + 2 * room};
    const auto underHud = [&](const engine::SceneObject& object) {
        const auto rect = ScreenRectOf(object, *camera);
        return rect &&
               std::ranges::any_of(hud, [&](const engine::Rect& element) { return engine::Overlaps(*rect, element); });
    };
    // A thing beside the subjects that the screen's edge cuts reads as badly as one under a counter.
    const engine::Vec2 size = runtime.screenSize();
    // The overlap with the screen is needed because a neighbour wholly outside it is not in the
    // picture, and so cannot be cut by its edge.
    const auto cutByEdge = [&](const engine::SceneObject& object) {
        const auto rect = ScreenRectOf(object, *camera);
        return besideWhole && rect && engine::Overlaps(*rect, {0, 0, size.x, size.y}) &&
               (rect->x < 0 || rect->y < 0 || rect->x + rect->width > size.x || rect->y + rect->height > size.y);
    };
    for (const PictureSubject& subject : subjects)
        if (!InSight(driver, subject) || underHud(*subject.object))
            return false;
    return std::ranges::none_of(beside, [&](const engine::SceneObject* object) {
        return object != nullptr && object->activeInHierarchy() && (underHud(*object) || cutByEdge(*object));
    });
}

// Walks the spots in order and stops at the first from which the picture is clear, leaving the
// hero there. The order is therefore the preference, and SpotsAround gives nearest first. The
// objects pointed to must outlive all the walking. An empty also adds no condition.
bool StandClear(Driver& driver, const std::vector<PictureSubject>& subjects, const std::vector<engine::Vec3>& spots,
                const std::vector<const engine::SceneObject*>& beside, bool besideWhole,
                const std::function<bool()>& also) {
    // Time enough for the camera to catch up with the hero after a step.
    constexpr int kCameraRestFrames = 30;
    for (const engine::Vec3 spot : spots) {
        WalkPath(driver, spot, 4);
        driver.RunFrames(kCameraRestFrames);
        if (ClearOfHud(driver, subjects, beside, besideWhole) && (!also || also()))
            return true;
    }
    // When no spot will do, the hero goes back to the first one, with a longer time limit as he
    // may be several spots away.
    if (!spots.empty()) {
        WalkPath(driver, spots.front(), 10);
        driver.RunFrames(kCameraRestFrames);
    }
    return false;
}

// Judges one frame of a battle. The nearest enemy must be in sight, each watched figure on the
// screen must be whole and clear of the fixed display, and there must be enough enemies, allies
// and enemies at grips with a bot.
bool FightFramed(Driver& driver, float reach, const FightFraming& framing) {
    // The enemies within the framing's reach of the hero are the fight the player watches; by default the squads
    // waiting farther off, which stand at the top of the view under the level's bar wherever the hero is, are not.
    const engine::ecs::Matcher enemies = units::LivingEnemies().AllOf({GameMatcher::Transform});
    const engine::ecs::Matcher fighters = units::AttackTargets().AllOf({GameMatcher::Transform});
    engine::Runtime& runtime = *driver.runtime();
    const PictureSubject nearest = NearestEnemySubject(driver, reach, "an enemy in the battle");
    const auto hero = driver.game()->heroPosition();
    const engine::Camera* camera = PictureCamera(runtime.world());
    if (nearest.object == nullptr || !hero || camera == nullptr || !InSight(driver, nearest))
        return false;
    runtime.ui().Layout(runtime.screenSize());
    const engine::Vec2 size = runtime.screenSize();
    const engine::Rect screen{0, 0, size.x, size.y};
    // The counters, the level's bar and the side buttons stand along the screen's edges; the bars that ride
    // over the hero and the enemies in the middle of the fight are not what hides it.
    const float edge = size.y * 0.1f;
    const float room = size.y * kHudRoomShare;
    std::vector<engine::Rect> fixed;
    for (const engine::Rect& r : engine::HudRects(runtime.ui()))
        if (r.x < edge || r.y < edge || r.x + r.width > size.x - edge || r.y + r.height > size.y - edge)
            fixed.push_back({r.x - room, r.y - room, r.width + 2 * room, r.height + 2 * room});
    int inView = 0, alliesInView = 0, meeting = 0;
    const engine::SceneObject* heroFigure = HeroSubject(driver).object;
    // A bot within a stride of an enemy fights it; the middle of the screen is its middle third.
    constexpr float kAtGrips = 2.5f;
    // Only the height on the screen is tested, not left or right: on a screen 1080 high, the
    // middle of the enemy's box must lie between 360 and 720.
    const auto atGrips = [&](const engine::SceneObject& enemy, const engine::Rect& rect) {
        const float middle = rect.y + rect.height / 2;
        return middle > size.y / 3 && middle < size.y * 2 / 3 &&
               !ObjectsNear(driver, GameMatcher::AllOf({GameMatcher::Bot, GameMatcher::Alive, GameMatcher::Transform}),
                            enemy.transform().position(), kAtGrips)
                    .empty();
    };
    const std::vector<const engine::SceneObject*> watchedEnemies =
        ObjectsNear(driver, enemies, *hero, framing.watchedReach);
    // Without alliesWatched the list holds enemies alone, so the ally count stays 0 and a
    // fewestAlliesInView above 0 cannot be met.
    const std::vector<const engine::SceneObject*> watched =
        framing.alliesWatched ? ObjectsNear(driver, fighters, *hero, framing.watchedReach) : watchedEnemies;
    for (const engine::SceneObject* figure : watched) {
        if (figure == heroFigure && !framing.heroBoxWatched)
            continue;
        const auto rect = ScreenRectOf(*figure, *camera);
        if (!rect || !engine::Overlaps(*rect, screen))
            continue;  // off the screen: out of the picture, not cut by it
        const bool whole =
            rect->x >= 0 && rect->y >= 0 && rect->x + rect->width <= size.x && rect->y + rect->height <= size.y;
        // One figure cut by the edge or touching a fixed box spoils the whole frame, however many
        // others stand well.
        if (!whole || std::ranges::any_of(fixed, [&](const engine::Rect& r) { return engine::Overlaps(*rect, r); }))
            return false;
        // Enemies are told from allies by whether the same object is in watchedEnemies, which is
        // why both lists are gathered in the same frame.
        if (std::ranges::find(watchedEnemies, figure) != watchedEnemies.end()) {
            ++inView;
            // The test for a bot close by searches the game's entities, so it is skipped when the
            // framing asks for no meetings.
            meeting += framing.fewestMeeting > 0 && atGrips(*figure, *rect);
        } else if (figure != heroFigure)  // the hero is always in view; the allies are the bots beside him
            ++alliesInView;
    }
    return inView >= framing.fewestInView && alliesInView >= framing.fewestAlliesInView &&
           meeting >= framing.fewestMeeting && (!framing.heroInClearSight || InClearSight(driver, HeroSubject(driver)));
}

// Lets the bot fight on and looks at the frame every ten frames. On true the battle stands at the
// moment that passed, so the picture should be taken before more frames run.
bool FightUntilClear(Driver& driver, campaign::CampaignBot& bot, float reach, double seconds,
                     const FightFraming& framing) {
    return PlayUntil(
        driver, bot, [&] { return FightFramed(driver, reach, framing); }, seconds);
}

// Entities without a scene transform are left out. A figure standing at the point itself is
// included if it matches. The pointers belong to the scene, so use them before running frames that
// may remove the objects.
std::vector<const engine::SceneObject*> ObjectsNear(Driver& driver, const engine::ecs::Matcher& which, engine::Vec3 at,
                                                    float reach) {
    std::vector<const engine::SceneObject*> near;
    for (GameEntity found : Members(driver.game()->contexts().game, which))
        if (const engine::SceneTransform* transform = TransformOf(found);
            transform != nullptr && Flat(ScenePosition(found), at) <= reach)
            near.push_back(&transform->object());
    return near;
}

// Cages whose villager has been freed are left out even while their view still exists.
std::vector<const engine::SceneObject*> CagesNear(Driver& driver, engine::Vec3 at, float reach) {
    std::vector<const engine::SceneObject*> cages;
    for (GameEntity villager : Members(driver.game()->contexts().game, GameMatcher::LockedVillagerView))
        if (const LockedVillagerView* view = villager.lockedVillagerView().value.get();
            view != nullptr && !villager.isFreeVillager() && Flat(view->transform().position(), at) <= reach)
            cages.push_back(&view->object());
    return cages;
}

// A square grid of (2 * rings + 1) squared spots, nearest first. With step 2 and one ring that is
// 9: the centre, four at 2 and four at about 2.83. The centre comes first, so StandClear tries it
// first and returns to it; the stable sort keeps equal distances in the same order on each run.
std::vector<engine::Vec3> SpotsAround(engine::Vec3 at, float step, int rings) {
    std::vector<engine::Vec3> spots;
    for (int x = -rings; x <= rings; ++x)
        for (int z = -rings; z <= rings; ++z)
            spots.push_back(at + engine::Vec3{x * step, 0, z * step});
    std::ranges::stable_sort(spots, [&](engine::Vec3 a, engine::Vec3 b) { return Flat(a, at) < Flat(b, at); });
    return spots;
}

// Gathers the keys before going to the locks. Both lists are taken up front, while walking can use
// up an entity or end the bonus level, so each turn checks for both before it walks.
void OpenLocks(Driver& driver) {
    GameContext& game = driver.game()->contexts().game;
    for (GameEntity key : Members(game, GameMatcher::Key))
        if (!key.null() && See(driver).onBonusLevel)
            WalkPath(driver, ScenePosition(key), 30);
    // Doors first: a key chest may stand behind one.
    auto locks = Members(game, GameMatcher::Door);
    for (GameEntity chest : Members(game, GameMatcher::ChestKey))
        locks.push_back(chest);
    for (GameEntity lock : locks) {
        if (lock.null() || !See(driver).onBonusLevel)
            continue;
        // A lock's bounds are its button's zone.
        WalkPath(driver, lock.hasBounds() ? lock.bounds().value.center : ScenePosition(lock), 30);
        // A lock that vanishes counts as opened. One that does not open within 8 seconds is left,
        // and the round goes on to the next after a pause of 2 seconds.
        WaitUntil(
            driver, [&] { return lock.null() || (lock.hasLockOpened() && lock.lockOpened().value); }, 8);
        driver.RunFrames(2 * kFramesPerSecond);
    }
}

// The animal is recognised by its Collector effect, not by a component of its own. A null entity
// means there is none, which OnTrip and Teleporting check for.
GameEntity Wolf(GameContext& game) {
    for (GameEntity animal : Members(game, GameMatcher::Animal))
        if (animal.hasAnimalEffectType() && animal.animalEffectType().value == AnimalEffectType::Collector)
            return animal;
    return {};
}

// Read from the timer circle on the display rather than from the animal: true both when the
// ability is ready and while it is already acting.
bool WolfMayAct(Driver& driver) {
    for (UiEntity circle : Members(driver.game()->contexts().ui, UiMatcher::AnimalAbilityTimer))
        if ((circle.hasAnimalAbilityReadyForUse() && circle.animalAbilityReadyForUse().value) ||
            (circle.hasAnimalAbilityStateType() && circle.animalAbilityStateType().value == AbilityStateType::Acting))
            return true;
    return false;
}

// Needs all three money components and none of the flags for starter, chest, transferred, dropped
// or uncollectable money. Of two coins equally near, the first found is kept; nothing is returned
// when no coin fits.
std::optional<engine::Vec3> NearestLyingCoin(GameContext& game, engine::Vec3 from) {
    std::optional<engine::Vec3> best;
    for (GameEntity coin : Members(
             game, GameMatcher::AllOf({GameMatcher::Money, GameMatcher::UnStackedMoney, GameMatcher::LevitateMoney}))) {
        if (coin.isStarterMoney() || coin.isChestMoney() || coin.isTransferredMoney() || coin.isPlayerMoneyDrop() ||
            coin.isMoneyUncollectable())
            continue;
        const engine::Vec3 at = ScenePosition(coin);
        if (!best || Flat(at, from) < Flat(*best, from))
            best = at;
    }
    return best;
}

bool OnTrip(GameContext& game) {
    GameEntity wolf = Wolf(game);
    return !wolf.null() && wolf.hasAnimalTimerCollecting() && wolf.isAnimalStartingCollect();
}

bool Teleporting(GameContext& game) {
    GameEntity wolf = Wolf(game);
    return !wolf.null() && wolf.isAnimalTeleporting();
}

// False only if the card never appears within 5 seconds. Once it has been seen the result is true,
// even if it is still up after 15 more seconds; the 40 frames let the game move on after it
// closes.
bool WatchAdvert(Driver& driver) {
    if (!WaitUntil(
            driver, [&] { return Shown(driver, "FakeAdvCanvas/Card"); }, 5))
        return false;
    WaitUntil(
        driver, [&] { return !Shown(driver, "FakeAdvCanvas/Card"); }, 15);
    driver.RunFrames(40);
    return true;
}

// Steers in a straight line and asks holds before each hold of the stick. It gives up early when
// HoldStickTowards returns false, and the last test is made after the finger is lifted.
bool SteerUntil(Driver& driver, engine::Vec3 to, const std::function<bool()>& holds, double seconds) {
    const std::int64_t last = driver.frames() + static_cast<std::int64_t>(seconds * kFramesPerSecond);
    while (driver.frames() < last && !holds())
        if (!driver.HoldStickTowards(to))
            break;
    driver.LiftFinger();
    return holds();
}

}  // namespace playtest::tour

namespace playtest::tour {

// The subject's own top object is added to the windows given in over, so "FakeAdvCanvas/Card" adds
// "FakeAdvCanvas". A path without a slash adds itself whole. The object is null when nothing is
// found there.
PictureSubject WindowSubject(Driver& driver, const std::string& path, const std::string& what,
                             const std::vector<std::string>& over) {
    PictureSubject subject{.what = what, .object = Find(driver, path), .windows = over};
    subject.windows.push_back(path.substr(0, path.find('/')));
    return subject;
}

// The object is null when the world holds no PlayerView, so callers must be ready for that.
PictureSubject HeroSubject(Driver& driver) {
    const auto* hero = driver.runtime()->world().FindBehaviour<PlayerView>();
    return {.what = "the hero", .object = hero != nullptr ? &hero->object() : nullptr};
}

PictureSubject FurySubject(Driver& driver) {
    const auto* hero = driver.runtime()->world().FindBehaviour<PlayerView>();
    const engine::ParticleEffect* fury = hero != nullptr ? hero->bladeFuryAbilityEffect.get() : nullptr;
    return {.what = "the Blade Fury", .object = fury != nullptr ? &fury->object() : nullptr};
}

// A band past the end of the hero's blades gives a null object instead of reading outside the
// list.
PictureSubject BuffBladeSubject(Driver& driver, std::size_t band, const std::string& what) {
    const auto* hero = driver.runtime()->world().FindBehaviour<PlayerView>();
    const engine::SceneObject* blade =
        hero != nullptr && band < hero->buffBlades.size() ? hero->buffBlades[band].get() : nullptr;
    return {.what = what, .object = blade};
}

PictureSubject EntitySubject(GameEntity entity, const std::string& what) {
    const engine::SceneTransform* at = entity.null() ? nullptr : TransformOf(entity);
    return {.what = what, .object = at != nullptr ? &at->object() : nullptr};
}

// Starting best at reach makes one comparison do both jobs: an entity must be nearer than reach
// and nearer than the best so far. At exactly reach it is left out, unlike in ObjectsNear. With no
// hero or no match, the object is null.
PictureSubject NearestSubject(Driver& driver, const engine::ecs::Matcher& which, float reach, const std::string& what) {
    const auto hero = driver.game() != nullptr ? driver.game()->heroPosition() : std::nullopt;
    GameEntity nearest;
    float best = reach;
    if (hero)
        for (GameEntity found : Members(driver.game()->contexts().game, which))
            if (const float away = Flat(ScenePosition(found), *hero); away < best) {
                best = away;
                nearest = found;
            }
    return EntitySubject(nearest, what);
}

// Tries the enemies within reach from nearest to farthest and takes the first in sight. If none
// is, it falls back to the plain nearest, which may be hidden, so FightFramed tests its sight
// again.
PictureSubject NearestEnemySubject(Driver& driver, float reach, const std::string& what) {
    const engine::ecs::Matcher enemies = units::LivingEnemies().AllOf({GameMatcher::Transform});
    const auto hero = driver.game() != nullptr ? driver.game()->heroPosition() : std::nullopt;
    if (!hero)
        return NearestSubject(driver, enemies, reach, what);
    // In the thick of a fight the nearest enemy often stands behind a bot or a spider: the nearest one in sight.
    std::vector<std::pair<float, GameEntity>> byDistance;
    for (GameEntity found : Members(driver.game()->contexts().game, enemies))
        if (const float away = Flat(ScenePosition(found), *hero); away < reach)
            byDistance.emplace_back(away, found);
    // Sorts by distance alone, so two entities are never compared with each other.
    std::ranges::sort(byDistance, {}, &std::pair<float, GameEntity>::first);
    for (const auto& [away, enemy] : byDistance)
        if (const PictureSubject subject = EntitySubject(enemy, what); InSight(driver, subject))
            return subject;
    return NearestSubject(driver, enemies, reach, what);
}

}  // namespace playtest::tour

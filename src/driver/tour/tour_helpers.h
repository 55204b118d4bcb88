#pragma once
// The tour's ways of looking at the game and acting in it through the driver, which scenario tests share: an object
// by its name, what a finger can reach, waiting on a condition, walking and steering the hero, and small questions
// about the hero and its companions.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "driver/campaign/campaign_bot.h"
#include "driver/campaign/sight.h"
#include "driver/driver.h"
#include "driver/returning_player.h"
#include "driver/tour/picture_subject.h"
#include "ecs/contexts.h"
#include "engine/core/geometry.h"
#include "engine/ecs/matcher.h"

namespace engine {
class SceneObject;
}

namespace playtest::tour {

inline constexpr int kFramesPerSecond = 60;

// The bot that plays stages for the tour: it takes no pictures of its own, so the tour's pictures are the ones its
// report lists.
inline constexpr campaign::CampaignOptions kTourBot{.stagePictures = false};

// The distance between two points on the ground, heights aside.
float Flat(engine::Vec3 a, engine::Vec3 b);

// An object by its name, or by a path whose first name is found anywhere ("SettingsScreen/Window/Close").
engine::SceneObject* Find(Driver& driver, const std::string& path);

// Whether that object is there and shows.
bool Shown(Driver& driver, const std::string& name);

// Whether a picture of that subject would be taken now: it shows, whole on the screen and uncovered.
bool InSight(Driver& driver, const PictureSubject& subject);

// The share of a figure of a fight that other models may stand in front of where a picture is of that figure.
inline constexpr float kMostlyClear = 0.15f;

// Whether a subject of the world is in sight and other models stand in front of no more than `mostCovered` of it
// (a share): a figure a player picks out at a glance, not one dug out of a heap.
bool InClearSight(Driver& driver, const PictureSubject& subject, float mostCovered = kMostlyClear);

// Whether a figure of a fight stands out of it: in clear sight as above, and every fighter within `reach` of it
// (either side, the hero, the companions) whole on the screen or off it, none under the heads-up display, so
// that the fight round the figure is not a heap cut at the screen's edge.
bool StandsOut(Driver& driver, const PictureSubject& subject, float reach);

// Whether a finger can reach a button of that name, or whose path ends in it.
bool Tappable(Driver& driver, const std::string& name);

// Runs frames until the condition holds, for at most this many seconds' worth of frames (a paused game counts
// too, so frames rather than game time).
bool WaitUntil(Driver& driver, const std::function<bool()>& holds, double seconds);

// The bot plays until the condition holds; false after this much game time.
bool PlayUntil(Driver& driver, campaign::CampaignBot& bot, const std::function<bool()>& holds, double seconds);

// What a player sees of the running game now.
campaign::Sight See(Driver& driver);

// What a picture waits for before it is taken: the finger off the screen, the bonus buttons in place and no hit
// flash on the hero. A replay that must match a run with a picture waits the same.
void Settle(Driver& driver);

// Holds the stick towards a point until the hero stands within `radius`, at most `seconds` of frames.
bool Walk(Driver& driver, engine::Vec3 to, float radius, double seconds);

// Whether a model shows with its hit flash lit above `least` (0 to 1): the red a blow paints on any of its pieces,
// strongest as it lands and fading over a fifth of a second.
bool HitFlashLit(const engine::SceneObject& model, float least = 0.0f);

// Whether the hero flies the glider.
bool Flying(GameContext& game);

// Whether the hero is in the warden's form.
bool InWardenForm(GameContext& game);

// Whether the hero's Blade Fury is whirling.
bool InBladeFury(GameContext& game);

// One frame of holding ground by the nearest enemy: the stick towards it while it is farther than `reach`.
void CloseIn(Driver& driver, float reach);

// The window resized, as a phone turned or a desktop window dragged, and two frames run.
void Resize(Driver& driver, int width, int height);

// Whether the hero holds a buff that is on (the magnet, the rainbow sword), read by `on`.
bool HeroBuffOn(GameContext& game, const engine::ecs::Matcher& buff, bool (*on)(GameEntity));

// One frame of covering the companion's stand: the hero goes up to the nearest enemy, turns its back on it a
// few steps short, and waits there, so that the companion, which keeps behind the hero, stands between them.
void Cover(Driver& driver, bool& turned);

// Stands the hero in a zone until `done` holds: a player waiting for the coins to go in.
bool PayInto(Driver& driver, GameEntity zone, const std::function<bool()>& done);

// A camp with silver enough for its armoury and the armoury's first upgrade, on a stage where the armoury stands.
inline const ReturningPlayer kArmouryCamp{.row = 4, .heroLevel = 5, .silver = 100};

// The camp's armoury bought in its zone, as a player pays for it: the armoury, or null where there is none or it
// was not bought.
GameEntity BuyCampArmoury(Driver& driver);

// The hero buys the camp's armoury, then its first upgrade in the zone beside it, standing in each as a player
// pays: true once the hero holds the upgraded blade (weapon level 2 or more).
bool BuyArmouryUpgrade(Driver& driver);

// The next corner of the walkable area's way from one point to another, or the end itself where the way is
// straight (or there is none).
engine::Vec3 NextCorner(Driver& driver, engine::Vec3 from, engine::Vec3 to);
// The hero walks a path the navigation finds to a spot, for at most the given seconds.
void WalkPath(Driver& driver, engine::Vec3 at, double seconds);

// A bonus level's keys, as a player gathers them, then each lock they open: the hero stands on the door's or the
// key chest's button until its timer has run out and it opens.
void OpenLocks(Driver& driver);

// The companion that fetches coins, or a null entity.
GameEntity Wolf(GameContext& game);

// Whether the companion's ability circle lets it set out now: ready, or already acting.
bool WolfMayAct(Driver& driver);

// The nearest coin that has landed and hovers on the ground, free for anyone to take.
std::optional<engine::Vec3> NearestLyingCoin(GameContext& game, engine::Vec3 from);

// Whether the wolf is out on a trip to a coin.
bool OnTrip(GameContext& game);

// Whether the wolf shrinks away, moves unseen or grows back at the end of a teleport.
bool Teleporting(GameContext& game);

// Watches the advert a tap has started to its end; false when none showed.
bool WatchAdvert(Driver& driver);

// Whether every one of these subjects shows whole on the screen and clear of the heads-up display: no piece of it
// under a counter, the level's bar or a side button, where the player would look past it. The things beside them
// (`beside`, null ones skipped) may lie off the screen, but none under the display; with `besideWhole`, none cut by
// the screen's edge either.
bool ClearOfHud(Driver& driver, const std::vector<PictureSubject>& subjects,
                const std::vector<const engine::SceneObject*>& beside = {}, bool besideWhole = false);

// Where a picture's standpoint is free to choose: the hero walks to the first of these spots, nearest the one asked
// for first, from which the subjects stand clear of the heads-up display, and waits there for the camera to come to
// rest. With none such he goes back to the first spot. Whether a clear one was found. A spot must also meet
// `also`, where one is given: what else the picture asks of its standpoint.
bool StandClear(Driver& driver, const std::vector<PictureSubject>& subjects, const std::vector<engine::Vec3>& spots,
                const std::vector<const engine::SceneObject*>& beside = {}, bool besideWhole = false,
                const std::function<bool()>& also = {});

// What a picture of a fight may ask for besides: enough of the fight whole on the screen, and the hero free of the
// figures round him rather than lost among them. `watchedReach` is how far from the hero the enemies that must
// show whole or not at all may stand; with `alliesWatched` the hero's own bots and companions there must too, and
// `fewestAlliesInView` of them must show, so that both sides of the fight are in the picture.
struct FightFraming {
    int fewestInView = 0;
    bool heroInClearSight = false;
    float watchedReach = 12.0f;
    bool alliesWatched = false;
    int fewestAlliesInView = 0;
    // How many enemies in view must stand at grips with the hero's bots, within a stride of one, in the middle of
    // the screen's height: where the two sides meet, not one of them waiting for the other.
    int fewestMeeting = 0;
    // With false the hero's own box, which spans the ring of his aura and so reaches the ability button from the
    // middle of the screen, may run under the display; the fighters round him may not.
    bool heroBoxWatched = true;
};

// The bot fights on, for at most `seconds`, until the living enemy nearest the hero, within `reach`, is in sight and
// the enemies round the hero show whole or not at all, clear of the counters, the level's bar and the side buttons:
// the moment of a battle a player watching it sees whole, framed as `framing` asks. Whether such a moment came.
bool FightUntilClear(Driver& driver, campaign::CampaignBot& bot, float reach, double seconds,
                     const FightFraming& framing = {});
// Whether the battle stands so framed now.
bool FightFramed(Driver& driver, float reach, const FightFraming& framing);

// The objects of the entities of this kind whose place lies within `reach` of a point on the ground.
std::vector<const engine::SceneObject*> ObjectsNear(Driver& driver, const engine::ecs::Matcher& which, engine::Vec3 at,
                                                    float reach);

// The cages of the villagers still locked up whose place lies within `reach` of a point on the ground.
std::vector<const engine::SceneObject*> CagesNear(Driver& driver, engine::Vec3 at, float reach);

// The spots round a standpoint, itself first and then the others on a square grid of this step out to `rings`
// steps away, nearest first.
std::vector<engine::Vec3> SpotsAround(engine::Vec3 at, float step, int rings);

// Holds the stick towards a point until the condition holds, at most `seconds` of frames.
bool SteerUntil(Driver& driver, engine::Vec3 to, const std::function<bool()>& holds, double seconds);

}  // namespace playtest::tour

namespace playtest::tour {

// The subjects most pictures are of. Each names what it is, for a refusal, and holds a null object when the
// thing is not there, which the check refuses in turn.

// A window or screen the picture is of, by its path ("SettingsScreen/Window"); the first name of the path is
// the window that may cover the rest, as may the windows it opened over (`over`).
PictureSubject WindowSubject(Driver& driver, const std::string& path, const std::string& what,
                             const std::vector<std::string>& over = {});

// The hero as it stands in the world.
PictureSubject HeroSubject(Driver& driver);

// The hero's Blade Fury, drawn while its blades whirl.
PictureSubject FurySubject(Driver& driver);
// The sword bonus's blade of the band at `band` of the hero's bonus blades (0 steel, 1 rainbow, 2 magic), named
// `what`: the picture is refused when the hero holds another band's blade.
PictureSubject BuffBladeSubject(Driver& driver, std::size_t band, const std::string& what);

// An entity of the game, by its scene object.
PictureSubject EntitySubject(GameEntity entity, const std::string& what);

// The entity of those the matcher finds nearest the hero, within `reach` on the ground.
PictureSubject NearestSubject(Driver& driver, const engine::ecs::Matcher& which, float reach, const std::string& what);

// The living enemy nearest the hero, within `reach` on the ground, that is in sight; the nearest of all when none is.
PictureSubject NearestEnemySubject(Driver& driver, float reach, const std::string& what);

}  // namespace playtest::tour

// The bonus levels: their list, chests, play and leaving
#include "driver/tour/tour_scenes.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <iterator>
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
#include "ecs/contexts.h"
#include "engine/anim/animator.h"
#include "engine/app/runtime.h"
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
#include "engine/ui/ui_event_system.h"
#include "game/base/bot_spawn/building_rules.h"
#include "game/levels/flag/winner_flag_view.h"
#include "game/player/effects/pig_transport_view.h"
#include "game/units/model/unit.h"
#include "game/units/model/unit_services.h"
#include "meta/scene/tutorial/village_tutorial_views.h"

namespace playtest::tour {

using campaign::Sight;
using engine::ecs::Matcher;

namespace {

// A bonus level's chests of every kind, and its keys, which a picture of the level keeps whole or leaves out.
std::vector<const engine::SceneObject*> ChestsNear(Driver& driver, engine::Vec3 at, float reach = 14.0f) {
    return ObjectsNear(driver,
                       GameMatcher::AnyOf({GameMatcher::Key, GameMatcher::ChestView, GameMatcher::ChestKey,
                                           GameMatcher::ChestBonusPack, GameMatcher::ChestEventType}),
                       at, reach);
}

// Whether two rectangles of the screen share any of it.
bool Meet(const engine::Rect& a, const engine::Rect& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

// Whether every one of these models lies clear of the ground arrow at the hero's feet and of the hint line at the
// bottom of the screen, which would draw over a figure of the fight or under it.
bool ClearOfGuidance(Driver& driver, const std::vector<const engine::SceneObject*>& models) {
    const engine::Camera* camera = PictureCamera(driver.runtime()->world());
    if (camera == nullptr)
        return false;
    driver.runtime()->ui().Layout(driver.runtime()->screenSize());
    std::vector<engine::Rect> guides;
    for (const char* guide : {"TutorialGroundArrow/Chevron", "BaseGuidanceArrow/Chevron", "HintLine"})
        if (const engine::SceneObject* shown = Find(driver, guide); shown != nullptr && shown->activeInHierarchy())
            if (const auto rect = ScreenRectOf(*shown, *camera))
                guides.push_back(*rect);
    return std::ranges::none_of(models, [&](const engine::SceneObject* model) {
        const auto rect = model != nullptr ? ScreenRectOf(*model, *camera) : std::nullopt;
        return rect && std::ranges::any_of(guides, [&](const engine::Rect& guide) { return Meet(*rect, guide); });
    });
}

// The share of the first rectangle of the screen that the second covers.
float ShareCovered(const engine::Rect& a, const engine::Rect& b) {
    const float width = std::min(a.x + a.width, b.x + b.width) - std::max(a.x, b.x);
    const float height = std::min(a.y + a.height, b.y + b.height) - std::max(a.y, b.y);
    return width > 0 && height > 0 && a.width * a.height > 0 ? width * height / (a.width * a.height) : 0.0f;
}

// Whether the hero and the foe he strikes read as two figures on the screen: the foe stands beside him, sharing
// little of his width, and no other enemy, standing or fallen, nor a witch's burst runs far into his figure (his
// body alone, the blade's swish and the arrows in him aside). A witch's flask still in flight across him reads as a
// green block stuck to his head, so none may cross him at all.
bool ReadsApart(Driver& driver, const engine::SceneObject& struck) {
    constexpr float kMostWidthShared = 0.3f;
    constexpr float kMostRunInto = 0.2f;
    const engine::Camera* camera = PictureCamera(driver.runtime()->world());
    const PictureSubject hero = HeroSubject(driver);
    const engine::SceneTransform* body = hero.object != nullptr ? hero.object->transform().Find("Body") : nullptr;
    const auto figure = camera != nullptr && body != nullptr ? ScreenRectOf(body->object(), *camera) : std::nullopt;
    const auto foe = camera != nullptr ? ScreenRectOf(struck, *camera) : std::nullopt;
    if (!figure || !foe || figure->width <= 0)
        return false;
    const float widthShared = std::min(figure->x + figure->width, foe->x + foe->width) - std::max(figure->x, foe->x);
    if (widthShared > kMostWidthShared * figure->width)
        return false;
    GameContext& game = driver.game()->contexts().game;
    // How much of the hero's figure another model covers on the screen, the struck foe left out.
    const auto covers = [&](GameEntity entity) {
        const engine::SceneTransform* at = TransformOf(entity);
        if (at == nullptr || !at->object().activeInHierarchy() || &at->object() == &struck)
            return 0.0f;
        const auto rect = ScreenRectOf(at->object(), *camera);
        return rect ? ShareCovered(*figure, *rect) : 0.0f;
    };
    for (GameEntity flask : Members(game, GameMatcher::AllOf({GameMatcher::ProjectileFlask, GameMatcher::Transform})))
        if (covers(flask) > (flask.isProjectileReachedDistance() ? kMostRunInto : 0.0f))
            return false;
    return std::ranges::none_of(Members(game, GameMatcher::AllOf({GameMatcher::Enemy, GameMatcher::Transform})),
                                [&](GameEntity enemy) { return covers(enemy) > kMostRunInto; });
}
}  // namespace

// Each of a bonus level's chests that `wanted` picks: the hero walks into its zone, stays, and opens what it
// offers with the advert the chest asks for (an event chest asks for it by itself once its ring has filled).
void Tour::OpenBonusChests(Driver& driver, const std::function<bool(GameEntity)>& wanted, const std::string& shot,
                           const std::string& picture, engine::Vec3 standOff) {
    // What is left of the ring's time when the picture is taken: the ring round the hero's feet all but full.
    constexpr float kRingAlmostFull = 0.4f;
    for (GameEntity chest : Members(driver.game()->contexts().game, GameMatcher::ChestBonusPack)) {
        if (chest.null() || !chest.hasBounds() || !wanted(chest) || !See(driver).onBonusLevel)
            continue;
        WalkPath(driver, chest.bounds().value.center + (picture.empty() ? engine::Vec3{} : standOff), 30);
        // The chest with the hero on its button, its ring filling, before its offer comes over it.
        if (!picture.empty()) {
            const engine::SceneTransform* at = TransformOf(chest);
            if (!WaitUntil(
                    driver,
                    [&] {
                        return chest.hasChestBonusViewTimer() && chest.chestBonusViewTimer().value < kRingAlmostFull;
                    },
                    4))
                Miss(picture, "the chest's ring did not fill with the hero on its button");
            TakeInSight(driver, picture, {.what = "the chest", .object = at != nullptr ? &at->object() : nullptr});
        }
        // A chest's offer stops the game's clock while it shows.
        if (WaitUntil(
                driver, [&] { return Tappable(driver, "ChestMessage/Open"); }, 6)) {
            Tap(driver, "ChestMessage/Open", shot);
            driver.RunFrames(5 * kFramesPerSecond);
        }
    }
}

// Opens the bonus list from the camp and plays the bonus level of that row of it; false, recorded as missed
// for `shot`, when a finger cannot reach the buttons on the way.
bool Tour::EnterBonusLevel(Driver& driver, int row, const std::string& shot) {
    if (!playtest::EnterBonusLevel(driver, row))
        return Miss(shot, "no finger reached the bonus list's buttons");
    return true;
}

// Level 3 with a hero of level 5: the first cave, played as the bot plays a stage, then the old mine.
void Tour::BonusLevelPlayed() {
    auto driver = NewDriver();
    if (!StartFrom(*driver, {.row = 4, .heroLevel = 5})) {
        Miss("bonus_level_fight", "the save did not start");
        return Finish(*driver, "bonus level played");
    }
    if (!EnterBonusLevel(*driver, 0, "bonus_level_fight"))
        return Finish(*driver, "bonus level played");
    // The cave as the bot plays a stage, and the ability button whenever its lesson asks; the lesson comes
    // first, on the way in, then the hero gathers the cave's keys and chests, then the bot takes it to the flag.
    // The fight picture comes later, in the mine, whose squads are larger.
    campaign::CampaignBot bot(*driver, kTourBot);
    // The ability's lesson is over once the bonus tutorial has moved past its first step.
    const auto lessonDone = [&] {
        GameEntity profile = driver->game()->contexts().game.userDataEntity();
        return !profile.null() && profile.hasBonusTutorialCurrentStep() &&
               profile.bonusTutorialCurrentStep().value > 1000;
    };
    // An enemy that the hero fights, close by, or null; one before the hero's face first.
    const auto foe = [&]() -> const engine::SceneObject* {
        const auto hero = driver->game()->heroPosition();
        const auto heroes = Members(driver->game()->contexts().game, GameMatcher::Player);
        if (!hero || heroes.empty() || !See(*driver).onBonusLevel)
            return nullptr;
        const engine::Vec3 facing = Forward(heroes.front());
        const engine::SceneObject* beside = nullptr;
        for (GameEntity enemy :
             Members(driver->game()->contexts().game, units::LivingEnemies().AllOf({GameMatcher::Transform}))) {
            const engine::SceneTransform* at = TransformOf(enemy);
            const float apart = Flat(ScenePosition(enemy), *hero);
            if (at == nullptr || apart >= 3.5f)
                continue;
            const engine::Vec3 toward = ScenePosition(enemy) - *hero;
            if (facing.x * toward.x + facing.z * toward.z > 0.5f * apart)
                return &at->object();
            beside = beside != nullptr ? beside : &at->object();
        }
        return beside;
    };
    // Whether the hero's sword is mid-swing: its swish of sparks plays for the length of a blow.
    const auto swinging = [&] {
        const engine::SceneObject* swish = Find(*driver, "SwordSwish");
        const auto* sparks = swish != nullptr ? swish->GetBehaviour<engine::ParticleEffect>() : nullptr;
        return sparks != nullptr && sparks->isPlaying();
    };
    // Whether an enemy is in sight with none of the foes round the hero tucked under the display (the exit
    // button, the counters), where a store picture would show them cut.
    const auto uncut = [&](const PictureSubject& subject) {
        const auto hero = driver->game()->heroPosition();
        return hero &&
               ClearOfHud(*driver, {subject},
                          ObjectsNear(*driver, units::LivingEnemies().AllOf({GameMatcher::Transform}), *hero, 8.0f));
    };
    // A foe close by that flashes from a blow that has just landed, in sight, or no subject.
    const auto struckFoe = [&]() -> PictureSubject {
        const auto hero = driver->game()->heroPosition();
        if (!hero)
            return {};
        for (GameEntity enemy :
             Members(driver->game()->contexts().game,
                     units::LivingEnemies().AllOf({GameMatcher::Transform, GameMatcher::HitHighlight}))) {
            const engine::SceneTransform* at = TransformOf(enemy);
            if (at == nullptr || enemy.hitHighlight().value <= 0.3f || Flat(ScenePosition(enemy), *hero) >= 3.5f)
                continue;
            const PictureSubject subject{.what = "an enemy the hero strikes", .object = &at->object()};
            if (uncut(subject))
                return subject;
        }
        return {};
    };
    // How many living enemies stand within this reach of the hero.
    const auto foesWithin = [&](float reach) {
        const auto hero = driver->game()->heroPosition();
        int near = 0;
        for (GameEntity enemy :
             Members(driver->game()->contexts().game, units::LivingEnemies().AllOf({GameMatcher::Transform})))
            near += hero && Flat(ScenePosition(enemy), *hero) < reach;
        return near;
    };
    // The fight picture is taken the first time an enemy close by shows clear of the display with a squad round it
    // (a foe or two alone read as a meeting, not a fight), none of them under the ground arrow or the hint line and
    // no chest cut at the screen's edge. At the clash (`clash`) two of them must already be within the hero's reach
    // and the picture waits for his blow to land and the foe to flash, a squad still walking up in a row being no
    // fight yet; without a blow it is put off. For the clash's first moments the blow must also find the foe
    // beside the hero, the two reading apart (ReadsApart), not a knot of him and the foes pressed on him; after
    // that any blow will do. A foe felled beside him, its squad still on him, is taken before any blow. Later in
    // the fight a foe in reach will do, caught as the blow lands when one comes within a moment, else as the blow
    // falls.
    constexpr int kFewestFoes = 3;
    constexpr int kFewestAtTheClash = 2;
    constexpr float kAroundTheHero = 7.0f;
    // The hero's reach as the game has it now (the warden's form changes it).
    const auto bladeReach = [&] {
        const auto heroes = Members(driver->game()->contexts().game, GameMatcher::Player);
        return !heroes.empty() && heroes.front().hasAttackRange() ? heroes.front().attackRange().value : 0.0f;
    };
    bool pictured = false;
    // Until then a blow at the clash must read apart; whether the guard has yet closed in for one.
    std::int64_t apartUntil = 0;
    bool closedIn = false;
    const auto clearFoe = [&] {
        const PictureSubject subject{.what = "an enemy the hero fights", .object = foe()};
        return subject.object != nullptr && uncut(subject) ? subject : PictureSubject{};
    };
    const auto pictureFight = [&](bool clash) {
        const auto hero = driver->game()->heroPosition();
        if (pictured || !hero || clearFoe().object == nullptr || foesWithin(kAroundTheHero) < kFewestFoes ||
            (clash && foesWithin(bladeReach()) < kFewestAtTheClash) ||
            !ClearOfHud(*driver, {HeroSubject(*driver)}, ChestsNear(*driver, *hero), true) ||
            !ClearOfGuidance(*driver,
                             ObjectsNear(*driver, units::LivingEnemies().AllOf({GameMatcher::Transform}), *hero, 8.0f)))
            return pictured;
        closedIn = true;
        Settle(*driver);
        // The hero strikes by itself at a foe in reach once the finger is off. The picture waits for a blow
        // that finds him in the open, not behind a foe that has stepped between him and the camera, nor washed
        // out by the flash of a blow he takes himself.
        const auto heroClear = [&] {
            const PictureSubject self = HeroSubject(*driver);
            return self.object != nullptr && !HitFlashLit(*self.object, 0.2f) && InClearSight(*driver, self, 0.05f);
        };
        const auto landed = [&] {
            const PictureSubject struck = struckFoe();
            return struck.object != nullptr && heroClear() &&
                   (!clash || driver->frames() >= apartUntil || ReadsApart(*driver, *struck.object));
        };
        // Better still is a foe he fells: it greys and bursts into smoke beside him, its coin flying, while the
        // rest of the squad is still on him. The picture is of the puff once it has swelled, a quarter second on,
        // or of the first frame after that the hero shows clear of it, before it has thinned away.
        constexpr int kPuffFull = 14;
        constexpr int kPuffThin = 42;
        constexpr int kFewestLeft = 2;
        std::vector<GameEntity> standing;
        const engine::SceneObject* fallen = nullptr;
        std::int64_t fellAt = 0;
        const auto felled = [&] {
            // A fall whose puff has passed with the hero hidden or the squad gone makes way for the next.
            if (fallen != nullptr && driver->frames() > fellAt + kPuffThin)
                fallen = nullptr;
            if (fallen != nullptr)
                return driver->frames() >= fellAt + kPuffFull && heroClear() &&
                       foesWithin(kAroundTheHero) >= kFewestLeft;
            for (GameEntity enemy : standing) {
                const engine::SceneTransform* at = enemy.null() ? nullptr : TransformOf(enemy);
                if (at != nullptr && !enemy.isAlive()) {
                    fallen = &at->object();
                    fellAt = driver->frames();
                    break;
                }
            }
            standing.clear();
            const auto heroNow = driver->game()->heroPosition();
            for (GameEntity enemy :
                 Members(driver->game()->contexts().game, units::LivingEnemies().AllOf({GameMatcher::Transform})))
                if (heroNow && Flat(ScenePosition(enemy), *heroNow) < 3.5f)
                    standing.push_back(enemy);
            return false;
        };
        if (WaitUntil(*driver, felled, clash ? 4.0 : 1.5)) {
            pictured = TakeInSight(*driver, "bonus_level_fight", {.what = "an enemy the hero fells", .object = fallen});
        } else if (WaitUntil(*driver, landed, clash ? 3.0 : 1.5)) {
            pictured = TakeInSight(*driver, "bonus_level_fight", struckFoe());
        } else if (!clash) {
            WaitUntil(
                *driver, [&] { return swinging() && clearFoe().object != nullptr && heroClear(); }, 0.5);
            if (const PictureSubject subject = clearFoe(); subject.object != nullptr && heroClear())
                pictured = TakeInSight(*driver, "bonus_level_fight", subject);
        }
        return pictured;
    };
    const auto fight = [&](bool toTheFlag) {
        PlayUntil(
            *driver, bot,
            [&] {
                if (Tappable(*driver, "AbilityButton/Face"))
                    Tap(*driver, "AbilityButton/Face", "bonus_level_fight");
                return !See(*driver).onBonusLevel || (!toTheFlag && lessonDone());
            },
            120);
        driver->LiftFinger();
    };
    fight(false);
    OpenLocks(*driver);
    // Then the cave's chests but the speed chest: the fight is on foot, the pig being the ride's own picture.
    OpenBonusChests(
        *driver, [](GameEntity chest) { return !chest.hasSpeedEffectFactor(); }, "bonus_level_fight");
    fight(true);
    Finish(*driver, "bonus level played");
    // The old mine next, whose vault has a door: its two keys, the door and the vault's chest, each pictured as it
    // opens. Then the mine once more, its locks opened on the way in, its crews beaten, the fight pictured among the
    // deep guard, and the hero leaves by its exit portal.
    driver = NewDriver();
    if (!StartFrom(*driver, {.row = 4, .heroLevel = 5}) || !EnterBonusLevel(*driver, 1, "bonus_level_fight"))
        return Finish(*driver, "bonus level played");
    // The keys first, then the vault's door, pictured as it swings open to the first key; then the hero goes in to
    // the vault's chest, pictured as the second key bursts it open.
    GameContext& vault = driver->game()->contexts().game;
    for (GameEntity key : Members(vault, GameMatcher::Key))
        if (!key.null())
            WalkPath(*driver, ScenePosition(key), 30);
    const auto doors = Members(vault, GameMatcher::Door);
    const auto chests = Members(vault, GameMatcher::ChestKey);
    if (!doors.empty() && !chests.empty()) {
        GameEntity door = doors.front();
        // The hero stands on the door's button until the key opens it. Its lock flies up, then the two leaves
        // swing out towards him, then the door shrinks away: the picture is of the leaves half way round, their
        // planks and bands turned to the camera rather than edge-on, the lock in the air over the vault's red
        // runner. He holds the button from its near edge, so that the swinging leaves stay between the screen's
        // edges.
        constexpr int kLeavesHalfOpen = 40;
        constexpr float kNearEdge = 1.2f;
        const engine::Vec3 doorway = door.hasBounds() ? door.bounds().value.center : ScenePosition(door);
        WalkPath(*driver, doorway + engine::Vec3{0, 0, -kNearEdge}, 30);
        driver->LiftFinger();
        const bool unlocked = WaitUntil(
            *driver, [&] { return door.null() || (door.hasUnlockedDoor() && door.unlockedDoor().value); }, 8);
        driver->RunFrames(kLeavesHalfOpen);
        const engine::SceneTransform* swung = TransformOf(door);
        if (unlocked && swung != nullptr)
            TakeInSight(*driver, "bonus_level_door",
                        {.what = "the vault's door as it opens", .object = &swung->object()});
        else
            Miss("bonus_level_door", "the first key did not open the vault's door");
        driver->RunFrames(2 * kFramesPerSecond - kLeavesHalfOpen);
        const engine::SceneTransform* look = TransformOf(chests.front());
        const PictureSubject vaultChest{.what = "the vault's chest bursting open",
                                        .object = look != nullptr ? &look->object() : nullptr};
        // The second key opens the chest as the hero stands on its button, from the button's left so that the
        // vault's mushroom chest beyond it on the right stays out of the view. The chest vanishes in a puff of
        // smoke the moment it opens and throws its gold up out of it: the picture is of the gold at the top of its
        // arc over the smoke, a fifth of a second on.
        constexpr int kGoldAloft = 12;
        GameEntity chest = chests.front();
        const auto opened = [&] { return chest.null() || (chest.hasLockOpened() && chest.lockOpened().value); };
        WalkPath(
            *driver,
            (chest.hasBounds() ? chest.bounds().value.center : ScenePosition(chest)) + engine::Vec3{-1.2f, 0, -0.6f},
            20);
        if (WaitUntil(*driver, opened, 8)) {
            driver->LiftFinger();
            driver->RunFrames(kGoldAloft);
            TakeInSight(*driver, "bonus_level_vault", vaultChest);
        } else {
            Miss("bonus_level_vault", "the vault's chest did not open with its key");
        }
    } else {
        Miss("bonus_level_vault", "the mine has no vault door or chest");
    }
    Finish(*driver, "bonus level played");
    // The mine afresh for its fight, so that how the guard meets the hero hangs on no moment the pictures of the
    // locks were waited for.
    driver = NewDriver();
    if (!StartFrom(*driver, {.row = 4, .heroLevel = 5}) || !EnterBonusLevel(*driver, 1, "bonus_level_fight"))
        return Finish(*driver, "bonus level played");
    GameContext& mine = driver->game()->contexts().game;
    OpenLocks(*driver);
    // The deep guard is the mine's largest squad: the hero waits for it off to the left of its post and short of
    // it, so that its foes come at him from his right and the one he strikes stands beside him on the screen
    // rather than stacked before his face, and none comes on under the exit button; pictured once two of it are
    // on him. Where the guard has not closed in on him there within a few seconds (on a wide screen its witch
    // stays at her post under the counters, and the fight round him never shows whole) he steps in two steps
    // left of the post. Failing all that the bot fights on until the picture is taken.
    if (const engine::SceneObject* guard = Find(*driver, "Squads/DeepGuard")) {
        const engine::Vec3 post = guard->transform().position();
        WalkPath(*driver, post + engine::Vec3{-4.0f, 0, -4.0f}, 20);
        driver->LiftFinger();
        // Each look at the fight may itself play on a few seconds, so the waits are kept to game time.
        const std::int64_t giveUp = driver->frames() + 8 * kFramesPerSecond;
        const std::int64_t stepIn = driver->frames() + 3 * kFramesPerSecond;
        apartUntil = driver->frames() + 6 * kFramesPerSecond;
        bool stepped = false;
        while (!pictureFight(true) && driver->frames() < giveUp) {
            driver->RunFrames(5);
            if (!closedIn && !stepped && driver->frames() >= stepIn) {
                stepped = true;
                WalkPath(*driver, post + engine::Vec3{-2.0f, 0, -3.0f}, 3);
                driver->LiftFinger();
            }
        }
    }
    campaign::CampaignBot mineBot(*driver, kTourBot);
    PlayUntil(
        *driver, mineBot, [&] { return pictureFight(false) || NoEnemyLeft(mine); }, 120);
    driver->LiftFinger();
    if (!pictured)
        Miss("bonus_level_fight", "the hero fought no squad in the mine");
    ExitByPortal(*driver);
    Finish(*driver, "bonus level played");
}

// The cave's crews fought to the last and its villagers let out, the arch by the entrance lights up, and standing
// in it leads out. With a villager still caged the banner asks for him, not for the way out.
void Tour::ExitByPortal(Driver& driver) {
    campaign::CampaignBot bot(driver, kTourBot);
    GameContext& game = driver.game()->contexts().game;
    const auto cleared = [&] { return NoEnemyLeft(game) && See(driver).cagedVillagers.empty(); };
    if (!PlayUntil(driver, bot, cleared, 240))
        return (void)Miss("bonus_level_exit_portal", "the cave was not cleared: " + bot.why());
    driver.LiftFinger();
    const auto portals = Members(game, GameMatcher::LevelChangePortal);
    if (portals.empty() || !SetActiveOn(portals.front()))
        return (void)Miss("bonus_level_exit_portal", "no exit portal lit up");
    const engine::Vec3 at = portals.front().bounds().value.center;
    // The hero comes at the arch from the camera's side, his back to the camera, and walks on into its violet
    // light: the picture catches him stepping into it, lit by it, so that it reads as the way out taking him. The
    // run-up starts far enough back for him to be walking straight at it; he halts once short of the zone, then
    // walks on in. Standing still in the zone asks to leave, so the picture is taken while he still walks.
    const engine::Vec3 runUp = at + engine::Vec3{-1.5f, 0, -6.0f};
    WalkPath(driver, runUp, 40);
    driver.RunFrames(20);
    const PictureSubject portal = EntitySubject(portals.front(), "the lit exit portal");
    const engine::Bounds zone = portals.front().bounds().value;
    SteerUntil(
        driver, at,
        [&] {
            const auto hero = driver.game()->heroPosition();
            return !hero || hero->z > zone.center.z - zone.extents.z - 0.5f;
        },
        4);
    // The well of light stands a little behind the arch's middle; a third of a metre short of the middle he
    // stands on the arch's violet step just before it, whole, the light round him from his boots to his crown
    // (further in, it hides him to the shoulders).
    constexpr float kShortOfMiddle = 0.35f;
    const bool inLight = SteerUntil(
        driver, at + engine::Vec3{0, 0, 4.0f},
        [&] {
            const auto hero = driver.game()->heroPosition();
            return hero && hero->z > at.z - kShortOfMiddle;
        },
        4);
    driver.RunFrames(1);
    if (!inLight)
        Miss("bonus_level_exit_portal", "the hero did not walk into the portal's light");
    else if (Shown(driver, "BonusLevelExitConfirmationWindow/Panel"))
        Miss("bonus_level_exit_portal", "the portal asked to leave before the hero was pictured in its light");
    else
        ShotWithFingerDown(driver, "bonus_level_exit_portal", portal);
    // The hero counts as in the portal once it stands still there.
    if (!Shown(driver, "BonusLevelExitConfirmationWindow/Panel"))
        WalkPath(driver, at, 10);
    const std::string yes = "BonusLevelExitConfirmationWindow/Panel/Yes";
    if (!WaitUntil(
            driver, [&] { return Tappable(driver, yes); }, 5))
        return (void)Miss("bonus_level_exit_portal", "standing in the portal asked nothing");
    Tap(driver, yes, "bonus_level_exit_portal");
    driver.Do("wait 4s");
    if (See(driver).onBonusLevel)
        Miss("bonus_level_exit_portal", "the portal did not lead back to the camp");
}

// The old mine from a hero of level 5: its armour chest clothes the hero for an advert; behind the vault's door
// its mushroom chest fells half of each squad.
void Tour::EventChests() {
    auto driver = NewDriver();
    if (!StartFrom(*driver, {.row = 4, .heroLevel = 5}) || !EnterBonusLevel(*driver, 1, "bonus_level_event_chests"))
        return Finish(*driver, "event chests");
    auto ofEvent = [](ChestEventType type) {
        return [type](GameEntity chest) { return chest.hasChestEventType() && chest.chestEventType().Value == type; };
    };
    // The armour chest stands out in the galleries: the hero takes its button from the left, so that the chest
    // stands clear of the exit button beside the screen's edge, the gallery's crates and torches beside it. The
    // mushroom chest stands in the vault's corner: the hero takes its button from the right and short of it, the
    // vault's torch whole below him and its walls round him.
    OpenBonusChests(*driver, ofEvent(ChestEventType::ArmorAdding), "bonus_level_event_chests",
                    "bonus_level_armour_chest", engine::Vec3{-1.0f, 0, 0});
    OpenLocks(*driver);
    OpenBonusChests(*driver, ofEvent(ChestEventType::SquadPartialDestruction), "bonus_level_event_chests",
                    "bonus_level_mushroom_chest", engine::Vec3{1.0f, 0, -0.8f});
    Finish(*driver, "event chests");
}

// Level 3 with a hero of level 5: the shop's two tabs, the bonus list and the first cave.
void Tour::BonusLevelsAndShop() {
    auto driver = NewDriver();
    if (!StartFrom(*driver, {.row = 4, .heroLevel = 5})) {
        Miss("bonus levels and shop", "the save did not start");
        return Finish(*driver, "bonus levels and shop");
    }
    if (Tap(*driver, "ShopButton", "window_shop_skins")) {
        driver->RunFrames(40);
        // The first visit lets the player out only once an animal is taken: the animals' tab comes first, so
        // that both pictures show the window's way out as a player finds it after the tutorial.
        if (Tap(*driver, "SkinAnimalVendor/Tabs/TabAnimals", "window_shop_animals")) {
            driver->RunFrames(40);
            // The first tile is the empty choice; the second, the chick, turns in the preview once taken.
            TakeTutorialAnimal(*driver, "window_shop_animals");
            engine::SceneObject* tiles = Find(*driver, "SkinAnimalVendor/Scroll/ViewPort/AnimalPanels");
            const auto chick = tiles != nullptr && tiles->transform().childCount() > 1
                                   ? driver->ScreenCentre(tiles->transform().child(1).object())
                                   : std::nullopt;
            if (chick) {
                driver->TapAt(*chick);
                driver->RunFrames(60);
            } else {
                Miss("window_shop_animals", "the chick's tile did not show");
            }
            Shot(*driver, "window_shop_animals",
                 WindowSubject(*driver, "SkinAnimalVendor/Scroll/ViewPort/AnimalPanels", "the animals' tiles"));
        }
        if (Tap(*driver, "SkinAnimalVendor/Tabs/TabSkins", "window_shop_skins")) {
            driver->RunFrames(40);
            Shot(
                *driver, "window_shop_skins",
                {.what = "the outfits' tiles", .object = Find(*driver, "SkinPanels"), .windows = {"SkinAnimalVendor"}});
        }
        Tap(*driver, "SkinAnimalVendor/Exit", "window_shop_skins");
        // The bonus list is opened from play, never over the shop: its button shows, and takes a tap, only once the
        // shop has slid off the screen.
        WaitUntil(
            *driver, [&] { return Tappable(*driver, "BonusLevelEnterButton"); }, 5);
    }
    if (!Tappable(*driver, "BonusLevelEnterButton")) {
        Miss("window_bonus_levels", Shown(*driver, "SkinAnimalVendor")
                                        ? "the shop stayed open after its way out was tapped"
                                        : "the shop was shut but the bonus button took no tap in play");
    } else if (Tap(*driver, "BonusLevelEnterButton", "window_bonus_levels")) {
        driver->RunFrames(30);
        Shot(*driver, "window_bonus_levels",
             WindowSubject(*driver, std::string(kBonusLevelList) + "BonusLevel_0", "the first cave's entry"));
        if (Tap(*driver, std::string(kBonusLevelList) + "BonusLevel_0/Play", "bonus_level_cave")) {
            driver->Do("wait 3s");
            // The ability's lesson waits just inside, before the spiders' nest: the hero steps into it, takes the
            // lesson at its word and whirls up the paved way into the nest, caught among the spiders.
            WalkPath(*driver, engine::Vec3{0, 0, 10}, 15);
            WaitUntil(
                *driver, [&] { return Tappable(*driver, "AbilityButton/Face"); }, 6);
            driver->RunFrames(20);
            Tap(*driver, "AbilityButton/Face", "bonus_level_cave");
            if (!WaitUntil(
                    *driver, [&] { return InBladeFury(driver->game()->contexts().game); }, 5)) {
                std::string buttons;
                for (const std::string& path : driver->TappableButtons())
                    buttons += " " + path;
                Miss("bonus_level_cave", "the lesson's ability button started no Blade Fury; tappable:" + buttons);
            } else {
                Walk(*driver, engine::Vec3{0, 0, 19}, 1.0f, 1.5);
                // The camera, which lags a moving hero, catches up while the blades still whirl.
                driver->LiftFinger();
                driver->RunFrames(20);
                Shot(*driver, "bonus_level_cave", FurySubject(*driver));
            }
        }
    }
    Finish(*driver, "bonus levels and shop");
}

// The sunken ship: the hero runs with its speed chest's boost until the boost is spent, opens the cabin's door and
// the captain's strongbox inside, then the game is closed on board; the next start brings the player back onto the
// ship as it was left, and its exit button then leaves it for the camp.
void Tour::BonusLevelLeft() {
    auto driver = NewDriver();
    if (!StartFrom(*driver, {.row = 4, .heroLevel = 5}) || !EnterBonusLevel(*driver, 2, "bonus_level_resumed"))
        return Finish(*driver, "bonus level left");
    GameContext& game = driver->game()->contexts().game;
    const auto boosted = [&] { return MemberCount(game, GameMatcher::SpeedEffectTimer) > 0; };
    for (GameEntity chest : Members(game, GameMatcher::ChestBonusPack))
        if (chest.hasSpeedEffectFactor() && chest.hasBounds()) {
            // He comes round to the chest's far side and steps onto it towards the camera, so that the pig
            // comes up under him face on, the chest behind.
            WalkPath(*driver, chest.bounds().value.center + engine::Vec3{0, 0, 4}, 30);
            WalkPath(*driver, chest.bounds().value.center, 30);
            if (WaitUntil(
                    *driver, [&] { return Tappable(*driver, "ChestMessage/Open"); }, 6))
                Tap(*driver, "ChestMessage/Open", "bonus_level_speed_boost");
        }
    // The boost runs out while the hero waits by the chest, far from the ship's crews.
    if (WaitUntil(*driver, boosted, 10)) {
        // Taken as the boost takes hold: the puff the pig comes up in still round him, by the chest that gave it.
        driver->LiftFinger();
        driver->RunFrames(3);
        // Of the pig, the boost's mount: the dust it leaves behind on the ground is no part of it.
        Shot(*driver, "bonus_level_speed_boost",
             {.what = "the pig the hero rides", .object = Find(*driver, "PigTransport/PigModel")});
        if (!WaitUntil(
                *driver, [&] { return !boosted(); }, 120))
            Miss("bonus_level_speed_boost", "the speed chest's boost never ran out");
    } else {
        Miss("bonus_level_speed_boost", "the speed chest gave no boost");
    }
    // Before the game is closed the hero takes the stern key and opens the cabin's door with it, then the cabin's
    // key and the captain's strongbox inside, which leaves its gold on the floor, so that the level as it comes back
    // shows what was done on it: the door stands open, the strongbox is gone and its gold lies where it fell.
    if (See(*driver).onBonusLevel) {
        // A key the hero has taken stays in the level, hidden, so only those still lying count.
        const auto lyingKeys = [&] {
            std::vector<GameEntity> lying;
            for (GameEntity key : Members(game, GameMatcher::Key))
                if (!(key.hasPickedUpKey() && key.pickedUpKey().value))
                    lying.push_back(key);
            return lying;
        };
        const auto doors = Members(game, GameMatcher::Door);
        if (!doors.empty() && !lyingKeys().empty()) {
            GameEntity door = doors.front();
            const engine::Vec3 doorway = ScenePosition(door);
            // The entity of those given nearest a spot on the deck.
            const auto nearest = [](const auto& among, engine::Vec3 to) {
                GameEntity best;
                for (GameEntity each : among)
                    if (!each.null() && (best.null() || Flat(ScenePosition(each), to) < Flat(ScenePosition(best), to)))
                        best = each;
                return best;
            };
            const auto opened = [](GameEntity lock) {
                return lock.null() || (lock.hasLockOpened() && lock.lockOpened().value);
            };
            WalkPath(*driver, ScenePosition(nearest(lyingKeys(), {})), 30);
            WalkPath(*driver, door.hasBounds() ? door.bounds().value.center : doorway, 30);
            if (!WaitUntil(
                    *driver, [&] { return opened(door); }, 8))
                Miss("bonus_level_resumed", "the stern key did not open the cabin's door");
            driver->RunFrames(kFramesPerSecond);
            if (GameEntity cabinKey = nearest(lyingKeys(), doorway); !cabinKey.null())
                WalkPath(*driver, ScenePosition(cabinKey), 30);
            if (GameEntity strongbox = nearest(Members(game, GameMatcher::ChestKey), doorway); !strongbox.null()) {
                WalkPath(*driver, strongbox.hasBounds() ? strongbox.bounds().value.center : ScenePosition(strongbox),
                         30);
                if (!WaitUntil(
                        *driver, [&] { return opened(strongbox); }, 8))
                    Miss("bonus_level_resumed", "the cabin's key did not open the captain's strongbox");
                // Its gold bursts out and comes down on the floor.
                driver->RunFrames(3 * kFramesPerSecond);
            }
        }
    }
    driver->Do("restart 60");
    if (!WaitUntil(
            *driver, [&] { return Tappable(*driver, "PlayButton"); }, 10) ||
        !Tap(*driver, "PlayButton", "bonus_level_resumed"))
        return Finish(*driver, "bonus level left");
    driver->Do("wait 3s");
    if (!See(*driver).onBonusLevel) {
        Miss("bonus_level_resumed", "the next start did not come back into the cave");
        return Finish(*driver, "bonus level left");
    }
    // Back where the game was closed: the cabin's door that the hero opened before stands open still, the strongbox
    // he opened is gone and the gold it gave lies on the cabin's floor where it fell, so he walks in to it, pictured.
    GameContext& resumed = driver->game()->contexts().game;
    constexpr float kCabinReach = 14.0f;
    constexpr float kGoldStandoff = 3.0f;
    PictureSubject subject;
    engine::Vec3 before;
    bool strongboxStands = false;
    const auto doors = Members(resumed, GameMatcher::Door);
    GameEntity door = doors.empty() ? GameEntity{} : doors.front();
    // The save keeps the door unlocked, not the lock's opening on the way there.
    if (!door.null() && door.hasUnlockedDoor() && door.unlockedDoor().value) {
        const engine::Vec3 doorway = ScenePosition(door);
        std::vector<GameEntity> gold;
        for (GameEntity coin :
             Members(resumed, GameMatcher::AllOf({GameMatcher::Money, GameMatcher::Gold, GameMatcher::UnStackedMoney,
                                                  GameMatcher::Transform})))
            if (ScenePosition(coin).z > doorway.z && Flat(ScenePosition(coin), doorway) < kCabinReach)
                gold.push_back(coin);
        // The strongbox that gave the gold is gone from the cabin once opened.
        for (GameEntity chest : Members(resumed, GameMatcher::ChestKey)) {
            const engine::SceneObject* box = EntitySubject(chest, "").object;
            strongboxStands =
                strongboxStands || (box != nullptr && box->activeInHierarchy() && ScenePosition(chest).z > doorway.z &&
                                    Flat(ScenePosition(chest), doorway) < kCabinReach);
        }
        if (!gold.empty() && !strongboxStands) {
            engine::Vec3 middle{};
            for (GameEntity coin : gold)
                middle += ScenePosition(coin) / static_cast<float>(gold.size());
            GameEntity nearest = gold.front();
            for (GameEntity coin : gold)
                if (Flat(ScenePosition(coin), middle) < Flat(ScenePosition(nearest), middle))
                    nearest = coin;
            subject = EntitySubject(nearest, "the strongbox's gold, lying where it fell before the game was closed");
            before = middle + engine::Vec3{0, 0, -kGoldStandoff};
        }
    }
    if (subject.object == nullptr) {
        // What the picture shows is what the save kept: a door that came back shut, an opened strongbox standing
        // again or gold gone from the floor is a lost save, not a picture.
        Miss("bonus_level_resumed", strongboxStands ? "the opened strongbox stood in the cabin again"
                                                    : "the cabin's door or the strongbox's gold did not come back");
        return Finish(*driver, "bonus level left");
    }
    WalkPath(*driver, before, 20);
    StandClear(
        *driver, {subject}, SpotsAround(before, 1.0f, 3),
        ObjectsNear(*driver, GameMatcher::AnyOf({GameMatcher::Key, GameMatcher::ChestView, GameMatcher::ChestKey}),
                    before, 12));
    // The ship's crews come at the hero there; he strikes back where he stands until none is on him, so the
    // picture shows him in the open rather than under a crewman.
    const bool heroClear = WaitUntil(
        *driver,
        [&] {
            const auto hero = driver->game()->heroPosition();
            if (!hero)
                return true;
            for (GameEntity enemy :
                 Members(driver->game()->contexts().game, units::LivingEnemies().AllOf({GameMatcher::Transform})))
                if (Flat(ScenePosition(enemy), *hero) < 3.0f)
                    return false;
            return true;
        },
        15);
    // The crewmen he felled sink away through the deck before the picture, rather than lying about him.
    const auto fallenNear = [&] {
        const auto hero = driver->game()->heroPosition();
        for (GameEntity fallen :
             Members(driver->game()->contexts().game,
                     GameMatcher::AllOf({GameMatcher::Enemy, GameMatcher::Unit, GameMatcher::Transform})
                         .NoneOf({GameMatcher::Alive}))) {
            const engine::SceneTransform* at = TransformOf(fallen);
            if (hero && at != nullptr && at->object().activeInHierarchy() && Flat(ScenePosition(fallen), *hero) < 10.0f)
                return true;
        }
        return false;
    };
    if (heroClear) {
        WaitUntil(
            *driver, [&] { return !fallenNear(); }, 12);
        driver->RunFrames(20);
        Shot(*driver, "bonus_level_resumed", subject);
    } else {
        Miss("bonus_level_resumed", "the ship's crews were still on the hero");
    }
    if (WaitUntil(
            *driver, [&] { return Tappable(*driver, "BonusLevelExitButton"); }, 10) &&
        Tap(*driver, "BonusLevelExitButton", "bonus_level_left") &&
        WaitUntil(
            *driver, [&] { return Tappable(*driver, "BonusLevelExitConfirmationWindow/Panel/Yes"); }, 5) &&
        Tap(*driver, "BonusLevelExitConfirmationWindow/Panel/Yes", "bonus_level_left")) {
        driver->Do("wait 4s");
        // Back in the camp the bonus button, hidden all through the bonus level, is offered again and the exit
        // button is gone: the picture is of that button beside the hero at the camp's start, clear of the HUD.
        const PictureSubject bonusButton = WindowSubject(*driver, "BonusLevelEnterButton", "the bonus button");
        if (See(*driver).onBonusLevel)
            Miss("bonus_level_left", "the exit did not lead back to the camp");
        else if (Shown(*driver, "BonusLevelExitButton"))
            Miss("bonus_level_left", "the bonus level's exit button stayed in the camp");
        else if (const auto hero = driver->game()->heroPosition(); !hero)
            Miss("bonus_level_left", "the hero was not placed back in the camp");
        else {
            StandClear(*driver, {HeroSubject(*driver)}, SpotsAround(*hero, 1.0f, 1));
            Shot(*driver, "bonus_level_left", bonusButton);
        }
    }
    Finish(*driver, "bonus level left");
}

}  // namespace playtest::tour

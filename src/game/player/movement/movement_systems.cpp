/*
 * Turns stick and touch input into the hero's rotation, velocity and movement blend, and derives
 * its standing-still and border states from the result. Steering and the finger's release write
 * Velocity; the observers added after them read it, so they see the value of the same pass.
 * VelocityRatio is the blend alone, and the systems for a switched-off stick and for adverts zero
 * it without touching Velocity. The position reset is added to the list separately and reacts to a
 * level load.
 */
#include "game/player/movement/movement_systems.h"

#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "core/common/entity_position.h"
#include "core/common/game_time.h"
#include "core/common/hero_trigger.h"
#include "ecs/ecs.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/world.h"
#include "engine/time/frame_clock.h"
#include "game/player/view/player_start_point.h"

namespace {

using engine::ecs::Matcher;
constexpr float kDegToRad = 0.017453292f;
constexpr float kRadToDeg = 57.29578f;

// Zero degrees leaves +Z as it is and 90 degrees turns it to +X, the same convention as the sine
// and cosine used for a locked hero.
engine::Quat YawRotation(float degrees) {
    return glm::angleAxis(degrees * kDegToRad, engine::Vec3(0.0f, 1.0f, 0.0f));
}

// Turns from `current` towards `target` by at most `maxDegrees`.
engine::Quat TurnTowards(const engine::Quat& current, const engine::Quat& target, float maxDegrees) {
    // A quaternion and its negative are the same rotation, so the sign of the dot product is
    // dropped. The cap at 1 keeps rounding from pushing acos out of its range.
    const float m = std::min(std::abs(glm::dot(current, target)), 1.0f);
    // Closer than about 0.16 degrees the target is taken as reached, which also keeps the division
    // below away from a zero angle.
    if (m > 0.999999f)
        return target;
    // The dot product is the cosine of half the angle between the rotations, hence the factor 2.
    const float angle = 2.0f * std::acos(m) * kRadToDeg;
    if (angle == 0.0f)
        return target;
    // With 90 degrees to go and a limit of 15 the step is one sixth of the way; a limit above the
    // angle lands exactly on the target.
    return glm::slerp(current, target, std::min(1.0f, maxDegrees / angle));
}

// Without a current game entity the game counts as running.
bool GameStopped(GameContext& game) {
    GameEntity current = game.currentGameEntity();
    return current.alive() && current.isGameStopped();
}

// A new stick direction becomes the hero's rotation, velocity and movement blend.
class PlayerGamePadMoveSystem final : public engine::ecs::ReactiveSystem<GameEntity> {
public:
    explicit PlayerGamePadMoveSystem(GameContext& game)
        : ReactiveSystem(game, GameMatcher::JoystickDirection.Added()),
          game_(game),
          heroes_(game, GameMatcher::AllOf({GameMatcher::Player, GameMatcher::Position, GameMatcher::Rotation,
                                            GameMatcher::MovementSpeed, GameMatcher::TurningSpeed,
                                            GameMatcher::AccelerationCurve, GameMatcher::Alive})),
          elytras_(game, GameMatcher::ElytraActive) {}

private:
    // A direction that arrives while the stick is off or the game is stopped is dropped, not kept
    // for later.
    bool Filter(GameEntity e) const override {
        return e.hasJoystickDirectionAngle() && e.hasJoystickActive() && e.joystickActive().value &&
               !GameStopped(game_);
    }

    void Execute(GameEntities sticks) override {
        // One active elytra is enough to ignore the stick for every hero, and the directions
        // collected for this pass are lost.
        for (GameEntity elytra : Members(elytras_))
            if (elytra.elytraActive().value)
                return;
        for (GameEntity stick : sticks) {
            const engine::Vec2 d = stick.joystickDirection().value;
            const float a = stick.joystickDirectionAngle().value;
            // The squared length of the stick feeds the acceleration curve, so a stick pushed half
            // way evaluates it at 0.25, not 0.5. A curve must be shaped for that input.
            const float s = d.x * d.x + d.y * d.y;
            for (GameEntity hero : Members(heroes_))
                Steer(hero, s, a);
        }
    }

    static void Steer(GameEntity hero, float s, float a) {
        const engine::Quat current = hero.rotation().value;
        const bool locked = hero.isLockedRotation();
        const engine::Quat target = locked ? current : YawRotation(a);
        // The turning speed is a limit in degrees for one handled stick direction; no frame time
        // enters. A locked hero has its current rotation as target and so does not turn.
        const engine::Quat turned = TurnTowards(current, target, hero.turningSpeed().value);
        // Brings the stick's angle to a positive one: -90 becomes 270, and 90 goes through 450
        // back to 90. Only the locked branch uses it.
        float heading = a + 360.0f;
        if (heading > 360.0f)
            heading -= 360.0f;
        engine::Vec3 direction;
        if (locked)
            direction = {std::sin(heading * kDegToRad), 0.0f, std::cos(heading * kDegToRad)};
        else
            direction = Forward(hero);
        const float speed = hero.movementSpeed().value;
        const engine::Vec3 v = direction * speed * hero.accelerationCurve().value.Evaluate(s);
        hero.ReplaceVelocity(v);
        // The blend is the square of the share of full speed: for a direction of length 1 and a
        // curve value of 0.5 it is 0.25. The test on speed avoids a division by zero.
        hero.ReplaceVelocityRatio(speed > 0 ? glm::dot(v, v) / (speed * speed) : 0.0f);
        // Stored last, so the direction above was taken before this turn was written.
        hero.ReplaceRotation(turned);
    }

    GameContext& game_;
    GameGroup heroes_;
    GameGroup elytras_;
};

// The finger left the screen: the hero stops, unless the stick is off.
class PlayerEndMoveReactSystem final : public engine::ecs::ReactiveSystem<InputEntity> {
public:
    PlayerEndMoveReactSystem(InputContext& input, GameContext& game)
        : ReactiveSystem(input, InputMatcher::TouchPhase.Added()),
          sticks_(game, GameMatcher::Joystick),
          heroes_(game, GameMatcher::Player) {}

private:
    // Both ways a touch can finish count, so a touch the system cancels also stops the hero.
    bool Filter(InputEntity e) const override {
        return e.hasTouchPhase() &&
               (e.touchPhase().value == TouchPhase::Ended || e.touchPhase().value == TouchPhase::Canceled);
    }

    void Execute(InputEntities) override {
        for (GameEntity stick : Members(sticks_)) {
            if (!stick.hasJoystickActive() || !stick.joystickActive().value)
                continue;
            for (GameEntity hero : Members(heroes_)) {
                hero.ReplaceVelocity({0.0f, 0.0f, 0.0f});
                hero.ReplaceVelocityRatio(0.0f);
            }
        }
    }

    GameGroup sticks_;
    GameGroup heroes_;
};

// Whether the hero stands still, and since when: the zones pay only a hero at rest.
class PlayerMoveObserverSystem final : public engine::ecs::IExecuteSystem {
public:
    PlayerMoveObserverSystem(GameContext& game, engine::World& world)
        : world_(world),
          heroes_(game, GameMatcher::AllOf({GameMatcher::Player, GameMatcher::Velocity, GameMatcher::Stop})) {}

    void Execute() override {
        const float now = Now(world_);
        for (GameEntity hero : Members(heroes_)) {
            const engine::Vec3 v = hero.velocity().value;
            // The exact comparison with zero works because the stopping rules write literal zeros
            // instead of slowing the hero down.
            const bool stopped = glm::dot(v, v) == 0.0f;
            hero.isStopped(stopped);
            // A time of 0 stands for moving. A hero that halts at 12.5 keeps 12.5 while it rests,
            // so the length of the rest can be measured, and goes back to 0 at its first movement.
            const float since = hero.stop().time;
            if (stopped && since == 0.0f)
                hero.ReplaceStop(now);
            else if (!stopped && since > 0.0f)
                hero.ReplaceStop(0.0f);
        }
    }

private:
    engine::World& world_;
    GameGroup heroes_;
};

// Beyond the front border line lies the fighting zone; the skin shop button hides while the hero is there.
class PlayerBeyondFrontBorderLineObserverSystem final : public engine::ecs::ReactiveSystem<GameEntity> {
public:
    PlayerBeyondFrontBorderLineObserverSystem(GameContext& game, UiContext& ui)
        : ReactiveSystem(game, HeroAdded(GameMatcher::Velocity)),
          borders_(game, GameMatcher::AllOf({GameMatcher::FrontBorder, GameMatcher::FrontBorderLine})),
          shopButtons_(ui, UiMatcher::AllOf({UiMatcher::SkinShopButton, UiMatcher::ActivityAfterAllEnemiesIsDead})) {}

private:
    bool Filter(GameEntity e) const override { return e.isPlayer() && e.isAlive(); }

    void Execute(GameEntities heroes) override {
        for (GameEntity hero : heroes) {
            if (TransformOf(hero) == nullptr)
                continue;
            // With several borders the last one walked decides; with none the flag keeps its
            // former value. The flag also matters to healing, which skips a hero beyond the line.
            for (GameEntity border : Members(borders_)) {
                // A hero exactly on the line is not beyond it: with the line at 10, z = 10 gives
                // false and 10.1 gives true.
                const bool beyond = ScenePosition(hero).z > border.frontBorderLine().value;
                hero.isPlayerBeyondFrontBorderLine(beyond);
                // Buttons whose ActivityAfterAllEnemiesIsDead value is true are left as they are.
                for (UiEntity button : Members(shopButtons_))
                    if (!button.activityAfterAllEnemiesIsDead().value)
                        button.ReplaceSetActive(!beyond);
            }
        }
    }

    GameGroup borders_;
    UiGroup shopButtons_;
};

void ZeroMoveBlend(GameGroup& heroes) {
    for (GameEntity hero : Members(heroes))
        hero.ReplaceVelocityRatio(0.0f);
}

// The stick was switched off: the hero's walk animation comes to rest.
class PlayerZeroVelocityIfJoyStickOffReactSystem final : public engine::ecs::ReactiveSystem<GameEntity> {
public:
    explicit PlayerZeroVelocityIfJoyStickOffReactSystem(GameContext& game)
        : ReactiveSystem(game, GameMatcher::JoystickActive.Added()),
          heroes_(game,
                  GameMatcher::AllOf({GameMatcher::Player, GameMatcher::VelocityRatio, GameMatcher::MovementSpeed})) {}

private:
    // JoystickActive may be gone again by the time the change is handled, and Execute reads it
    // without a further check.
    bool Filter(GameEntity e) const override { return e.isJoystick() && e.hasJoystickActive(); }
    void Execute(GameEntities sticks) override {
        for (GameEntity stick : sticks)
            if (!stick.joystickActive().value)
                ZeroMoveBlend(heroes_);
    }

    GameGroup heroes_;
};

// An advert is about to cover the game: the walk animation comes to rest.
class PlayerZeroVelocityIfAdvRewardShowreactsystem final : public engine::ecs::ReactiveSystem<AdvEntity> {
public:
    PlayerZeroVelocityIfAdvRewardShowreactsystem(AdvContext& adv, GameContext& game)
        : ReactiveSystem(adv, {AdvMatcher::AdvShowRewarded.Added(), AdvMatcher::AdvShowInterstitial.Added()}),
          heroes_(game,
                  GameMatcher::AllOf({GameMatcher::Player, GameMatcher::VelocityRatio, GameMatcher::MovementSpeed})) {}

private:
    // Either kind of advert request is enough, so the requesting entities are not looked at.
    void Execute(AdvEntities) override { ZeroMoveBlend(heroes_); }

    GameGroup heroes_;
};

// A level was loaded: the hero goes back to its start point, or to the portal it left for a bonus level.
class PlayerPositionResetSystem final : public engine::ecs::ReactiveSystem<GameEntity> {
public:
    PlayerPositionResetSystem(GameContext& game, engine::World& world)
        : ReactiveSystem(game, GameMatcher::Level.Added()),
          world_(world),
          heroes_(game, GameMatcher::Player),
          portals_(game, GameMatcher::LevelChangePortal) {}

private:
    void Execute(GameEntities) override {
        // Only a single portal names where a returning hero comes back; without one (or with several) the hero
        // starts at the start point like on any other load, never where it stood on the bonus level.
        const auto portals = Members(portals_);
        GameEntity portal = portals.size() == 1 ? portals.front() : GameEntity{};
        // The portal must be alive before its component is read, and one without a return point
        // sends the hero to the start point.
        const bool toPortal = portal.alive() && portal.levelChangePortal().ReturnPoint;
        for (GameEntity hero : Members(heroes_)) {
            const bool returning = hero.isReturningFromBonusLevel();
            // Cleared whichever way the hero goes, so one return from a bonus level affects a
            // single load.
            hero.isReturningFromBonusLevel(false);
            if (returning && toPortal) {
                hero.ReplacePosition(portal.levelChangePortal().ReturnPoint->position());
            } else {
                hero.ReplaceVelocity({0.0f, 0.0f, 0.0f});
                hero.ReplacePosition(PlayerStartPoint::Position(world_));
            }
            // Requested on both branches, since the hero has jumped either way.
            hero.requestAnimalTeleportation(true);
        }
    }

    engine::World& world_;
    GameGroup heroes_;
    GameGroup portals_;
};

}  // namespace

void AddPlayerMoveSystems(engine::ecs::Feature& list, Contexts& contexts, engine::World& world) {
    list.Add<PlayerGamePadMoveSystem>(contexts.game);
    list.Add<PlayerEndMoveReactSystem>(contexts.input, contexts.game);
    // Added after the two systems that set the velocity, so a stop made in this pass is noticed in
    // this pass.
    list.Add<PlayerMoveObserverSystem>(contexts.game, world);
    list.Add<PlayerBeyondFrontBorderLineObserverSystem>(contexts.game, contexts.ui);
    list.Add<PlayerZeroVelocityIfJoyStickOffReactSystem>(contexts.game);
    list.Add<PlayerZeroVelocityIfAdvRewardShowreactsystem>(contexts.adv, contexts.game);
}

void AddPlayerPositionResetSystem(engine::ecs::Feature& list, Contexts& contexts, engine::World& world) {
    list.Add<PlayerPositionResetSystem>(contexts.game, world);
}

/*
 * Turns path requests on unit entities into calls on their engine agents, and writes arrivals back
 * as marks. A timed system picks destinations for fighters and animals that are out of range of
 * what they follow. Reactive systems hand destinations, locks and unlocks to the agent, one
 * per-frame system compares the agent's arrival state with a mark kept on the entity, and another
 * widens charging bots. All but the timed one are templates over RichAgent or SimpleAgent, which
 * supply the component, the reporting group and the way to halt.
 */
#include "game/units/pathfinding/ai_pathfinding_systems.h"

#include <algorithm>
#include <cmath>

#include "core/tools/game_tools_geometry.h"
#include "ecs/ecs.h"
#include "engine/nav/path_agent.h"
#include "engine/time/random.h"
#include "game/units/animals/animal_views.h"

namespace {

using engine::Vec3;
using engine::ecs::Matcher;
using namespace allies;

constexpr double kUpdateStep = 0.2;
constexpr float kRadToDeg = 57.29578f;

// A random point within 0.9 of `radius` around the anchor, on the ground.
Vec3 PointNear(Vec3 anchor, float radius, engine::Random& random) {
    const engine::Vec2 u = random.InsideUnitCircle();
    // The 0.9 keeps the point inside the radius, so a unit standing on it is in range: with radius
    // 2 it lies at most 1.8 from the anchor. The anchor's height is dropped.
    return {anchor.x + 0.9f * radius * u.x, 0.0f, anchor.z + 0.9f * radius * u.y};
}

float Sign(float v) {
    return v >= 0.0f ? 1.0f : -1.0f;
}

float AngleDegrees(Vec3 a, Vec3 b) {
    const float lengths = glm::length(a) * glm::length(b);
    // A zero vector has no direction and would lead to a division by zero; it gets angle 0, which
    // ClampByObstacles takes as lined up with the marker.
    if (lengths < 1e-15f)
        return 0.0f;
    // Rounding can push the quotient just past 1, where acos gives NaN; the clamp prevents that.
    return std::acos(std::clamp(glm::dot(a, b) / lengths, -1.0f, 1.0f)) * kRadToDeg;
}

// A destination beyond a level obstacle seen from the world origin is pulled back inside the obstacle's line.
Vec3 ClampByObstacles(GameContext& game, Vec3 destination) {
    GameEntity level = FirstMember(game, GameMatcher::AllOf({GameMatcher::Level, GameMatcher::LevelObstacles}));
    if (level.null())
        return destination;
    bool found = false;
    float best = 0.0f, mx = 0.0f, mz = 0.0f;
    for (const engine::Ref<engine::SceneObject>& marker : level.levelObstacles().value) {
        if (marker.get() == nullptr)
            continue;
        const Vec3 p = marker->transform().position();
        // Only markers less than 5 degrees off the destination's direction matter. Of those the
        // nearest by flat distance wins, and found lets the first one be taken whatever its
        // distance.
        if (AngleDegrees(destination, p) >= 5.0f)
            continue;
        const float d = GameTools::GetFlatSqrDistance(destination, p);
        if (!found || d < best) {
            found = true;
            best = d;
            mx = p.x;
            mz = p.z;
        }
    }
    if (!found)
        return destination;
    // Each axis is handled alone, and only when destination and marker lie on the same side of the
    // origin. With the marker at x 10 the limit is 9.75: a destination at x 12 moves to 9.5, one
    // at x 9 stays.
    if (std::abs(mx - 0.25f * Sign(mx)) < std::abs(destination.x) && Sign(mx) == Sign(destination.x))
        destination.x = mx - 0.5f * Sign(mx);
    if (std::abs(mz - 0.25f * Sign(mz)) < std::abs(destination.z) && Sign(mz) == Sign(destination.z))
        destination.z = mz - 0.5f * Sign(mz);
    return destination;
}

// Every 0.2 s of game time: fighters out of reach of their chase target, and animals too far from the hero's
// animal point, get a new destination.
class AiPathDestinationUpdateSystem final : public engine::ecs::IExecuteSystem {
public:
    AiPathDestinationUpdateSystem(GameContext& game, const AllyServices& services)
        : game_(game),
          services_(services),
          deadline_(Now(services.clock) + kUpdateStep),
          fighters_(game, GameMatcher::AllOf({GameMatcher::Unit, GameMatcher::AgroRangeTarget, GameMatcher::AttackRange,
                                              GameMatcher::Alive})
                              .AnyOf({GameMatcher::Bot, GameMatcher::Enemy})),
          targets_(game, GameMatcher::AllOf({GameMatcher::Unit, GameMatcher::Alive})
                             .AnyOf({GameMatcher::Bot, GameMatcher::Enemy, GameMatcher::Player})),
          animals_(game, GameMatcher::AllOf({GameMatcher::Animal, GameMatcher::AnimalView, GameMatcher::Alive,
                                             GameMatcher::AgroRangeTarget, GameMatcher::PlayerAnimalPoint})) {}

    void Execute() override {
        // deadline_ stands still while the game is out of play, so if it has passed by the time
        // play resumes, the first frame updates at once.
        if (!InPlay(game_) || Now(services_.clock) < deadline_)
            return;
        // Counted from now and not from the old deadline, so a long frame is followed by no burst
        // of updates: due at 10.0 but run at 10.25, the next is due at 10.45.
        deadline_ = Now(services_.clock) + kUpdateStep;
        UpdateFighters();
        UpdateAnimals();
    }

private:
    void UpdateFighters() {
        for (GameEntity unit : Members(fighters_)) {
            // Only a living bot, enemy or player is in targets_. When the target is no longer
            // there, no new request is written and the last one stays as it was.
            GameEntity target = FindInGroup(targets_, unit.agroRangeTarget().value);
            if (target.null())
                continue;
            const Vec3 own = ScenePosition(unit), aim = ScenePosition(target);
            const float range = unit.attackRange().value;
            if (GameTools::IsInFlatRange(own, aim, range))
                continue;
            if (unit.isBot()) {
                // A bot out of range gets a fresh random point within reach of the target at each
                // update, which spreads several bots around one target. Enemies use the target's
                // own position, with the range passed as the offset.
                const Vec3 point = PointNear(aim, range, services_.random);
                unit.ReplaceAiPathSetDestination(GameTools::GetOffsetPosition(own, point, 0.0f));
            } else {
                unit.ReplaceAiPathSetDestination(GameTools::GetOffsetPosition(own, aim, range));
            }
        }
    }

    void UpdateAnimals() {
        for (GameEntity animal : Members(animals_)) {
            GameEntity hero = FindInGroup(targets_, animal.agroRangeTarget().value);
            // targets_ also holds bots and enemies, so the player view is what marks this one as
            // the hero.
            if (hero.null() || !hero.hasPlayerView())
                continue;
            engine::SceneObject* point = animal.playerAnimalPoint().value.get();
            auto* view = animal.animalView().value.get();
            if (point == nullptr || view == nullptr)
                continue;
            const Vec3 anchor = point->transform().position(), own = ScenePosition(animal);
            // The offset serves twice: inside it the animal is left alone, and outside it the new
            // point is drawn within 0.9 of it, before obstacles are applied.
            const float offset = FollowOffset(animal);
            if (GameTools::IsInFlatRange(own, anchor, offset))
                continue;
            Vec3 destination = GameTools::GetOffsetPosition(own, PointNear(anchor, offset, services_.random), 0.0f);
            animal.ReplaceAiPathSetDestination(ClampByObstacles(game_, destination));
        }
    }

    static float FollowOffset(GameEntity animal) { return animal.animalView().value->offset; }

    GameContext& game_;
    AllyServices services_;
    double deadline_;
    GameGroup fighters_;
    GameGroup targets_;
    GameGroup animals_;
};

// The two agent kinds a unit's bridge may hold. The rules below are written once over either: only the component
// that holds the agent, the units whose arrivals are reported, and how a lock reaches the agent differ.
struct RichAgent {
    static bool Has(GameEntity e) { return e.hasRichAiPath(); }
    // Reads the component without asking Has, so call it only after Has or on members of a group
    // that requires the component. The result can still be null.
    static engine::PathAgent* Of(GameEntity e) { return e.richAiPath().value.get(); }
    static Matcher Component() { return GameMatcher::RichAiPath; }
    static Matcher Reporting() {
        return GameMatcher::AllOf({GameMatcher::RichAiPath, GameMatcher::Unit})
            .AnyOf({GameMatcher::Animal, GameMatcher::Bot, GameMatcher::Enemy, GameMatcher::Player});
    }
    // A locked rich agent keeps its path and stands.
    static void Allow(engine::PathAgent& agent, bool canMove) { agent.SetStopped(!canMove); }
};

struct SimpleAgent {
    static bool Has(GameEntity e) { return e.hasAiPath(); }
    static engine::PathAgent* Of(GameEntity e) { return e.aiPath().value.get(); }
    static Matcher Component() { return GameMatcher::AiPath; }
    static Matcher Reporting() {
        return GameMatcher::AllOf({GameMatcher::Unit, GameMatcher::AiPath})
            .AnyOf({GameMatcher::Bot, GameMatcher::Enemy, GameMatcher::Player});
    }
    // The simple agent has only its own can-move switch.
    static void Allow(engine::PathAgent& agent, bool canMove) { agent.SetEnabled(canMove); }
};

template <class Agent>
bool HasLiveAgent(GameEntity e) {
    return Agent::Has(e) && Agent::Of(e) != nullptr;
}

// A request for the point the agent already heads to starts no new search.
template <class Agent>
class SetDestinationReactSystem final : public engine::ecs::ReactiveSystem<GameEntity>,
                                        public engine::ecs::INamedSystem {
public:
    // One template makes a system for each agent kind, so the name comes from outside. Only the
    // pointer is kept; pass a string that outlives the system, such as a literal.
    SetDestinationReactSystem(const char* name, GameContext& game)
        : ReactiveSystem(game, GameMatcher::AiPathSetDestination.Added()), name_(name) {}
    std::string_view name() const override { return name_; }

private:
    // Execute dereferences the agent and reads the request without further checks, so both tests
    // must stay here.
    bool Filter(GameEntity e) const override { return e.hasAiPathSetDestination() && HasLiveAgent<Agent>(e); }

    void Execute(GameEntities units) override {
        for (GameEntity unit : units) {
            engine::PathAgent& agent = *Agent::Of(unit);
            const Vec3 point = unit.aiPathSetDestination().value;
            // The limit is on the squared distance, so it stands for a length of 0.00001: a
            // repeated point is skipped, while a target that moved even slightly starts a new
            // search.
            if (GameTools::GetSqrDistance(point, agent.destination()) < 1e-10f)
                continue;
            agent.SetDestination(point);
        }
    }
    const char* name_;
};

// Each arrival is reported once, and each departure from a reported arrival once.
template <class Agent>
class ReachedDestinationSystem final : public engine::ecs::IExecuteSystem, public engine::ecs::INamedSystem {
public:
    ReachedDestinationSystem(const char* name, GameContext& game)
        : name_(name), game_(game), group_(game, Agent::Reporting()) {}
    std::string_view name() const override { return name_; }

    void Execute() override {
        if (group_.empty())
            return;
        for (GameEntity unit : Members(group_)) {
            engine::PathAgent* agent = Agent::Of(unit);
            if (agent == nullptr)
                continue;
            // The hold mark remembers what was last reported, so only a change raises an event. If
            // the agent reads no, yes, yes, no over four frames, the second raises reached, the
            // third nothing and the fourth reset.
            const bool reached = agent->reachedDestination(), held = unit.isAiPathDestinationReachedHold();
            if (reached && !held) {
                unit.isAiPathDestinationReached(true);
                unit.isAiPathDestinationReachedHold(true);
            } else if (!reached && held) {
                unit.isAiPathDestinationReachedReset(true);
                unit.isAiPathDestinationReachedHold(false);
            }
        }
    }

private:
    const char* name_;
    GameContext& game_;
    GameGroup group_;
};

// Unlock and lock share one rule: the agent and the entity's can-move mark follow the request.
template <class Agent, bool CanMove>
class MoveReactSystem final : public engine::ecs::ReactiveSystem<GameEntity>, public engine::ecs::INamedSystem {
public:
    MoveReactSystem(const char* name, GameContext& game)
        : ReactiveSystem(game, CanMove ? GameMatcher::AiPathUnlockMove.Added() : GameMatcher::AiPathLockMove.Added()),
          name_(name) {}
    std::string_view name() const override { return name_; }

private:
    bool Filter(GameEntity e) const override { return HasLiveAgent<Agent>(e); }

    void Execute(GameEntities units) override {
        for (GameEntity unit : units) {
            Agent::Allow(*Agent::Of(unit), CanMove);
            unit.isAiPathCanMove(CanMove);
        }
    }
    const char* name_;
};

// A charging bot's agent grows by a fixed step each frame, paused game or not, until it is 0.4 wide.
template <class Agent>
class IncreaseRangeSystem final : public engine::ecs::IExecuteSystem, public engine::ecs::INamedSystem {
public:
    IncreaseRangeSystem(const char* name, GameContext& game)
        : name_(name),
          game_(game),
          group_(game, GameMatcher::AllOf({GameMatcher::Unit, GameMatcher::Bot, GameMatcher::Alive,
                                           GameMatcher::IncreaseAiPathRange, Agent::Component()})) {}
    std::string_view name() const override { return name_; }

    void Execute() override {
        if (group_.empty())
            return;
        for (GameEntity bot : Members(group_)) {
            engine::PathAgent* agent = Agent::Of(bot);
            if (agent == nullptr)
                continue;
            // The step is per frame and not per second, so the time it takes depends on the frame
            // rate: growing from 0.1 takes about 30 frames.
            agent->SetRadius(agent->radius() + 0.01f);
            // Clearing the mark takes the bot out of group_, which ends the growth. An agent that
            // is already 0.4 or wider still gets one step first.
            if (agent->radius() >= 0.4f)
                bot.isIncreaseAiPathRange(false);
        }
    }

private:
    const char* name_;
    GameContext& game_;
    GameGroup group_;
};

// The order matters: a destination is handed over before arrival is read, and unlock comes before
// lock, so a unit asked for both in one frame ends up locked.
class RichAIPathSystems final : public engine::ecs::Feature {
public:
    explicit RichAIPathSystems(GameContext& game) {
        Add<SetDestinationReactSystem<RichAgent>>("RichAiPathSetDestinationReactSystem", game);
        Add<ReachedDestinationSystem<RichAgent>>("RichAiPathReachedDestinationSystem", game);
        Add<MoveReactSystem<RichAgent, true>>("RichAiPathCanMoveReactSystem", game);
        Add<MoveReactSystem<RichAgent, false>>("RichAiPathCanNotMoveReactSystem", game);
        Add<IncreaseRangeSystem<RichAgent>>("RichAiPathIncreaseRangeSystem", game);
    }
};

}  // namespace

// The timed system is added first so that the destinations it writes reach the agents in the same
// frame.
AiPathfindingSystems::AiPathfindingSystems(Contexts& contexts, const AllyServices& services) {
    Add<AiPathDestinationUpdateSystem>(contexts.game, services);
    Add<RichAIPathSystems>(contexts.game);
}

AIPathSystems::AIPathSystems(GameContext& game) {
    Add<SetDestinationReactSystem<SimpleAgent>>("AiPathSetDestinationReactSystem", game);
    Add<ReachedDestinationSystem<SimpleAgent>>("AiPathReachedDestinationSystem", game);
    Add<MoveReactSystem<SimpleAgent, true>>("AiPathCanMoveReactSystem", game);
    Add<MoveReactSystem<SimpleAgent, false>>("AiPathCanNotMoveReactSystem", game);
    Add<IncreaseRangeSystem<SimpleAgent>>("AiPathIncreaseRangeSystem", game);
}

/*
 * Keeps the village peopled: a creation request first adds the missing walking figures and then
 * decides which of them appear one by one, while a third system moves the figures step by step.
 * The first two react to the same request and depend on their order, since the second counts the
 * figures the first has made. The profile supplies the settled number, the House level and the
 * count shown before. Walking keeps itself going: each step replaces the figure's progress, which
 * wakes the system for the next step.
 */
#include "meta/scene/villagers/villager_systems.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <vector>

#include "core/common/entity_position.h"
#include "core/configs/meta_config.h"
#include "engine/scene/scene_loader.h"
#include "engine/time/frame_clock.h"
#include "engine/tween/tween_manager.h"
#include "meta/infrastructure/rounding.h"
#include "meta/scene/scene_helpers.h"
#include "meta/scene/villagers/villager_views.h"

// Sums three parts: the settled number up to the threshold, a share of the span measured against
// the maximum, and a share measured against the capacity beyond the threshold. With threshold 8,
// maximum 16 and capacity 40, 16 settled villagers give 8 + 4 + 2 = 14: the span is 8, of which
// 8/16 and then 8/32 are added. Up to the threshold the middle term is 0 and the last is skipped,
// so the result is the settled number, or 0 if that is negative.
int VillagerFigureCount(int settled, int threshold, int maximum, int capacity) {
    const float above = static_cast<float>(settled - threshold);
    const float span = static_cast<float>(maximum - threshold);
    int count = std::clamp(settled, 0, std::max(threshold, 0));
    if (maximum > 0)
        count += meta::RoundHalfToEven(std::clamp(above / static_cast<float>(maximum), 0.0f, 1.0f) * span);
    // A capacity at or below the threshold leaves no range for the last term.
    if (settled > threshold && capacity > threshold)
        count += meta::TruncateToInt(above / static_cast<float>(capacity - threshold) * span);
    return count;
}

namespace {

// Level 0 stands for no profile, no building data or no House entry; the caller then creates
// nothing.
int HouseLevel(GameEntity profile) {
    if (profile.null() || !profile.hasMetaBuildingDataSet())
        return 0;
    auto it = profile.metaBuildingDataSet().Value.find(BuildingType::House);
    return it == profile.metaBuildingDataSet().Value.end() ? 0 : it->second.Level;
}

class MetaVillagerCreationSystem final : public engine::ecs::ReactiveSystem<MetaEntity> {
public:
    MetaVillagerCreationSystem(Contexts& contexts, const MetaConfig& config, engine::World& world)
        : ReactiveSystem(contexts.meta, MetaMatcher::VillagerCreationRequest.Added()),
          contexts_(contexts),
          config_(config),
          world_(world),
          figures_(contexts.meta, MetaMatcher::VillagerView),
          containers_(contexts.meta, MetaMatcher::VillagerContainer),
          routes_(contexts.meta, MetaMatcher::PatrolCheckPointContainer) {}

private:
    // Nothing is read from the requests themselves. Each pass measures afresh what is missing, so
    // a second request in the same batch finds the figures of the first already in the group.
    void Execute(MetaEntities requests) override {
        for (std::size_t i = 0; i < requests.size(); ++i)
            Populate();
    }

    void Populate() {
        GameEntity profile = contexts_.game.userDataEntity();
        const int house = HouseLevel(profile);
        // Levels start at 1 and the capacity list at 0, so level 3 reads entry 2; a level beyond
        // the list creates no figures.
        if (house < 1 || house > static_cast<int>(config_.HouseCapacityList.size()))
            return;
        const int settled = profile.hasSettledVillagerNumber() ? profile.settledVillagerNumber().Value : 0;
        const int wanted =
            VillagerFigureCount(settled, config_.VillagerInterpolationThreshold, config_.MaxVillagerNumber,
                                config_.HouseCapacityList[static_cast<std::size_t>(house - 1)]);
        const int missing = wanted - static_cast<int>(figures_.size());
        std::vector<PatrolRoutine*> routines = Routines();
        auto* loader = world_.TryService<engine::SceneLoader>();
        auto containers = Members(containers_);
        if (missing < 1 || routines.empty() || loader == nullptr || config_.MetaVillagerTemplate == nullptr ||
            containers.empty() || !containers.front().hasTransform())
            return;
        engine::SceneTransform* parent = TransformOf(containers.front());
        // Rounded up, so that the routes together have room for all the missing figures if each
        // has points: 7 figures on 3 routes give a share of 3, and the count of made ones cuts the
        // last route to 1.
        const int share =
            static_cast<int>(std::ceil(static_cast<float>(missing) / static_cast<float>(routines.size())));
        std::map<std::size_t, std::vector<int>> taken;
        int made = 0;
        for (std::size_t r = 0; r < routines.size() && share >= 1 && made < missing; ++r) {
            const std::vector<engine::Ref<engine::SceneTransform>>& points = routines[r]->Points;
            if (points.empty())
                continue;
            int index = 0;
            engine::Vec3 position{0};
            for (int onRoute = 0; onRoute < share && made < missing; ++onRoute, ++made) {
                std::vector<int>& used = taken[r];
                // Takes the first point not yet used in this pass, so the figures start spread
                // along the route. Once all points are used, index and position keep their last
                // values: on a route of two points a third figure starts at point 1 again.
                for (int j = 0; j < static_cast<int>(points.size()); ++j)
                    if (std::find(used.begin(), used.end(), j) == used.end()) {
                        used.push_back(j);
                        index = j;
                        position = points[static_cast<std::size_t>(j)] ? points[static_cast<std::size_t>(j)]->position()
                                                                       : engine::Vec3{0};
                        break;
                    }
                const int next = index + 1 < static_cast<int>(points.size()) ? index + 1 : 0;
                engine::SceneObject& figure =
                    loader->Instantiate(*config_.MetaVillagerTemplate, position, engine::Quat{1, 0, 0, 0}, parent);
                if (const auto& towards = points[static_cast<std::size_t>(next)];
                    towards && towards->position() != position)
                    figure.transform().LookAt(towards->position());
                auto* view = figure.GetBehaviour<MetaVillagerView>();
                if (view == nullptr)
                    continue;
                MetaEntity e = contexts_.meta.CreateEntity();
                view->Init(e);
                e.AddRoutine(points);
                e.AddRoutineAgent(config_.VillagerRoutineSpeed);
                e.AddRoutinePointIndex(index, next);
                // Halfway along the leg: the first step of the walk moves the figure from its
                // point to the middle of the way to the next.
                e.AddRoutineProgress(0.5f);
            }
        }
    }

    std::vector<PatrolRoutine*> Routines() {
        std::vector<PatrolRoutine*> out;
        for (MetaEntity holder : Members(routes_))
            if (PatrolCheckPointContainer* view = holder.patrolCheckPointContainer().Value.get())
                for (const auto& routine : view->Routines)
                    if (routine)
                        out.push_back(routine.get());
        return out;
    }

    Contexts& contexts_;
    const MetaConfig& config_;
    engine::World& world_;
    MetaGroup figures_;
    MetaGroup containers_;
    MetaGroup routes_;
};

// Only the figures beyond those shown last time appear, each once the one before has finished its puff.
class MetaVillagerVisibilityHandlingSystem final : public engine::ecs::ReactiveSystem<MetaEntity> {
public:
    MetaVillagerVisibilityHandlingSystem(Contexts& contexts, engine::World& world)
        : ReactiveSystem(contexts.meta, MetaMatcher::VillagerCreationRequest.Added()),
          contexts_(contexts),
          world_(world),
          figures_(contexts.meta, MetaMatcher::VillagerView) {}

private:
    void Execute(MetaEntities requests) override {
        GameEntity profile = contexts_.game.userDataEntity();
        if (profile.null())
            return;
        for (std::size_t r = 0; r < requests.size(); ++r) {
            auto figures = Members(figures_);
            const int shown = static_cast<int>(figures.size());
            const int before =
                profile.hasPreviousVillagerNumberOnRoutines() ? profile.previousVillagerNumberOnRoutines().Value : 0;
            // Stored before the puffs play, so a further request in this batch finds no newcomers
            // and starts no second round.
            profile.ReplacePreviousVillagerNumberOnRoutines(shown);
            profile.systemTriggerSaveData(true);
            float delay = 1.0f;
            auto& tweens = world_.service<engine::TweenManager>();
            // A damaged count must not walk past the figures there are.
            const int newcomers = std::clamp(shown - std::max(before, 0), 0, shown);
            // The delays add up: with puffs of 0.5 the figures appear after 1, 1.5 and 2.
            for (int i = 0; i < newcomers; ++i) {
                MetaEntity figure = figures[static_cast<std::size_t>(i)];
                figure.ReplaceVisibility(false);
                meta::VillageDelayedCall(tweens, delay, [figure] {
                    // The call comes later, and the figure may have been destroyed by then.
                    if (figure.alive())
                        figure.ReplaceVisibility(true);
                });
                if (MetaVillagerView* view = figure.villagerView().Value.get())
                    delay += view->appearanceDuration();
            }
        }
    }
    Contexts& contexts_;
    engine::World& world_;
    MetaGroup figures_;
};

class VillagerRoutineProcessingSystem final : public engine::ecs::ReactiveSystem<MetaEntity> {
public:
    VillagerRoutineProcessingSystem(MetaContext& meta, const MetaConfig& config, const engine::FrameClock& clock)
        : ReactiveSystem(meta, MetaMatcher::RoutineProgress.Added()), config_(config), clock_(clock) {}

private:
    bool Filter(MetaEntity e) const override {
        return e.hasRoutinePointIndex() && e.hasRoutine() && e.hasTransform() && e.hasRoutineProgress();
    }
    void Execute(MetaEntities figures) override {
        for (MetaEntity figure : figures)
            Walk(figure);
    }

    void Walk(MetaEntity figure) {
        const auto& points = figure.routine().Points;
        engine::SceneTransform* body = figure.transform().value.get();
        if (points.empty() || body == nullptr)
            return;
        const int count = static_cast<int>(points.size());
        int current = figure.routinePointIndex().CurrentPointIndex;
        int next = figure.routinePointIndex().NextPointIndex;
        float t = figure.routineProgress().Value;
        // The end of one leg is the start of the next: on a route of 4 points, a figure that
        // reaches point 3 goes on from 3 to 0. What t had beyond 1 is dropped.
        if (t >= 1) {
            current = next;
            next = next + 1 < count ? next + 1 : 0;
            t = 0;
            figure.ReplaceRoutinePointIndex(current, next);
        }
        // Checked after the change of leg, as the new leg may lead to a missing point. Returning
        // here writes no progress, so the figure is not woken for another step.
        if (current < 0 || current >= count || next < 0 || next >= count || !points[current] || !points[next])
            return;
        const engine::Vec3 a = points[static_cast<std::size_t>(current)]->position();
        const engine::Vec3 b = points[static_cast<std::size_t>(next)]->position();
        body->SetPosition(a + std::clamp(t, 0.0f, 1.0f) * (b - a));
        // Progress is a fraction of the leg, so the step is divided by this length to keep the
        // pace equal on long and short legs: speed 2 on a leg of 8 with a frame of 0.1 adds 0.025.
        const float length = glm::length(b - a);
        if (length > 0)
            body->LookAt(b);
        // Two points in the same place are passed at once.
        figure.ReplaceRoutineProgress(
            length > 0 ? t + config_.VillagerRoutineSpeed * clock_.unscaledDeltaTime() / length : 1.0f);
    }

    const MetaConfig& config_;
    const engine::FrameClock& clock_;
};

}  // namespace

MetaLifeSimulationSystems::MetaLifeSimulationSystems(Contexts& contexts, const MetaConfig& config,
                                                     engine::World& world) {
    Add<MetaVillagerCreationSystem>(contexts, config, world);
    Add<MetaVillagerVisibilityHandlingSystem>(contexts, world);
    Add<VillagerRoutineProcessingSystem>(contexts.meta, config, world.service<engine::FrameClock>());
}

/*
 * Leads a player without a House through building one. Game events and screen changes become check
 * requests, and each check looks at the profile's step and the open window afresh, then sends the
 * hand and its mask to the House label, the build button or the close button. Because a check
 * works from the present state, it can be repeated at any time. Pressing build moves the step from
 * 0 to 1, and the next check after that unlocks the village and marks the tutorial completed. Step
 * and status live in the profile, which is saved when they change.
 */
#include "meta/scene/tutorial/village_tutorial_systems.h"

#include <optional>

#include "core/configs/meta_config.h"
#include "core/views/scene_parts.h"
#include "engine/camera/camera.h"
#include "engine/tween/tween_manager.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_rect.h"
#include "meta/infrastructure/tutorial/tutorial_views.h"
#include "meta/scene/battle_pass/battle_pass_views.h"
#include "meta/scene/buildings/building_views.h"
#include "meta/scene/camera/meta_camera_views.h"
#include "meta/scene/income/income_views.h"
#include "meta/scene/interface/meta_interface_views.h"
#include "meta/scene/scene_helpers.h"
#include "meta/scene/windows/building_window_views.h"

namespace Meta::Tutorial::Systems {
namespace {

using MetaInfrastructure::Tutorial::CanvasCentre;

// A missing profile, building set or House entry counts as level 0, the same as a House not yet
// built.
int HouseLevel(GameEntity profile) {
    if (profile.null() || !profile.hasMetaBuildingDataSet())
        return 0;
    const auto& buildings = profile.metaBuildingDataSet().Value;
    auto it = buildings.find(BuildingType::House);
    return it == buildings.end() ? 0 : it->second.Level;
}

// Decided once a visit: a built House means the tutorial is over. Without one the player is given exactly what
// the House's first level costs.
class TutorialInitializationSystem final : public engine::ecs::IInitializeSystem {
public:
    TutorialInitializationSystem(Contexts& contexts, const MetaConfig& config) : contexts_(contexts), config_(config) {}

    void Initialize() override {
        GameEntity profile = contexts_.game.userDataEntity();
        if (profile.null())
            return;
        // The House decides, not the stored step: a player who built it and left before the last
        // check comes back with the tutorial completed, and one who did not starts again at step
        // 0.
        const bool done = HouseLevel(profile) > 0;
        profile.ReplaceMetaTutorialStep(done ? 1 : 0);
        profile.ReplaceMetaTutorialStatus(done);
        profile.systemTriggerSaveData(true);
        if (done)
            return;
        // This entity exists only in a visit that runs the tutorial; Lock hangs the input blocker
        // on it and finds it null otherwise.
        contexts_.meta.CreateEntity().isTutorial(true);
        const BuildingUpgradeDraft* house = config_.GetBuildingUpgradeDraft(BuildingType::House);
        // The first entry is the price of the first level; with no draft or no costs the price is
        // 0 and nothing is given.
        const int price = house != nullptr && !house->UpgradeCosts.empty() ? house->UpgradeCosts.front() : 0;
        const int balance = profile.hasUserDataMetaCurrency() ? profile.userDataMetaCurrency().value : 0;
        // Only the shortfall is asked for: at a price of 100 and a balance of 30 the request is
        // for 70, and a balance of 100 or more brings none. Coming back without a House therefore
        // does not pile up money.
        if (balance < price)
            contexts_.game.CreateEntity().AddMetaCurrencyAmountChangeRequest(price - balance);
    }

private:
    Contexts& contexts_;
    const MetaConfig& config_;
};

// Gathers the moments at which the hand may have to move and turns each into a check request, so
// the check itself need not know what happened.
class TutorialEventsReactingSystem final : public engine::ecs::ReactiveSystem<MetaEntity> {
public:
    TutorialEventsReactingSystem(GameContext& game, MetaContext& meta)
        : ReactiveSystem(
              meta,
              {MetaMatcher::MetaLoadingCompletionEvent.Added(), MetaMatcher::MetaBuildingInfoWindowOpenRequest.Added(),
               MetaMatcher::MetaBuildingInfoWindowCloseRequest.Added(), MetaMatcher::BuildingUpgradeRequest.Added()}),
          game_(game),
          meta_(meta) {}

private:
    bool Filter(MetaEntity) const override {
        GameEntity profile = game_.userDataEntity();
        // Looks at the profile rather than the event: once the status is completed, no event leads
        // to a check any more.
        return !profile.null() && profile.hasMetaTutorialStatus() && !profile.metaTutorialStatus().IsCompleted;
    }
    void Execute(MetaEntities events) override {
        for (std::size_t i = 0; i < events.size(); ++i)
            meta_.CreateEntity().isTutorialCheckRequest(true);
    }
    GameContext& game_;
    MetaContext& meta_;
};

// Decides where the hand points and what the player may touch, from the profile's step and the
// window now open.
class TutorialCheckRequestProcessingSystem final : public engine::ecs::ReactiveSystem<MetaEntity> {
public:
    TutorialCheckRequestProcessingSystem(Contexts& contexts, const MetaConfig& config, engine::World& world)
        : ReactiveSystem(contexts.meta, MetaMatcher::TutorialCheckRequest.Added()),
          contexts_(contexts),
          config_(config),
          world_(world),
          hands_(contexts.meta, MetaMatcher::TutorialHand),
          masks_(contexts.meta, MetaMatcher::TutorialMask),
          windows_(contexts.meta, MetaMatcher::AllOf({MetaMatcher::MetaBuildingInfoView, MetaMatcher::SetActive})),
          villagers_(contexts.meta, MetaMatcher::OfferingVillagerView),
          trackButtons_(contexts.meta, MetaMatcher::BattlePassOpenButton),
          incomeButtons_(contexts.meta, MetaMatcher::IncomeWindowOpenButton),
          exitButtons_(contexts.meta, MetaMatcher::MetaExitButton),
          labels_(contexts.meta, MetaMatcher::AllOf({MetaMatcher::BuildingInterface, MetaMatcher::BuildingType})) {}

private:
    // Step 0 is the whole guided part, and from 1 on the tutorial is over.
    static constexpr int kLastStep = 1;

    void Execute(MetaEntities requests) override {
        for (std::size_t i = 0; i < requests.size(); ++i)
            Check();
    }

    void Check() {
        GameEntity profile = contexts_.game.userDataEntity();
        if (profile.null() || !profile.hasMetaTutorialStep())
            return;
        const int step = profile.metaTutorialStep().Value;
        // Done at each check, so that the same call locks the village during step 0 and frees it
        // at the end.
        Lock(step < kLastStep);
        if (step >= kLastStep) {
            // Undoes the limit set by PointAtHouseLabel, which leaves only the House's label
            // clickable.
            SetLabelsClickable([](BuildingType) { return true; });
            ShowPointer(false);
            profile.ReplaceMetaTutorialStatus(true);
            profile.systemTriggerSaveData(true);
            return;
        }
        auto windows = Members(windows_);
        MetaEntity window = windows.empty() ? MetaEntity{} : windows.front();
        // The hand goes into the window only if it is open for a living House entity. Closed, or
        // open for another building, it is passed over and the hand shows the House's label.
        if (!window.null() && window.setActive().value && window.hasLinkedEntity() &&
            window.linkedEntity().Value.alive() && window.linkedEntity().Value.hasBuildingType() &&
            window.linkedEntity().Value.buildingType().Value == BuildingType::House)
            PointIntoWindow(window);
        else
            PointAtHouseLabel();
    }

    void Lock(bool locked) {
        MetaEntity tutorial = contexts_.meta.tutorialEntity();
        if (!tutorial.null())
            tutorial.isInputBlocker(locked);
        // The villager is shown as not ready while locked, which fades its pictures through its
        // readiness listener.
        for (MetaEntity villager : Members(villagers_))
            villager.ReplaceReadinessStatus(!locked);
        for (MetaEntity button : Members(trackButtons_))
            if (BattlePassOpenButton* view = button.battlePassOpenButton().Value.get())
                scene_parts::SetInteractable(view->Button, !locked);
        for (MetaEntity button : Members(incomeButtons_))
            if (BuildingIncomeWindowOpenButton* view = button.incomeWindowOpenButton().Value.get())
                scene_parts::SetInteractable(view->Button, !locked);
        for (MetaEntity button : Members(exitButtons_))
            if (MetaExitButton* view = button.metaExitButton().Value.get())
                scene_parts::SetInteractable(view->Button, !locked);
    }

    // Inside the House's window: the build button once the window has grown, or after the build the close
    // button once the celebration is over. A window still scaling asks for another check instead.
    void PointIntoWindow(MetaEntity window) {
        MetaBuildingInfoView* view = window.metaBuildingInfoView().Value.get();
        if (view == nullptr)
            return;
        // Shut off at once, before any delay, so the player cannot leave the window ahead of the
        // hand. Only the callback below opens it again, and only after the House is built.
        scene_parts::SetInteractable(view->CloseButton, false);
        ShowPointer(false);
        const bool built =
            window.linkedEntity().Value.hasBuildingLevel() && window.linkedEntity().Value.buildingLevel().Value != 0;
        // After the build the wait covers the closing delay and the level image's scaling: 1 and
        // 0.5 seconds would give 1.5. Before it, a settled window needs no wait and a growing one
        // gets its full ScalingDuration, 0.2 by default.
        const float delay = built ? config_.BuildingWindowClosingDelay + config_.BuildingWindowLevelImageScaleDuration
                            : view->AnimationIsCompleted ? 0.0f
                                                         : view->ScalingDuration;
        // The window may be gone when the delay ends, so the callback holds a Ref and looks it up
        // again instead of keeping the bare pointer.
        engine::Ref<MetaBuildingInfoView> handle(view);
        // The callback also uses this rule itself; the village's mark on the call lets
        // KillVillageTweens stop it when the visit ends.
        meta::VillageDelayedCall(world_.service<engine::TweenManager>(), delay, [this, handle, built] {
            MetaBuildingInfoView* info = handle.get();
            if (info == nullptr)
                return;
            // The window's sequence may start a frame late or run longer than the delay, and a
            // half-grown window would give a wrong point for the button. The new request starts
            // over with a fresh delay, until the window has settled.
            if (!info->AnimationIsCompleted) {
                contexts_.meta.CreateEntity().isTutorialCheckRequest(true);
                return;
            }
            // Uses the level seen when the check was made, not the one at the end of the delay, so
            // the target matches the delay that was chosen.
            engine::Ref<engine::UiButton> target = built ? info->CloseButton : info->UpgradeButton;
            if (built)
                scene_parts::SetInteractable(info->CloseButton, true);
            ShowPointer(true);
            if (target)
                if (auto* rect = target->object().GetBehaviour<engine::UiRect>())
                    PointAt(CanvasCentre(*rect));
        });
    }

    void PointAtHouseLabel() {
        ShowPointer(true);
        // Other buildings' labels stop answering, so the only window the player can open from a
        // label is the House's.
        SetLabelsClickable([](BuildingType type) { return type == BuildingType::House; });
        // Stays at zero when there is no House label or its place cannot be worked out, and the
        // hand is then sent to that point.
        engine::Vec3 point{0};
        for (MetaEntity label : Members(labels_))
            if (label.buildingType().Value == BuildingType::House)
                if (MetaBuildingInterface* view = label.buildingInterface().Value.get())
                    point = CanvasPointOf(*view);
        PointAt(point);
    }

    // The House label's icon sits on a panel in the world; the hand goes to where the village camera shows it.
    engine::Vec3 CanvasPointOf(const MetaBuildingInterface& label) const {
        // The icon's centre passes through four spaces: the label's own canvas, the world, the
        // screen through the village camera, and last the interface canvas on which the hand
        // stands. Skipping the last step would leave the point in screen units, which differ from
        // canvas units whenever the canvas is scaled.
        engine::Camera* camera = MetaGameCamera::Camera(world_);
        engine::UiRect* canvasRect = MetaCanvasView::RectTransform(world_);
        engine::UiImage* icon = label.IconImage.get();
        if (camera == nullptr || canvasRect == nullptr || icon == nullptr || icon->rect() == nullptr || !label.Canvas ||
            canvasRect->canvas() == nullptr)
            return engine::Vec3{0};
        const engine::Vec3 centre = CanvasCentre(*icon->rect());
        const engine::Vec3 world = label.Canvas->CanvasToWorld({centre.x, centre.y});
        const engine::Vec3 screen = camera->WorldToScreenPoint(world);
        const engine::Vec2 canvas = canvasRect->canvas()->ScreenToCanvas({screen.x, screen.y});
        return {canvas.x, canvas.y, 0};
    }

    // Takes the rule as a function of the building's type, so that limiting the labels and freeing
    // them share one loop.
    template <class Rule>
    void SetLabelsClickable(Rule clickable) {
        for (MetaEntity label : Members(labels_))
            if (MetaBuildingInterface* view = label.buildingInterface().Value.get())
                view->IsInteractable = clickable(label.buildingType().Value);
    }

    void ShowPointer(bool shown) {
        for (MetaEntity hand : Members(hands_))
            hand.ReplaceSetActive(shown);
        for (MetaEntity mask : Members(masks_))
            mask.ReplaceSetActive(shown);
    }

    // Hand and mask always get the same point, since the mask's opening must lie where the hand
    // shows the player to press.
    void PointAt(engine::Vec3 point) {
        for (MetaEntity hand : Members(hands_))
            hand.ReplaceTargetPosition(point);
        for (MetaEntity mask : Members(masks_))
            mask.ReplaceTargetPosition(point);
    }

    Contexts& contexts_;
    const MetaConfig& config_;
    engine::World& world_;
    MetaGroup hands_;
    MetaGroup masks_;
    MetaGroup windows_;
    MetaGroup villagers_;
    MetaGroup trackButtons_;
    MetaGroup incomeButtons_;
    MetaGroup exitButtons_;
    MetaGroup labels_;
};

// The hand and its spotlight stand on canvas points worked out when they were sent. A turned phone or a resized
// window moves the House's label on the screen and changes the canvas under them, and the veil lets through only
// what lies in the spotlight: without a fresh check the player could reach nothing. The camera learns the new
// size at the end of a frame, so the check comes in the frame after.
class TutorialScreenChangeReactingSystem final : public engine::ecs::IExecuteSystem {
public:
    TutorialScreenChangeReactingSystem(Contexts& contexts, engine::World& world) : contexts_(contexts), world_(world) {}

    void Execute() override {
        GameEntity profile = contexts_.game.userDataEntity();
        engine::Camera* camera = MetaGameCamera::Camera(world_);
        if (profile.null() || !profile.hasMetaTutorialStatus() || profile.metaTutorialStatus().IsCompleted ||
            camera == nullptr)
            return;
        const engine::Vec2 size = camera->screenSize();
        // The first size seen is only remembered, as there is nothing to compare it with. After
        // that a turn from 1080 by 1920 to 1920 by 1080 makes one request, and the new size is
        // then the one to compare with.
        if (seen_ && *seen_ != size)
            contexts_.meta.CreateEntity().isTutorialCheckRequest(true);
        seen_ = size;
    }

private:
    Contexts& contexts_;
    engine::World& world_;
    std::optional<engine::Vec2> seen_;
};

// The House's build button pressed during the tutorial moves it to its last step.
class TutorialBuildingUpgradeReactingSystem final : public engine::ecs::ReactiveSystem<MetaEntity> {
public:
    TutorialBuildingUpgradeReactingSystem(GameContext& game, MetaContext& meta)
        : ReactiveSystem(meta, MetaMatcher::BuildingUpgradeRequest.Added()), game_(game) {}

private:
    bool Filter(MetaEntity e) const override {
        GameEntity profile = game_.userDataEntity();
        // Only step 0 moves on, so later upgrades of the House leave the step alone.
        if (profile.null() || !profile.hasMetaTutorialStep() || profile.metaTutorialStep().Value != 0)
            return false;
        if (!e.hasLinkedEntity())
            return false;
        MetaEntity building = e.linkedEntity().Value;
        // An upgrade of any other building does not count, nor does a request whose building is
        // already gone.
        return building.alive() && building.hasBuildingType() && building.buildingType().Value == BuildingType::House;
    }
    void Execute(MetaEntities requests) override {
        GameEntity profile = game_.userDataEntity();
        // Two requests taken in one pass would bring the step to 2, which is why the check
        // compares with at least kLastStep instead of exactly that.
        for (std::size_t i = 0; i < requests.size(); ++i)
            profile.ReplaceMetaTutorialStep(profile.metaTutorialStep().Value + 1);
        profile.systemTriggerSaveData(true);
    }
    GameContext& game_;
};

}  // namespace

MetaTutorialSystems::MetaTutorialSystems(Contexts& contexts, const MetaConfig& config, engine::World& world) {
    // With the tutorial switched off no rule is added, so nothing here locks the village or
    // touches the profile's step and status.
    if (!config.TutorialIsEnabled)
        return;
    Add<TutorialInitializationSystem>(contexts, config);
    Add<TutorialEventsReactingSystem>(contexts.game, contexts.meta);
    Add<TutorialScreenChangeReactingSystem>(contexts, world);
    // The check must run before the upgrade rule. The build request also causes a check, and in
    // that pass the step is still 0, so the check can lead the hand on to the close button. The
    // other way round it would find step 1 and end the tutorial at the press of build. As it is,
    // the end comes with a later check, such as the one from closing the window.
    Add<TutorialCheckRequestProcessingSystem>(contexts, config, world);
    Add<TutorialBuildingUpgradeReactingSystem>(contexts.game, contexts.meta);
}

}  // namespace Meta::Tutorial::Systems

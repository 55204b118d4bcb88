/*
 * Runs the village's building windows through requests placed on entities. Opening links the
 * tapped building to the info window, moves it to its own layer and asks for an update of the
 * close-up camera, which follows the link to find what to frame; closing puts the layer back and
 * takes the camera's target away. The celebration window works apart from these: it takes a
 * building marked as upgraded, fills in texts and pictures, and runs one tween sequence that
 * pulses the level, closes the window and clears the mark.
 */
#include "meta/scene/windows/building_window_systems.h"

#include <string>

#include "core/common/entity_position.h"
#include "core/configs/meta_config.h"
#include "core/views/scene_parts.h"
#include "engine/camera/camera.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/bounds_source.h"
#include "engine/tween/transform_tweens.h"
#include "engine/tween/tween_manager.h"
#include "meta/scene/buildings/building_texts.h"
#include "meta/scene/buildings/building_views.h"
#include "meta/scene/meta_views.h"
#include "meta/scene/scene_helpers.h"
#include "meta/scene/windows/building_window_views.h"

namespace meta_windows {
namespace {

// A mask with the single bit of the layer: layer 6 gives 64. The shift is defined only while the
// layer number is below 32.
engine::LayerMask LayerNamed(engine::World& world, const char* name) {
    return engine::LayerMask{1U << static_cast<unsigned>(world.AddLayer(name))};
}

// A tapped building opens the info window on itself and stands out on its own layer while shown.
class MetaBuildingInfoOpenRequestReactingSystem final : public engine::ecs::ReactiveSystem<MetaEntity> {
public:
    MetaBuildingInfoOpenRequestReactingSystem(MetaContext& meta, engine::World& world)
        : ReactiveSystem(meta, MetaMatcher::MetaBuildingInfoWindowOpenRequest.Added()),
          meta_(meta),
          world_(world),
          windows_(meta, MetaMatcher::MetaBuildingInfoView) {}

private:
    // The request sits on the building itself, and one without type or level opens nothing.
    bool Filter(MetaEntity e) const override { return e.hasBuildingType() && e.hasBuildingLevel(); }
    void Execute(MetaEntities buildings) override {
        for (MetaEntity building : buildings) {
            building.ReplaceLayerMaskChangeRequest(LayerNamed(world_, "MetaTargetBuilding"));
            for (MetaEntity window : Members(windows_)) {
                // The link has to be in place before the camera request is handled, since the
                // camera system takes only windows with a linked building and frames what the link
                // names.
                window.ReplaceLinkedEntity(building);
                window.ReplaceSetActive(true);
                meta_.CreateEntity().isBuildingInterfaceUpdateRequest(true);
                meta_.CreateEntity().isBuildingCameraUpdateRequest(true);
            }
        }
    }
    MetaContext& meta_;
    engine::World& world_;
    MetaGroup windows_;
};

// Here the request sits on the window, and the building is found through the link made on opening.
// The link stays after closing, and it can name a building that is already destroyed, hence the
// check before the layer is changed.
class MetaBuildingInfoCloseRequestReactingSystem final : public engine::ecs::ReactiveSystem<MetaEntity> {
public:
    MetaBuildingInfoCloseRequestReactingSystem(MetaContext& meta, engine::World& world)
        : ReactiveSystem(meta, MetaMatcher::MetaBuildingInfoWindowCloseRequest.Added()),
          world_(world),
          cameras_(meta, MetaMatcher::AllOf({MetaMatcher::BuildingCamera, MetaMatcher::Transform})) {}

private:
    bool Filter(MetaEntity e) const override { return e.hasMetaBuildingInfoView() && e.hasLinkedEntity(); }
    void Execute(MetaEntities windows) override {
        for (MetaEntity window : windows) {
            if (MetaEntity building = window.linkedEntity().Value; building.alive())
                building.ReplaceLayerMaskChangeRequest(LayerNamed(world_, "Meta"));
            window.ReplaceSetActive(false);
            // A second press while the window closes finds the target already gone.
            for (MetaEntity camera : Members(cameras_))
                if (camera.hasTarget())
                    camera.RemoveTarget();
        }
    }
    engine::World& world_;
    MetaGroup cameras_;
};

// The close-up camera frames the linked building from the village camera's angle, wider for a bigger footprint.
class MetaBuildingCameraUpdateSystem final : public engine::ecs::ReactiveSystem<MetaEntity> {
public:
    MetaBuildingCameraUpdateSystem(MetaContext& meta, const MetaConfig& config)
        : ReactiveSystem(meta, MetaMatcher::BuildingCameraUpdateRequest.Added()),
          config_(config),
          windows_(meta, MetaMatcher::AllOf({MetaMatcher::MetaBuildingInfoView, MetaMatcher::LinkedEntity})),
          cameras_(meta, MetaMatcher::AllOf({MetaMatcher::BuildingCamera, MetaMatcher::Transform})),
          villageCameras_(meta, MetaMatcher::AllOf({MetaMatcher::MetaVirtualCamera, MetaMatcher::Transform})) {}

private:
    // A request names no building: it frames anew whatever the windows are linked to.
    void Execute(MetaEntities requests) override {
        for (std::size_t i = 0; i < requests.size(); ++i)
            for (MetaEntity window : Members(windows_))
                for (MetaEntity camera : Members(cameras_))
                    Frame(window.linkedEntity().Value, camera);
    }

    void Frame(MetaEntity building, MetaEntity camera) {
        engine::SceneTransform* at = TransformOf(building);
        if (!building.alive() || !building.hasMeshRenderer() || at == nullptr)
            return;
        engine::render::MeshRenderer* mesh = building.meshRenderer().Value.get();
        engine::SceneTransform* transform = TransformOf(camera);
        if (mesh == nullptr || transform == nullptr)
            return;
        // Without bounds the mesh's position serves as the centre and the extents are zero, which
        // leaves the lens at its base size.
        const std::optional<engine::Bounds> bounds = engine::TreeBounds(mesh->object());
        const engine::Vec3 centre = bounds ? bounds->center : mesh->transform().position();
        const engine::Vec3 extents = bounds ? bounds->extents : engine::Vec3{0};
        if (BuildingCamera* view = camera.buildingCamera().Value.get(); view != nullptr && view->Camera) {
            view->Camera->lens.orthographic = true;
            view->Camera->lens.orthographicSize = BuildingCameraSize(config_, extents);
        }
        auto village = Members(villageCameras_);
        // The rotation is copied first because the offset below runs along the camera's own axes;
        // with the old rotation it would lead to another place.
        if (!village.empty())
            if (engine::SceneTransform* eye = village.front().transform().value.get())
                transform->SetRotation(eye->rotation());
        const engine::Vec3 offset =
            camera.buildingCamera().Value ? camera.buildingCamera().Value->Offset : engine::Vec3{0};
        // The centre in x and z, but the height of the building's own transform, so a tall
        // building does not raise the view. An offset of (0, 0, -10) then puts the camera 10 units
        // behind this point along its line of sight.
        const engine::Vec3 base{centre.x, at->position().y, centre.z};
        transform->SetPosition(base + offset.x * transform->right() + offset.y * transform->up() +
                               offset.z * transform->forward());
        camera.ReplaceTarget(engine::Ref<engine::SceneTransform>(&mesh->transform()));
    }

    const MetaConfig& config_;
    MetaGroup windows_;
    MetaGroup cameras_;
    MetaGroup villageCameras_;
};

// The celebration names the building upgraded last, pulses its new level and closes itself.
class MetaBuildingUpgradeWindowProcessingSystem final : public engine::ecs::ReactiveSystem<MetaEntity> {
public:
    MetaBuildingUpgradeWindowProcessingSystem(MetaContext& meta, const MetaConfig& config, engine::World& world)
        : ReactiveSystem(meta, MetaMatcher::MetaBuildingUpgradeWindowActivationRequest.Added()),
          config_(config),
          world_(world),
          windows_(meta, MetaMatcher::MetaBuildingUpgradeWindow),
          upgraded_(meta, MetaMatcher::AllOf(
                              {MetaMatcher::BuildingLevel, MetaMatcher::BuildingType, MetaMatcher::Upgraded})) {}

private:
    void Execute(MetaEntities requests) override {
        for (std::size_t i = 0; i < requests.size(); ++i) {
            // A request that finds no marked building is dropped.
            auto upgraded = Members(upgraded_);
            if (upgraded.empty())
                continue;
            for (MetaEntity window : Members(windows_))
                Celebrate(window, upgraded.front());
        }
    }

    void Celebrate(MetaEntity window, MetaEntity building) {
        window.ReplaceSetActive(true);
        const BuildingType type = building.buildingType().Value;
        const int level = building.buildingLevel().Value;
        MetaBuildingUpgradeWindow* view = window.metaBuildingUpgradeWindow().Value.get();
        if (view == nullptr)
            return;
        scene_parts::SetText(view->NameText, std::string(meta_buildings::BuildingName(type)));
        scene_parts::SetText(view->LevelText, std::to_string(level));
        scene_parts::SetText(view->ActionText, level > 1 ? "You upgraded" : "You built");
        // Without a draft for the type both images keep what they had; a draft without a picture
        // shows its icon in both places.
        if (const BuildingUpgradeDraft* draft = config_.GetBuildingUpgradeDraft(type)) {
            meta::SetSprite(world_, view->BuildingIconImage, draft->Icon);
            meta::SetSprite(world_, view->BuildingImage, draft->Picture.empty() ? draft->Icon : draft->Picture);
        }
        // A first build starts on the unbuilt background and changes to the built one at the peak
        // of the pulse; from level 2 on the built one is set both times, so the swap shows no
        // change.
        meta::SetSprite(world_, view->BuildingIconBackgroundImage,
                        level <= 1 ? config_.UnbuiltIconBackgroundSprite : config_.BuiltIconBackgroundSprite);

        auto& tweens = world_.service<engine::TweenManager>();
        engine::Sequence pulse = tweens.CreateSequence();
        // The duration covers both ways: 0.4 gives 0.2 up to the peak and 0.2 back.
        const float half = config_.BuildingWindowLevelImageScaleDuration * 0.5f;
        if (engine::SceneTransform* badge = view->LevelRectTransform.get()) {
            const float peak = config_.BuildingWindowLevelImageTargetScaleValue;
            pulse.Append(engine::tweens::Scale(tweens, *badge, engine::Vec3{peak}, half, engine::Ease::OutQuad));
        } else {
            // Without a badge an interval of the same length takes its place, so the swap and the
            // closing keep their time.
            pulse.AppendInterval(half);
        }
        const engine::World* world = &world_;
        const std::string background =
            level < 1 ? config_.UnbuiltIconBackgroundSprite : config_.BuiltIconBackgroundSprite;
        engine::Ref<engine::UiImage> icon = view->BuildingIconBackgroundImage;
        // Runs after this method has returned, so it holds its own copies of the icon reference
        // and the sprite name; the world is held by pointer and has to outlive the sequence.
        pulse.AppendCallback([world, icon, background] { meta::SetSprite(*world, icon, background); });
        if (engine::SceneTransform* badge = view->LevelRectTransform.get())
            pulse.Append(engine::tweens::Scale(tweens, *badge, engine::Vec3{1.0f}, half, engine::Ease::OutQuad));
        else
            pulse.AppendInterval(half);
        pulse.AppendInterval(config_.BuildingWindowClosingDelay);
        // The mark stays until the window closes, so further requests can still find the building
        // up to then. The window itself may be gone when this runs.
        pulse.AppendCallback([window, building] {
            if (window.alive())
                window.ReplaceSetActive(false);
            building.isUpgraded(false);
        });
        meta::VillageTween(pulse);
    }

    const MetaConfig& config_;
    engine::World& world_;
    MetaGroup windows_;
    MetaGroup upgraded_;
};

}  // namespace

// Extents are half sizes: doubled they give width and depth, and their product is the footprint,
// while the height plays no part. With base 5, factor 0.1 and extents of 2 and 3 the size is 5 + 4
// * 6 * 0.1 = 7.4.
float BuildingCameraSize(const MetaConfig& config, const engine::Vec3& extents) {
    return config.BuildingCameraBaseSize + (2.0f * extents.x) * (2.0f * extents.z) * config.BuildingCameraSizeFactor;
}

// The system classes are local to this source, so other code gets them through these functions, as
// plain systems. They keep references to the configuration and the world passed in, which have to
// outlive them.
std::unique_ptr<engine::ecs::ISystem> MakeMetaBuildingInfoOpenRequestReacting(MetaContext& meta, engine::World& world) {
    return std::make_unique<MetaBuildingInfoOpenRequestReactingSystem>(meta, world);
}
std::unique_ptr<engine::ecs::ISystem> MakeMetaBuildingInfoCloseRequestReacting(MetaContext& meta,
                                                                               engine::World& world) {
    return std::make_unique<MetaBuildingInfoCloseRequestReactingSystem>(meta, world);
}
std::unique_ptr<engine::ecs::ISystem> MakeMetaBuildingUpgradeWindowProcessing(MetaContext& meta,
                                                                              const MetaConfig& config,
                                                                              engine::World& world) {
    return std::make_unique<MetaBuildingUpgradeWindowProcessingSystem>(meta, config, world);
}
std::unique_ptr<engine::ecs::ISystem> MakeMetaBuildingCameraUpdate(MetaContext& meta, const MetaConfig& config) {
    return std::make_unique<MetaBuildingCameraUpdateSystem>(meta, config);
}

}  // namespace meta_windows

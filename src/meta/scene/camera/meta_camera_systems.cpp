/*
 * Turns one finger's drag into a pan of the village camera. The state sits on a single input
 * entity: InputHandlingSystem writes DragDelta on it, DraggableMetaCameraProcessingSystem turns a
 * new delta into a new MetaCameraOffset, and MetaCameraOffsetChangeReactingSystem moves the
 * camera's follow target to match. The presence of DragDelta doubles as the sign that a drag is
 * under way, and its removal on release starts the drift. The systems meet only through these
 * components.
 */
#include "meta/scene/camera/meta_camera_systems.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "core/configs/meta_config.h"
#include "engine/camera/virtual_camera.h"
#include "engine/ecs/members.h"
#include "engine/platform/input.h"
#include "engine/scene/scene_object.h"
#include "engine/time/frame_clock.h"

namespace meta_camera {
namespace {

// The first movement frames of a touch are taken as a tap, not yet as a drag.
constexpr float kFramesForDrag = 3;

class MetaInputEntityInitializationSystem final : public engine::ecs::IInitializeSystem {
public:
    MetaInputEntityInitializationSystem(MetaContext& meta, const MetaConfig& config) : meta_(meta), config_(config) {}
    void Initialize() override {
        // The zero DragDelta matters: while the component is present the reacting system does not
        // drift, so the configured default offset is placed without being pulled inwards, even
        // near an edge, until a finger first lifts.
        MetaEntity input = meta_.CreateEntity();
        input.AddSetActive(true);
        input.AddDragDelta(engine::Vec2{0});
        input.AddMetaCameraOffset(config_.DefaultCameraOffset);
    }

private:
    MetaContext& meta_;
    const MetaConfig& config_;
};

class InputHandlingSystem final : public engine::ecs::IExecuteSystem {
public:
    InputHandlingSystem(MetaContext& meta, const engine::InputState& input)
        : input_(input),
          inputs_(meta, MetaMatcher::AllOf({MetaMatcher::MetaCameraOffset, MetaMatcher::SetActive})),
          blockers_(meta, MetaMatcher::InputBlocker) {}

    void Execute() override {
        MetaEntity entity = FirstMember(inputs_);
        if (entity.null() || !entity.setActive().value || !blockers_.empty())
            return;
        if (input_.touchCount() != 1)
            return;
        const engine::Touch& touch = input_.touch();
        switch (touch.phase) {
            case engine::TouchPhase::Began:
                last_ = touch.position;
                frames_ = 0;
                break;
            case engine::TouchPhase::Ended:
                // A plain tap adds no DragDelta, so its presence is checked before removal. The
                // removal is the event that wakes the reacting system for the drift.
                if (entity.hasDragDelta())
                    entity.RemoveDragDelta();
                break;
            case engine::TouchPhase::Moved:
                frames_ += 1;
                // last_ stays at the touch-down point during the skipped frames, so the fourth
                // moved frame reports the whole way since then: at 5 units a frame the first delta
                // is 20 and the later ones are 5.
                if (frames_ <= kFramesForDrag)
                    break;
                entity.ReplaceDragDelta(touch.position - last_);
                last_ = touch.position;
                break;
            default:
                break;
        }
    }

private:
    const engine::InputState& input_;
    MetaGroup inputs_;
    MetaGroup blockers_;
    engine::Vec2 last_{0};
    float frames_ = 0;
};

class DraggableMetaCameraProcessingSystem final : public engine::ecs::ReactiveSystem<MetaEntity> {
public:
    DraggableMetaCameraProcessingSystem(MetaContext& meta, const MetaConfig& config, const engine::FrameClock& clock)
        : ReactiveSystem(meta, MetaMatcher::DragDelta.Added()),
          config_(config),
          clock_(clock),
          grounds_(meta, MetaMatcher::AllOf({MetaMatcher::MetaLevel, MetaMatcher::Bounds, MetaMatcher::Transform})) {}

private:
    bool Filter(MetaEntity e) const override { return e.hasDragDelta() && e.hasMetaCameraOffset(); }
    void Execute(MetaEntities entities) override {
        MetaEntity ground = FirstMember(grounds_);
        if (ground.null())
            return;
        const engine::Vec3 e = ground.bounds().value.extents;
        // across and depth are the ground distances that an offset of 0 to 1 covers. Scaling x by
        // depth / across makes equal drags cover equal ground: with across 20 and depth 10, a
        // scaled drag of 0.1 changes x by 0.05 and y by 0.1, one unit of ground either way.
        const float across = (config_.CameraLeftExtentsMultiplier + config_.CameraRightExtentsMultiplier) * e.x;
        const float depth = (config_.CameraUpperExtentsMultiplier + config_.CameraBottomExtentsMultiplier) * e.z;
        const float step = config_.CameraSensitivity * clock_.unscaledDeltaTime();
        for (MetaEntity entity : entities) {
            const engine::Vec2 drag = entity.dragDelta().Value;
            engine::Vec2 offset = entity.metaCameraOffset().Value;
            // A flat horizontal range leaves the across pan where it is instead of dividing by zero.
            if (across != 0)
                offset.x += depth / across * drag.x * step;
            offset.y += drag.y * step;
            entity.ReplaceMetaCameraOffset(glm::clamp(offset, engine::Vec2{0}, engine::Vec2{1}));
        }
    }
    const MetaConfig& config_;
    const engine::FrameClock& clock_;
    MetaGroup grounds_;
};

// Gives the direction along the ground at unit length, so the camera's tilt does not shorten the
// pan. A vector pointing almost straight up or down gives zero instead of being divided by a tiny
// length.
engine::Vec3 Flat(engine::Vec3 v) {
    v.y = 0;
    const float length = glm::length(v);
    return length < 0.00001f ? engine::Vec3{0} : v / length;
}

class MetaCameraOffsetChangeReactingSystem final : public engine::ecs::ReactiveSystem<MetaEntity> {
public:
    // The offset trigger covers drags and the drift's own writes. The DragDelta removal is needed
    // as well, because lifting the finger changes no offset by itself.
    MetaCameraOffsetChangeReactingSystem(MetaContext& meta, const MetaConfig& config, const engine::FrameClock& clock)
        : ReactiveSystem(meta, {MetaMatcher::MetaCameraOffset.Added(), MetaMatcher::DragDelta.Removed()}),
          config_(config),
          clock_(clock),
          grounds_(meta, MetaMatcher::AllOf({MetaMatcher::MetaLevel, MetaMatcher::Bounds, MetaMatcher::Transform})),
          cameras_(meta, MetaMatcher::AllOf({MetaMatcher::MetaVirtualCamera, MetaMatcher::Transform})) {}

private:
    bool Filter(MetaEntity e) const override { return e.hasMetaCameraOffset(); }
    void Execute(MetaEntities entities) override {
        const float dt = clock_.unscaledDeltaTime();
        for (MetaEntity entity : entities) {
            engine::Vec2 offset = entity.metaCameraOffset().Value;
            if (!entity.hasDragDelta()) {
                offset.x += ReturnStep(config_.HorizontalThresholdForReturningCamera, offset.x,
                                       config_.CameraReturningSpeed, dt);
                offset.y +=
                    ReturnStep(config_.VerticalThresholdForReturningCamera, offset.y, config_.CameraReturningSpeed, dt);
                // Writing the offset raises this system's own trigger, which keeps the drift going
                // on later frames without further input.
                if (glm::length(offset) > 0)
                    entity.ReplaceMetaCameraOffset(offset);
            }
            Place(glm::clamp(offset, engine::Vec2{0}, engine::Vec2{1}));
        }
    }

    // Moves the target that the virtual camera follows, not the camera itself, and does nothing
    // while the ground, the camera or one of their transforms is absent.
    void Place(engine::Vec2 uv) {
        MetaEntity ground = FirstMember(grounds_);
        MetaEntity camera = FirstMember(cameras_);
        if (ground.null() || camera.null())
            return;
        engine::VirtualCamera* follow = camera.metaVirtualCamera().Value.get();
        engine::SceneTransform* target = follow != nullptr ? follow->follow() : nullptr;
        engine::SceneTransform* groundTransform = ground.transform().value.get();
        engine::SceneTransform* cameraTransform = camera.transform().value.get();
        if (target == nullptr || groundTransform == nullptr || cameraTransform == nullptr)
            return;
        const engine::Bounds& bounds = ground.bounds().value;
        const float L = config_.CameraLeftExtentsMultiplier, R = config_.CameraRightExtentsMultiplier;
        const float U = config_.CameraUpperExtentsMultiplier, B = config_.CameraBottomExtentsMultiplier;
        // With extents.x 10 and both L and R 0.5, uv.x 0 gives H -5, 0.5 gives 0 and 1 gives 5. H
        // and V are subtracted from the position below, so a growing offset moves the target left
        // and back, and the ground appears to go with the finger.
        const float H = bounds.extents.x * ((L + R) * uv.x - R);
        const float V = bounds.extents.z * ((B + U) * uv.y - U);
        const engine::Vec3 f = Flat(cameraTransform->forward());
        const engine::Vec3 r = Flat(cameraTransform->right());
        target->SetPosition(groundTransform->position() + bounds.center - V * f - H * r);
    }

    const MetaConfig& config_;
    const engine::FrameClock& clock_;
    MetaGroup grounds_;
    MetaGroup cameras_;
};

}  // namespace

// a is the distance to the nearer edge, 0 at the edge and 0.5 in the middle. The step is strongest
// at the edge and fades out at the threshold: threshold 0.2, t 0.1, speed 1 and dt 0.02 give (1 -
// 0.1 / 0.2) * 0.02 = 0.01, and t 0.9 gives -0.01.
float ReturnStep(float threshold, float t, float speed, float dt) {
    const float a = 0.5f - std::abs(0.5f - t);
    // For t within 0 to 1 this also keeps a threshold of 0 from reaching the division below.
    if (a >= threshold)
        return 0;
    const float k = (1 - a / threshold) * speed * dt;
    return t < 0.5f ? k : -k;
}

// The systems keep references to the context, config, input and clock, so these must outlive what
// the factories return.
std::unique_ptr<engine::ecs::ISystem> MakeMetaInputEntityInitialization(MetaContext& meta, const MetaConfig& config) {
    return std::make_unique<MetaInputEntityInitializationSystem>(meta, config);
}
std::unique_ptr<engine::ecs::ISystem> MakeInputHandling(MetaContext& meta, const engine::InputState& input) {
    return std::make_unique<InputHandlingSystem>(meta, input);
}
std::unique_ptr<engine::ecs::ISystem> MakeDraggableMetaCameraProcessing(MetaContext& meta, const MetaConfig& config,
                                                                        const engine::FrameClock& clock) {
    return std::make_unique<DraggableMetaCameraProcessingSystem>(meta, config, clock);
}
std::unique_ptr<engine::ecs::ISystem> MakeMetaCameraOffsetChangeReacting(MetaContext& meta, const MetaConfig& config,
                                                                         const engine::FrameClock& clock) {
    return std::make_unique<MetaCameraOffsetChangeReactingSystem>(meta, config, clock);
}

}  // namespace meta_camera

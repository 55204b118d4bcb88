#pragma once
// The village camera: one finger drags a normalised offset over the ground, the offset places the follow
// camera's target, and an offset left near an edge drifts back towards the middle once the finger lifts.

#include <memory>

#include "ecs/ecs.h"

namespace engine {
class FrameClock;
class InputState;
}  // namespace engine
class MetaConfig;

namespace meta_camera {
std::unique_ptr<engine::ecs::ISystem> MakeMetaInputEntityInitialization(MetaContext& meta, const MetaConfig& config);
std::unique_ptr<engine::ecs::ISystem> MakeInputHandling(MetaContext& meta, const engine::InputState& input);
std::unique_ptr<engine::ecs::ISystem> MakeDraggableMetaCameraProcessing(MetaContext& meta, const MetaConfig& config,
                                                                        const engine::FrameClock& clock);
std::unique_ptr<engine::ecs::ISystem> MakeMetaCameraOffsetChangeReacting(MetaContext& meta, const MetaConfig& config,
                                                                         const engine::FrameClock& clock);
// How far the offset moves back towards the middle this frame on one axis.
float ReturnStep(float threshold, float t, float speed, float dt);
}  // namespace meta_camera

#pragma once
// Whether a subject of the world stands mostly behind other models of the world, as the camera sees it: a cactus
// in front of the golem, a house over the wolf. A grid of sight lines through the subject's rectangle on the
// screen meets the drawn models, posed as they are now; a line that reaches the subject counts as covered when
// another model's triangle lies nearer along it.
//
//   if (const auto cover = ModelInFront(world, camera, golem, rect))
//       the golem is mostly hidden: *cover names the model in front
//
// Only box models count, on the layers the camera draws and with a material that is not see-through; the block
// terrain and effects cover nothing here.

#include <optional>
#include <string>

#include "engine/core/geometry.h"

namespace engine {
class Camera;
class SceneObject;
class World;
}  // namespace engine

namespace playtest::tour {

// How much of `subject` within `rect` (its screen rectangle, in pixels, y up) other models stand in front of: the
// share of the sight lines that reach it which meet another model first (0 when none reaches it), and the name of
// the model that covers most of it (empty when none does).
struct CoverInFront {
    float share = 0.0f;
    std::string model;
};
CoverInFront ModelsInFront(const engine::World& world, const engine::Camera& camera, const engine::SceneObject& subject,
                           const engine::Rect& rect);

// The name of the model in front of most of what shows of `subject` within `rect`, or nothing when most of it
// shows or none of its models meets a sight line.
std::optional<std::string> ModelInFront(const engine::World& world, const engine::Camera& camera,
                                        const engine::SceneObject& subject, const engine::Rect& rect);

}  // namespace playtest::tour

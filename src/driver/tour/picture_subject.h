#pragma once
// What a tour picture is of, and whether it is in sight. Each picture names its subject, an object of the world or
// of the interface; the picture is refused unless the subject shows, its rectangle on the screen lies inside the
// view, in front of the camera, and nothing covers it that the picture did not ask for: the advert's stand-in, a
// loading screen, or a window. A window is an interface screen other than the game screen, which play shows through,
// or an interface object named as one ("...Window", "...Screen", "...Message", or the shop's "...Vendor").
//
//   const PictureSubject chest{.what = "the armour chest", .object = &chestObject};
//   if (const auto refused = OutOfSight(world, camera, screenSize, chest))
//       report a failure: *refused says what went wrong
//
// A cover counts only where its rectangle meets the subject's and it is not faded out. A subject of the world is
// refused too when other models of the world stand in front of most of it, or when the HUD's counters, panels and
// buttons draw over more than a third of it (outside the village and the windows a picture is of).

#include <optional>
#include <string>
#include <vector>

#include "engine/core/geometry.h"

namespace engine {
class Camera;
class SceneObject;
class World;
}  // namespace engine

namespace playtest::tour {

struct PictureSubject {
    // Said in a refusal: "the buffed warrior".
    std::string what;
    const engine::SceneObject* object = nullptr;
    // The windows the picture is of, by object name; they may cover the subject.
    std::vector<std::string> windows;
};

// The subject's rectangle on the screen in pixels (y up): an interface object's own rectangle, a world object's box
// as the camera sees it. Nothing when it has no extent or part of it lies behind the camera.
std::optional<engine::Rect> ScreenRectOf(const engine::SceneObject& object, const engine::Camera& camera);

// The share of a rectangle of the screen that the HUD's counters, panels and buttons draw over, as they stand now.
float ShareUnderHud(const engine::World& world, const engine::Rect& subject);

// The camera that play is seen through: the village's while the village shows, else the game's; null with neither.
const engine::Camera* PictureCamera(const engine::World& world);

// Why the picture may not be taken, or nothing when its subject is in sight.
std::optional<std::string> OutOfSight(const engine::World& world, const engine::Camera* camera, engine::Vec2 screenSize,
                                      const PictureSubject& subject);

}  // namespace playtest::tour

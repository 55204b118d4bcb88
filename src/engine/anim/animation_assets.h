#pragma once
// Clips and controllers as text assets (JSON), and a library that holds them by name.
//
// A clip:
//   {"name": "walk", "loop": true, "length": 0.8,
//    "tracks": [{"path": "Body/LegL", "property": "rotation", "keys": [[0, [20, 0, 0]], [0.4, [-20, 0, 0]]]}],
//    "events": [{"time": 0.4, "name": "step"}]}
// Positions and scales are [x, y, z]; rotations are Euler degrees [x, y, z]. "length", "loop" and "events" may be
// left out (the length is then that of the last key).
//
// A controller:
//   {"name": "hero", "default": "Idle",
//    "parameters": [{"name": "Move", "type": "float", "default": 0}, {"name": "Attack", "type": "trigger"}],
//    "states": [{"name": "Idle", "clip": "hero_idle", "speed": 1,
//                "transitions": [{"to": "Attack", "when": [["Attack"]], "duration": 0.1}]},
//               {"name": "Walk", "blend": {"parameter": "Move", "motions": [["hero_idle", 0], ["hero_walk", 1]]}}],
//    "anyState": [{"to": "Die", "when": [["Die"]], "duration": 0.1}]}
// A condition is [bool or trigger], [bool, "not"], [float, ">", x] or [float, "<", x]; a transition may also give
// "exitTime" (normalised), "duration" (seconds, default 0.1) and "offset" (normalised start of the destination).
//
// Promise: a load either gives a whole asset or throws AssetError naming the file, the place inside it and what
// was expected; a clip that a controller names must be in the library.

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/anim/animation_clip.h"
#include "engine/anim/animator_controller.h"

namespace engine {

class AssetResolvers;
class BehaviourRegistry;

class AnimationLibrary {
public:
    // `file` names the source in error messages.
    std::shared_ptr<const AnimationClip> LoadClip(std::string_view text, const std::string& file);
    std::shared_ptr<const AnimatorController> LoadController(std::string_view text, const std::string& file);

    // Every "*.clip.json" of the folder, then every "*.controller.json", each in file-name order.
    void LoadFolder(const std::filesystem::path& folder);

    void AddClip(std::shared_ptr<const AnimationClip> clip);
    std::shared_ptr<const AnimationClip> FindClip(std::string_view name) const;
    std::shared_ptr<const AnimatorController> FindController(std::string_view name) const;
    int clipCount() const { return static_cast<int>(clips_.size()); }
    int controllerCount() const { return static_cast<int>(controllers_.size()); }

    // Lets scene fields name controllers ("animator controller"); the library must outlive the resolvers.
    void RegisterWith(AssetResolvers& resolvers);

private:
    std::map<std::string, std::shared_ptr<const AnimationClip>, std::less<>> clips_;
    std::map<std::string, std::shared_ptr<AnimatorController>, std::less<>> controllers_;
};

// Makes "Animator" a behaviour type that scenes may name.
void RegisterAnimationBehaviours(BehaviourRegistry& registry);

}  // namespace engine

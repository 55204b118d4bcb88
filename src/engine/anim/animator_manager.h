#pragma once
// Steps every enabled animator of a world once a frame, after the behaviours' update.
//
// Promise: animators are stepped in the order they were enabled; one enabled or disabled during a step is taken
// in or left out from the next step on. The owner registers the manager as a world service before animators wake.
// An exception from a clip-event handler goes to the error handler (the log when none is set), and the other
// animators still step.
//
// Views: the owner tells the manager what each camera sees before a step. An animator whose drawn extent no view
// could see then keeps its time and events but leaves its parts unposed; without any view every animator poses.
// Once the cameras have moved for the frame, PoseThoseComingIntoView poses the ones left unposed that a view now
// sees, so a unit shows its pose in the very frame it comes into view.

#include <cstddef>
#include <exception>
#include <functional>
#include <vector>

#include "engine/core/geometry.h"
#include "engine/render/render_camera.h"

namespace engine {

class Animator;

class AnimatorManager {
public:
    AnimatorManager() = default;
    AnimatorManager(const AnimatorManager&) = delete;
    AnimatorManager& operator=(const AnimatorManager&) = delete;
    // Animators still registered forget the manager, so either may go first.
    ~AnimatorManager();

    // The frame's scaled and unscaled time; each animator takes the one it runs on.
    void Update(float scaledDelta, float unscaledDelta);
    int count() const { return static_cast<int>(animators_.size() - holes_); }

    // The views of this frame, replacing the last frame's: each camera's view-projection and the layers it shows.
    void ClearViews() { views_.clear(); }
    void AddView(const glm::mat4& viewProjection, LayerMask layers) {
        views_.push_back(View{render::Frustum(viewProjection), layers});
    }
    // Whether some view could see the local box under the pose `toWorld`, or its shadow, on that layer; true without
    // views.
    bool InView(const Bounds& local, const glm::mat4& toWorld, int layer) const;
    // Poses the animators left unposed in the last step that a view sees now.
    void PoseThoseComingIntoView();

    using ErrorHandler = std::function<void(const std::exception& error, const Animator& where)>;
    void SetErrorHandler(ErrorHandler handler) { onError_ = std::move(handler); }

private:
    friend class Animator;
    void Register(Animator& animator);
    void Unregister(Animator& animator);

    struct View {
        render::Frustum frustum;
        LayerMask layers;
    };
    std::vector<View> views_;           // kept between frames, so setting them again does not allocate
    std::vector<Animator*> animators_;  // null where one left
    std::size_t holes_ = 0;
    bool updating_ = false;
    ErrorHandler onError_;
};

}  // namespace engine

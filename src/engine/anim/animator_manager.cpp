#include "engine/anim/animator_manager.h"

#include <algorithm>

#include "engine/anim/animator.h"
#include "engine/core/log.h"

namespace engine {

AnimatorManager::~AnimatorManager() {
    for (Animator* a : animators_)
        if (a != nullptr)
            a->manager_ = nullptr;
}

void AnimatorManager::Register(Animator& animator) {
    animators_.push_back(&animator);
}

void AnimatorManager::Unregister(Animator& animator) {
    auto found = std::find(animators_.begin(), animators_.end(), &animator);
    if (found == animators_.end())
        return;
    // During an update a hole keeps the walk valid; it is closed when the update ends.
    if (updating_) {
        *found = nullptr;
        ++holes_;
    } else {
        animators_.erase(found);
    }
}

void AnimatorManager::Update(float scaledDelta, float unscaledDelta) {
    // Animators enabled during the step wait for the next one.
    updating_ = true;
    std::size_t n = animators_.size();
    for (std::size_t i = 0; i < n; ++i) {
        Animator* a = animators_[i];
        if (a == nullptr)
            continue;
        try {
            if (!a->Advance(a->unscaledTime ? unscaledDelta : scaledDelta))
                continue;
            // Parts no camera sees are left as they stand; their time and events went on above.
            if (a->Seen(*this))
                a->Pose();
            else
                a->posed_ = false;
        } catch (const std::exception& error) {
            if (onError_)
                onError_(error, *a);
            else
                Log::Exception(error, "clip event of the animator on '" + a->object().name() + "'");
        }
    }
    updating_ = false;
    if (holes_ > 0) {
        std::erase(animators_, nullptr);
        holes_ = 0;
    }
}

bool AnimatorManager::InView(const Bounds& local, const glm::mat4& toWorld, int layer) const {
    if (views_.empty())
        return true;
    Bounds box = render::TransformBounds(local, toWorld);
    // A figure just outside the view still throws its shadow into it: the box reaches sideways by one and a half
    // of its height, as far as the shadow of a sun no lower than about 34 degrees goes.
    const float reach = box.extents.y * 3.0f;
    box.extents += Vec3(reach, 0.0f, reach);
    for (const View& view : views_)
        if (view.layers.Contains(layer) && view.frustum.Intersects(box))
            return true;
    return false;
}

void AnimatorManager::PoseThoseComingIntoView() {
    // Nothing here steps time or fires events, so no animator comes or goes on the way.
    for (Animator* a : animators_) {
        if (a == nullptr || a->posed_ || !a->Seen(*this))
            continue;
        a->Pose();
        if (a->onLatePosed_)
            a->onLatePosed_();
    }
}

}  // namespace engine

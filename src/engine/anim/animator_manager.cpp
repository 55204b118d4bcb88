#include "engine/anim/animator_manager.h"

#include <algorithm>

#include "engine/anim/animator.h"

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
    *found = nullptr;
    ++holes_;
}

void AnimatorManager::Step(float deltaTime) {
    // Animators enabled during the step wait for the next one.
    std::size_t n = animators_.size();
    for (std::size_t i = 0; i < n; ++i) {
        Animator* a = animators_[i];
        if (a == nullptr)
            continue;
        if (!onError_) {
            a->Step(deltaTime);
            continue;
        }
        try {
            a->Step(deltaTime);
        } catch (const std::exception& error) {
            onError_(error, *a);
        }
    }
    if (holes_ > 0) {
        std::erase(animators_, nullptr);
        holes_ = 0;
    }
}

}  // namespace engine

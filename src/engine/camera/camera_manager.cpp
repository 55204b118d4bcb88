/*
 * Keeps the lists of enabled cameras, virtual cameras and brains, and moves them once a frame in
 * LateUpdate. Members may leave while the lists are being walked, so removals during a step leave
 * null entries that are swept out at its end. The lists hold plain pointers that own nothing; each
 * member unregisters itself, and the manager clears their back pointers if it goes first.
 */
#include "engine/camera/camera_manager.h"

#include <algorithm>

#include "engine/camera/camera.h"
#include "engine/camera/camera_brain.h"
#include "engine/camera/virtual_camera.h"
#include "engine/scene/behaviour_registry.h"

namespace engine {

void RegisterCameraBehaviours(BehaviourRegistry& registry) {
    // Scenes refer to behaviours by these strings, so changing one breaks the scenes that use it.
    registry.Register<Camera>("Camera");
    registry.Register<VirtualCamera>("VirtualCamera");
    registry.Register<CameraBrain>("CameraBrain");
    registry.Register<ImpulseSource>("ImpulseSource");
}

namespace {

// Leaves a hole while a step walks the list, so the walk stays valid; removes at once otherwise.
template <class T>
void Remove(std::vector<T*>& list, T* item, bool stepping) {
    auto found = std::find(list.begin(), list.end(), item);
    if (found == list.end())
        return;
    if (stepping)
        *found = nullptr;
    else
        list.erase(found);
}

}  // namespace

CameraManager::~CameraManager() {
    // Plain cameras are not walked by the step and are removed at once, so this list has no null
    // entries to test for.
    for (Camera* c : cameras_)
        c->manager_ = nullptr;
    for (VirtualCamera* v : virtualCameras_)
        if (v != nullptr)
            v->manager_ = nullptr;
    for (CameraBrain* b : brains_)
        if (b != nullptr)
            b->manager_ = nullptr;
}

void CameraManager::Unregister(Camera& camera) {
    Remove(cameras_, &camera, false);
}

void CameraManager::Unregister(VirtualCamera& camera) {
    Remove(virtualCameras_, &camera, stepping_);
}

void CameraManager::Unregister(CameraBrain& brain) {
    Remove(brains_, &brain, stepping_);
}

std::vector<Camera*> CameraManager::cameras() const {
    // Sorts a copy on each call: depth is a public field that can change at any time, and cameras_
    // must keep its enabling order for ties and enabledCameras().
    std::vector<Camera*> sorted = cameras_;
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
    return sorted;
}

void CameraManager::AddCameraImpulse(const CameraImpulse& impulse) {
    ImpulseDefinition d;
    d.amplitude = impulse.amplitude;
    d.frequency = impulse.frequency;
    // With no attack or hold the shake starts at full strength, and the whole duration is its
    // decay.
    d.attack = 0;
    d.sustain = 0;
    d.decay = impulse.duration;
    impulses_.Add(impulse.position, Vec3(0, 1, 0), d);
}

void CameraManager::LateUpdate(float scaledDelta, float unscaledDelta) {
    ++frame_;
    stepping_ = true;
    // Impulses come first and virtual cameras before brains, so that a brain reads this frame's
    // shake and poses.
    impulses_.Step(scaledDelta);
    // The count is fixed up front and the walk goes by index: a camera enabled during the step is
    // appended, waits for the next frame, and may make the vector reallocate without harm.
    std::size_t n = virtualCameras_.size();
    for (std::size_t i = 0; i < n; ++i)
        if (VirtualCamera* v = virtualCameras_[i])
            v->Step(scaledDelta, frame_);
    n = brains_.size();
    for (std::size_t i = 0; i < n; ++i)
        if (CameraBrain* b = brains_[i])
            b->Step(b->ignoreTimeScale ? unscaledDelta : scaledDelta);
    stepping_ = false;
    // Only after both walks, since erasing earlier would shift entries under a running index.
    std::erase(virtualCameras_, nullptr);
    std::erase(brains_, nullptr);
}

}  // namespace engine

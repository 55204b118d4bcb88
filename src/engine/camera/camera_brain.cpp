/*
 * Each step picks the virtual camera to show, moves a blend along when that choice has changed,
 * and writes the resulting pose and lens to its own object. Step drives it all: PickLive chooses,
 * FindBlend finds the timing, Blend mixes the states and Apply writes them out. A positive
 * blendDuration_ is the sole sign that a blend is running. output_ holds the last result without
 * shake, and it becomes the starting point when a blend is interrupted or the live camera has
 * gone.
 */
#include "engine/camera/camera_brain.h"

#include "engine/camera/camera.h"
#include "engine/camera/camera_manager.h"
#include "engine/camera/virtual_camera.h"
#include "engine/scene/world.h"

namespace engine {

// Maps linear progress to the eased share. At a quarter of the way EaseInOut gives 0.156, EaseIn
// 0.0625 and EaseOut 0.4375; Cut gives 1 even at the start.
float EaseBlend(BlendStyle style, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    switch (style) {
        case BlendStyle::Cut:
            return 1;
        case BlendStyle::Linear:
            return t;
        case BlendStyle::EaseInOut:
            return t * t * (3 - 2 * t);
        case BlendStyle::EaseIn:
            return t * t;
        case BlendStyle::EaseOut:
            return 1 - (1 - t) * (1 - t);
    }
    return t;
}

std::span<const EnumName> EnumNames(BlendStyle) {
    static constexpr EnumName kNames[] = {{"Cut", static_cast<int>(BlendStyle::Cut)},
                                          {"Linear", static_cast<int>(BlendStyle::Linear)},
                                          {"EaseInOut", static_cast<int>(BlendStyle::EaseInOut)},
                                          {"EaseIn", static_cast<int>(BlendStyle::EaseIn)},
                                          {"EaseOut", static_cast<int>(BlendStyle::EaseOut)}};
    return kNames;
}

void CameraBlendDefinition::Bind(FieldBinder& b) {
    b.Field("style", style);
    b.Field("duration", duration);
}

CameraBrain::CameraBrain() = default;

void CameraBrain::Bind(FieldBinder& b) {
    b.Field("defaultBlend", defaultBlend);
    b.Field("ignoreTimeScale", ignoreTimeScale);
    b.Field("impulseGain", impulseGain);
}

CameraBrain::~CameraBrain() {
    if (manager_ != nullptr)
        manager_->Unregister(*this);
}

void CameraBrain::OnEnable() {
    if (manager_ == nullptr) {
        manager_ = world().TryService<CameraManager>();
        if (manager_ != nullptr)
            manager_->Register(*this);
    }
}

// live_ and output_ are left as they were, so a brain enabled again carries on from its last live
// camera instead of taking the first one anew.
void CameraBrain::OnDisable() {
    if (manager_ != nullptr) {
        manager_->Unregister(*this);
        manager_ = nullptr;
    }
}

void CameraBrain::SetBlend(std::string from, std::string to, CameraBlendDefinition blend) {
    // Entries are appended, not replaced; setting a pair again works because FindBlend prefers the
    // later of equals.
    pairBlends_.push_back({std::move(from), std::move(to), blend});
}

CameraBlendDefinition CameraBrain::FindBlend(const VirtualCamera* from, const VirtualCamera& to) const {
    const std::string* fromName = from != nullptr ? &from->object().name() : nullptr;
    const std::string& toName = to.object().name();
    // An exact pair first, then pairs with one side open, the last set winning within each kind.
    const PairBlend* best = nullptr;
    int bestScore = -1;
    for (const PairBlend& p : pairBlends_) {
        // With no camera to blend from, the name is null and only entries with an open "from" can
        // match.
        bool fromMatch = p.from == "*" || (fromName != nullptr && p.from == *fromName);
        bool toMatch = p.to == "*" || p.to == toName;
        if (!fromMatch || !toMatch)
            continue;
        // A named "from" outweighs a named "to": for A to B, an exact pair scores 3, A to any 2,
        // any to B 1, and any to any 0.
        int score = (p.from != "*" ? 2 : 0) + (p.to != "*" ? 1 : 0);
        if (score >= bestScore) {
            best = &p;
            bestScore = score;
        }
    }
    return best != nullptr ? best->blend : defaultBlend;
}

VirtualCamera* CameraBrain::PickLive() const {
    if (manager_ == nullptr)
        return nullptr;
    const Camera* camera = object().GetBehaviour<Camera>();
    LayerMask mask = camera != nullptr ? camera->cullingMask : LayerMask{~0U};
    VirtualCamera* best = nullptr;
    for (VirtualCamera* v : manager_->virtualCameras()) {
        // Entries can be null here, because a virtual camera that leaves during the manager's step
        // leaves a hole in the list.
        if (v == nullptr || !mask.Contains(v->object().layer()))
            continue;
        // The highest priority wins, and on a tie the larger activation order.
        if (best == nullptr || v->priority() > best->priority() ||
            (v->priority() == best->priority() && v->activationOrder() > best->activationOrder()))
            best = v;
    }
    return best;
}

void CameraBrain::Step(float deltaTime) {
    VirtualCamera* next = PickLive();
    // When no virtual camera qualifies, the current one stays live and is still followed.
    if (next != nullptr && next != live_.get()) {
        if (!live_ && !hasOutput_) {
            // Nothing was ever live: take the camera at once.
            blendDuration_ = blendElapsed_ = 0;
        } else if (!live_) {
            // The live camera has gone: blend on from where the output stands.
            blend_ = FindBlend(nullptr, *next);
            fromSnapshot_ = output_;
            fromIsSnapshot_ = true;
            from_ = nullptr;
            blendElapsed_ = 0;
            blendDuration_ = blend_.style == BlendStyle::Cut ? 0 : blend_.duration;
        } else {
            blend_ = FindBlend(live_.get(), *next);
            // Must be read before blendDuration_ is overwritten below, since isBlending() depends
            // on it. An interrupted blend starts from a frozen output; otherwise the source camera
            // is followed as it moves.
            fromIsSnapshot_ = isBlending();
            if (fromIsSnapshot_)
                fromSnapshot_ = output_;
            // Has to come before live_ is replaced. When a snapshot is used, this reference serves
            // only blendSource().
            from_ = live_;
            blendElapsed_ = 0;
            // A zero duration means no blend is running, so a cut shows the new camera within this
            // same step.
            blendDuration_ = blend_.style == BlendStyle::Cut ? 0 : blend_.duration;
        }
        live_ = Ref<VirtualCamera>(next);
    }
    VirtualCamera* live = live_.get();
    if (live == nullptr)
        return;
    // Read afresh each step, so a blend heads for where the live camera is now, not where it was
    // when the blend began.
    CameraState target = live->state();
    if (isBlending()) {
        // The step that starts a blend also advances it, so its first frame already shows some
        // movement.
        blendElapsed_ += deltaTime;
        // Summed frame times fall a hair short of round durations; a blend that is due within a tenth of a
        // millisecond has ended, so a one-second blend at 60 frames a second ends on the 60th frame.
        if (blendElapsed_ >= blendDuration_ - 1e-4f) {
            blendElapsed_ = blendDuration_ = 0;
            from_ = nullptr;
            output_ = target;
        } else {
            CameraState source = output_;
            if (fromIsSnapshot_)
                source = fromSnapshot_;
            else if (VirtualCamera* from = from_.get())
                source = from->state();
            else {
                // The camera blended from has gone: hold where the blend had got to.
                fromSnapshot_ = output_;
                fromIsSnapshot_ = true;
            }
            output_ = Blend(source, target, EaseBlend(blend_.style, blendElapsed_ / blendDuration_));
        }
    } else {
        output_ = target;
    }
    hasOutput_ = true;
    Apply(output_);
}

void CameraBrain::Apply(const CameraState& state) {
    Vec3 position = state.position;
    // The shake goes into a local copy and never into output_. Otherwise a snapshot taken
    // mid-shake would carry the offset into the next blend.
    if (manager_ != nullptr && impulseGain != 0)
        position += manager_->impulses().SignalAt(state.position) * impulseGain;
    transform().SetPositionAndRotation(position, state.rotation);
    // Overwrites the Camera's lens on each step with a live camera, so lens changes belong on the
    // virtual camera.
    if (Camera* camera = object().GetBehaviour<Camera>())
        camera->lens = state.lens;
}

}  // namespace engine

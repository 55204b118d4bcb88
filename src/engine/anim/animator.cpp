#include "engine/anim/animator.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/animator_manager.h"
#include "engine/anim/unit_turns.h"
#include "engine/scene/world.h"

namespace engine {

namespace {

// The pair of blend motions around `value`, with the weight of the second.
struct BlendPair {
    std::size_t a = 0, b = 0;
    float t = 0;
};

BlendPair FindBlendPair(const std::vector<BlendMotion>& motions, float value) {
    if (value <= motions.front().threshold)
        return {0, 0, 0};
    if (value >= motions.back().threshold)
        return {motions.size() - 1, motions.size() - 1, 0};
    std::size_t b = 1;
    while (motions[b].threshold < value)
        ++b;
    std::size_t a = b - 1;
    float span = motions[b].threshold - motions[a].threshold;
    return {a, b, span > 0 ? (value - motions[a].threshold) / span : 1.0f};
}

// A binding keeps a turn's quaternion and a position's or scale's vector in one four-float slot; the sums are
// worked in the quaternion's and vector's own arithmetic, so they come out as they would in fields of their own.
Quat TurnOf(const Vec4& slot) {
    return Quat(slot.w, slot.x, slot.y, slot.z);
}
Vec4 SlotOf(const Quat& turn) {
    return Vec4(turn.x, turn.y, turn.z, turn.w);
}
Vec3 VectorOf(const Vec4& slot) {
    return Vec3(slot);
}
Vec4 SlotOf(const Vec3& vector) {
    return Vec4(vector, 0.0f);
}

// Time into a clip at a normalised state time.
float ClipTimeAt(const AnimationClip& clip, float normalized) {
    return clip.LocalTime(normalized * clip.length());
}

// The turn a pose hands a part that its clips turn, before it is made unit: the clips' weighted sum, filled up to a
// whole weight with the part's rest.
Quat PosedTurn(const Quat& sum, float weight, const Vec4& restSlot) {
    Quat rest = TurnOf(restSlot);
    if (glm::dot(sum, rest) < 0)
        rest = -rest;
    return sum + rest * std::max(0.0f, 1.0f - weight);
}

}  // namespace

Animator::Animator(std::shared_ptr<const AnimatorController> controller) : controller_(std::move(controller)) {}

Animator::~Animator() {
    if (manager_ != nullptr)
        manager_->Unregister(*this);
}

void Animator::SetController(std::shared_ptr<const AnimatorController> controller) {
    controller_ = std::move(controller);
    // Before waking there is nothing to bind yet; Awake and OnEnable do it.
    if (awake())
        Rebind();
}

void Animator::Bind(FieldBinder& b) {
    b.Field("controller", boundController_);
    b.Field("speed", speed_);
    b.Field("unscaledTime", unscaledTime);
}

void Animator::Awake() {
    if (boundController_ != nullptr) {
        controller_ = boundController_->shared_from_this();
        boundController_ = nullptr;
    }
    BindParts();
}

void Animator::OnEnable() {
    Restart();
    if (manager_ == nullptr) {
        manager_ = world().TryService<AnimatorManager>();
        if (manager_ != nullptr)
            manager_->Register(*this);
    }
}

void Animator::OnDisable() {
    if (manager_ != nullptr) {
        manager_->Unregister(*this);
        manager_ = nullptr;
    }
}

void Animator::Rebind() {
    bound_ = false;
    // Before waking the controller from the template is not taken yet; Awake binds then.
    if (!awake())
        return;
    BindParts();
    Restart();
}

void Animator::Restart() {
    floats_.clear();
    current_ = {};
    next_ = {};
    fadeElapsed_ = fadeDuration_ = 0;
    if (!controller_)
        return;
    for (const AnimatorParameter& p : controller_->parameters())
        floats_.push_back(p.type == AnimatorParameterType::Float
                              ? p.defaultFloat
                              : (p.type == AnimatorParameterType::Bool && p.defaultBool ? 1.0f : 0.0f));
    current_.state = controller_->defaultState();
}

void Animator::BindParts() {
    if (bound_)
        return;
    // Put the parts back where they rested before binding anew, so a swap does not leave a half-played pose.
    for (std::size_t i = 0; i < bindings_.size(); ++i) {
        const Binding& b = bindings_[i];
        SceneTransform* t = bindingTargets_[i].target.get();
        if (t == nullptr)
            continue;
        if (b.property == ClipProperty::Position)
            t->SetLocalPosition(VectorOf(b.rest));
        else if (b.property == ClipProperty::Scale)
            t->SetLocalScale(VectorOf(b.rest));
        else
            t->SetLocalRotation(TurnOf(b.rest));
    }
    bindings_.clear();
    bindingTargets_.clear();
    clipBindings_.clear();
    stateBindings_.clear();
    motionBindings_.clear();
    movesOwnObject_ = false;
    targetsHeld_ = false;
    bound_ = true;
    if (!controller_)
        return;
    std::vector<std::pair<std::string, ClipProperty>> keys;
    for (const auto& clip : controller_->clips()) {
        ClipBindings cb{clip.get(), {}};
        for (const ClipTrack& track : clip->tracks()) {
            auto key = std::make_pair(track.path, track.property);
            auto found = std::find(keys.begin(), keys.end(), key);
            int index;
            if (found != keys.end()) {
                index = static_cast<int>(found - keys.begin());
            } else {
                SceneTransform* target = track.path.empty() ? &transform() : transform().Find(track.path);
                index = static_cast<int>(keys.size());
                keys.push_back(key);
                Binding b;
                b.property = track.property;
                Quat restRotation(1, 0, 0, 0);
                if (target != nullptr) {
                    restRotation = target->localRotation();
                    if (track.property == ClipProperty::Rotation)
                        b.rest = SlotOf(restRotation);
                    else
                        b.rest = SlotOf(track.property == ClipProperty::Position ? target->localPosition()
                                                                                 : target->localScale());
                }
                // The very steps ApplyPose takes for a part that no clip moves, so passing over one that already
                // stands so changes nothing.
                const Quat restTurn = glm::normalize(Quat(0, 0, 0, 0) + restRotation * 1.0f);
                bindings_.push_back(b);
                bindingTargets_.push_back({Ref<SceneTransform>(target), glm::normalize(restTurn)});
            }
            cb.tracks.push_back({bindingTargets_[static_cast<std::size_t>(index)].target ? index : -1, 0});
            if (track.path.empty())
                movesOwnObject_ = true;
        }
        clipBindings_.push_back(std::move(cb));
    }
    // Each state finds its clips' bindings by index while it plays, never by a search.
    auto bindingsOf = [&](const AnimationClip* clip) {
        for (std::size_t i = 0; i < clipBindings_.size(); ++i)
            if (clipBindings_[i].clip == clip)
                return static_cast<int>(i);
        return -1;
    };
    for (const AnimatorState& s : controller_->states()) {
        StateBindings sb{static_cast<int>(motionBindings_.size()), 0};
        if (s.clip) {
            motionBindings_.push_back(bindingsOf(s.clip.get()));
        } else {
            for (const BlendMotion& m : s.blend)
                motionBindings_.push_back(bindingsOf(m.clip.get()));
        }
        sb.count = static_cast<int>(motionBindings_.size()) - sb.first;
        stateBindings_.push_back(sb);
    }
}

void Animator::SetDrawnExtent(const Bounds& local) {
    drawnExtent_ = local;
    hasDrawnExtent_ = true;
}

int Animator::ParameterIndex(std::uint32_t hash, AnimatorParameterType type) const {
    if (!controller_)
        return -1;
    int index = controller_->FindParameterByHash(hash);
    if (index < 0 || controller_->parameters()[static_cast<std::size_t>(index)].type != type)
        return -1;
    return index;
}

bool Animator::SetFloat(std::uint32_t hash, float value) {
    int i = ParameterIndex(hash, AnimatorParameterType::Float);
    if (i < 0)
        return false;
    floats_[static_cast<std::size_t>(i)] = value;
    return true;
}

float Animator::GetFloat(std::uint32_t hash) const {
    int i = ParameterIndex(hash, AnimatorParameterType::Float);
    return i < 0 ? 0.0f : floats_[static_cast<std::size_t>(i)];
}

bool Animator::SetBool(std::uint32_t hash, bool value) {
    int i = ParameterIndex(hash, AnimatorParameterType::Bool);
    if (i < 0)
        return false;
    floats_[static_cast<std::size_t>(i)] = value ? 1.0f : 0.0f;
    return true;
}

bool Animator::GetBool(std::uint32_t hash) const {
    int i = ParameterIndex(hash, AnimatorParameterType::Bool);
    return i >= 0 && floats_[static_cast<std::size_t>(i)] != 0;
}

bool Animator::SetTrigger(std::uint32_t hash) {
    int i = ParameterIndex(hash, AnimatorParameterType::Trigger);
    if (i < 0)
        return false;
    floats_[static_cast<std::size_t>(i)] = 1;
    return true;
}

bool Animator::ResetTrigger(std::uint32_t hash) {
    int i = ParameterIndex(hash, AnimatorParameterType::Trigger);
    if (i < 0)
        return false;
    floats_[static_cast<std::size_t>(i)] = 0;
    return true;
}

bool Animator::GetTrigger(std::uint32_t hash) const {
    int i = ParameterIndex(hash, AnimatorParameterType::Trigger);
    return i >= 0 && floats_[static_cast<std::size_t>(i)] != 0;
}

bool Animator::Play(std::uint32_t stateHash, float normalizedTime) {
    int state = controller_ ? controller_->FindStateByHash(stateHash) : -1;
    if (state < 0)
        return false;
    Begin(state, normalizedTime, 0);
    return true;
}

bool Animator::CrossFade(std::uint32_t stateHash, float seconds, float normalizedTime) {
    int state = controller_ ? controller_->FindStateByHash(stateHash) : -1;
    if (state < 0)
        return false;
    if (inTransition()) {
        // The destination of the fade under way becomes the source of the new one.
        current_ = next_;
        fadeDuration_ = fadeElapsed_ = 0;
    }
    Begin(state, normalizedTime, seconds);
    return true;
}

void Animator::Begin(int state, float normalizedTime, float fadeSeconds) {
    if (fadeSeconds <= 0) {
        current_ = {state, normalizedTime};
        next_ = {};
        fadeElapsed_ = fadeDuration_ = 0;
        return;
    }
    next_ = {state, normalizedTime};
    fadeElapsed_ = 0;
    fadeDuration_ = fadeSeconds;
}

const AnimationClip* Animator::FindClip(std::string_view clipName) const {
    if (!controller_)
        return nullptr;
    for (const auto& clip : controller_->clips())
        if (clip->name() == clipName)
            return clip.get();
    return nullptr;
}

float Animator::StateLength(int state) const {
    const AnimatorState& s = controller_->states()[static_cast<std::size_t>(state)];
    if (s.clip)
        return s.clip->length();
    if (s.blend.empty())
        return 0;
    BlendPair pair = FindBlendPair(s.blend, floats_[static_cast<std::size_t>(s.blendParameter)]);
    return glm::mix(s.blend[pair.a].clip->length(), s.blend[pair.b].clip->length(), pair.t);
}

bool Animator::StateLoops(int state) const {
    const AnimatorState& s = controller_->states()[static_cast<std::size_t>(state)];
    if (s.clip)
        return s.clip->loop();
    return !s.blend.empty() && s.blend.front().clip->loop();
}

AnimatorStateInfo Animator::Info(const Playback& playback) const {
    if (!controller_ || playback.state < 0)
        return {};
    const AnimatorState& s = controller_->states()[static_cast<std::size_t>(playback.state)];
    return {playback.state,
            s.name,
            s.hash,
            static_cast<float>(playback.loops) + playback.normalized,
            StateLength(playback.state),
            StateLoops(playback.state)};
}

void Animator::Advance(Playback& playback, float deltaTime, float& before) const {
    const AnimatorState& s = controller_->states()[static_cast<std::size_t>(playback.state)];
    float length = StateLength(playback.state);
    // A state without length counts one second a pass, so exit times still mean something.
    playback.normalized += deltaTime * s.speed / (length > 0 ? length : 1.0f);
    if (!StateLoops(playback.state))
        return;
    // Whole passes leave the float for a counter, so the time within the pass keeps its precision however long
    // the state plays; `before` moves with it, so what was passed on the way is still seen as passed.
    const float whole = std::floor(playback.normalized);
    if (whole == 0)
        return;
    playback.normalized -= whole;
    before -= whole;
    playback.loops += static_cast<int>(whole);
}

bool Animator::ConditionsHold(const StateTransition& transition) const {
    for (const TransitionCondition& c : transition.conditions) {
        float v = floats_[static_cast<std::size_t>(c.parameter)];
        bool holds = false;
        switch (c.mode) {
            case ConditionMode::If:
                holds = v != 0;
                break;
            case ConditionMode::IfNot:
                holds = v == 0;
                break;
            case ConditionMode::Greater:
                holds = v > c.threshold;
                break;
            case ConditionMode::Less:
                holds = v < c.threshold;
                break;
        }
        if (!holds)
            return false;
    }
    return true;
}

bool Animator::ExitTimeReached(const StateTransition& transition, float before, float after, int state) const {
    if (!transition.hasExitTime)
        return true;
    // Summed frame times fall a hair short of round lengths: an exit due within 0.1 ms is taken.
    float e = transition.exitTime - 1e-4f / std::max(StateLength(state), 1e-3f);
    if (!StateLoops(state))
        return after >= e;
    // A looping state's times are within its pass; an exit after whole passes counts them too.
    if (transition.exitTime >= 1)
        return static_cast<float>(current_.loops) + after >= e;
    // A looping state offers the exit once a loop, when its time passes the fraction.
    return std::floor(after - e) != std::floor(before - e);
}

bool Animator::TryTransitions(const std::vector<StateTransition>& transitions, float before, float after,
                              bool anyState) {
    for (const StateTransition& t : transitions) {
        if (anyState && t.destination == current_.state)
            continue;
        if (!ConditionsHold(t) || !ExitTimeReached(t, before, after, current_.state))
            continue;
        for (const TransitionCondition& c : t.conditions)
            if (controller_->parameters()[static_cast<std::size_t>(c.parameter)].type == AnimatorParameterType::Trigger)
                floats_[static_cast<std::size_t>(c.parameter)] = 0;
        Begin(t.destination, t.offset, t.duration);
        return true;
    }
    return false;
}

void Animator::Step(float deltaTime) {
    if (Advance(deltaTime))
        Pose();
}

bool Animator::Seen(const AnimatorManager& manager) const {
    if (!hasDrawnExtent_ || movesOwnObject_)
        return true;
    return manager.InView(drawnExtent_, transform().localToWorld(), object().layer());
}

bool Animator::Advance(float deltaTime) {
    if (!controller_ || current_.state < 0)
        return false;
    if (!bound_)
        BindParts();
    float dt = deltaTime * speed_;
    float before = current_.normalized;
    float nextBefore = next_.normalized;
    Advance(current_, dt, before);
    FireEvents(current_, before);
    // An event handler may have swapped or dropped the controller.
    if (!controller_ || current_.state < 0)
        return false;
    if (inTransition()) {
        Advance(next_, dt, nextBefore);
        FireEvents(next_, nextBefore);
        if (!controller_ || current_.state < 0)
            return false;
        fadeElapsed_ += dt;
        // Summed frame times fall a hair short of round durations: a fade due within 0.1 ms has ended.
        if (fadeElapsed_ >= fadeDuration_ - 1e-4f) {
            current_ = next_;
            next_ = {};
            fadeElapsed_ = fadeDuration_ = 0;
        }
    } else {
        const AnimatorState& s = controller_->states()[static_cast<std::size_t>(current_.state)];
        if (!TryTransitions(controller_->anyStateTransitions(), before, current_.normalized, true))
            TryTransitions(s.transitions, before, current_.normalized, false);
    }
    return true;
}

void Animator::Pose() {
    // Late in a frame a behaviour may have swapped or dropped the controller since the step.
    if (!controller_ || current_.state < 0 || stateBindings_.size() != controller_->states().size())
        return;
    posed_ = true;
    // The sums start from nothing: a binding is made so, and ApplyPose clears each one as it reads it, while its line
    // is at hand, so no pass of its own clears them.
    float w = transitionProgress();
    Accumulate(current_, 1 - w);
    if (inTransition())
        Accumulate(next_, w);
    ApplyPose();
}

void Animator::Accumulate(const Playback& playback, float weight) {
    if (weight <= 0)
        return;
    const AnimatorState& s = controller_->states()[static_cast<std::size_t>(playback.state)];
    const StateBindings& sb = stateBindings_[static_cast<std::size_t>(playback.state)];
    auto motion = [&](std::size_t i) -> ClipBindings* {
        const int index = i < static_cast<std::size_t>(sb.count) ? motionBindings_[sb.first + i] : -1;
        return index < 0 ? nullptr : &clipBindings_[static_cast<std::size_t>(index)];
    };
    if (s.clip) {
        if (ClipBindings* cb = motion(0))
            AccumulateClip(*cb, ClipTimeAt(*s.clip, playback.normalized), weight);
        return;
    }
    if (s.blend.empty())
        return;
    BlendPair pair = FindBlendPair(s.blend, floats_[static_cast<std::size_t>(s.blendParameter)]);
    if (ClipBindings* a = motion(pair.a))
        AccumulateClip(*a, ClipTimeAt(*a->clip, playback.normalized), weight * (1 - pair.t));
    if (pair.b != pair.a)
        if (ClipBindings* b = motion(pair.b))
            AccumulateClip(*b, ClipTimeAt(*b->clip, playback.normalized), weight * pair.t);
}

void Animator::AccumulateClip(ClipBindings& cb, float localTime, float weight) {
    if (weight <= 0)
        return;
    const auto& tracks = cb.clip->tracks();
    for (std::size_t i = 0; i < tracks.size(); ++i) {
        TrackBinding& track = cb.tracks[i];
        if (track.binding < 0)
            continue;
        Binding& b = bindings_[static_cast<std::size_t>(track.binding)];
        if (b.property == ClipProperty::Rotation) {
            Quat q = tracks[i].SampleRotation(localTime, track.span);
            Quat sum = TurnOf(b.sum);
            // Keep every rotation in one hemisphere so the weighted sum does not cancel out.
            if (b.weight > 0 && glm::dot(sum, q) < 0)
                q = -q;
            sum += q * weight;
            b.sum = SlotOf(sum);
        } else {
            b.sum = SlotOf(VectorOf(b.sum) + tracks[i].SampleVector(localTime, track.span) * weight);
        }
        b.weight += weight;
    }
}

void Animator::HoldTargets() {
    if (targetsHeld_ && heldShape_ == object().shapeVersion())
        return;
    for (std::size_t i = 0; i < bindings_.size(); ++i) {
        SceneTransform* t = bindingTargets_[i].target.get();
        bindings_[i].held = t != nullptr && t->IsChildOf(transform()) ? t : nullptr;
    }
    heldShape_ = object().shapeVersion();
    targetsHeld_ = true;
}

void Animator::ApplyPose() {
    HoldTargets();
    // A block of bindings at a time, the turns are made unit side by side before any is handed on: the two
    // normalisations of each (the sum's, then the one the part's setter would make) are most of what a turned part
    // costs, and one at a time each waits on its square root and division.
    UnitTurns turns;
    for (std::size_t first = 0; first < bindings_.size(); first += UnitTurns::kCount) {
        const std::size_t end = std::min(bindings_.size(), first + UnitTurns::kCount);
        for (std::size_t i = first; i < end; ++i) {
            const Binding& b = bindings_[i];
            if (b.property == ClipProperty::Rotation)
                turns.Set(i - first, PosedTurn(TurnOf(b.sum), b.weight, b.rest));
        }
        turns.Normalize();
        turns.Normalize();
        for (std::size_t i = first; i < end; ++i) {
            Binding& b = bindings_[i];
            const float weight = b.weight;
            const Vec4 summed = b.sum;
            b.weight = 0;
            b.sum = Vec4(0.0f);
            SceneTransform* t = b.held != nullptr ? b.held : bindingTargets_[i].target.get();
            if (t == nullptr)
                continue;
            if (b.property == ClipProperty::Rotation) {
                if (weight <= 0) {
                    if (const Quat& rest = bindingTargets_[i].restHeld; t->localRotation() != rest)
                        t->SetUnitLocalRotation(rest);
                } else {
                    t->SetUnitLocalRotation(turns.At(i - first));
                }
            } else if (b.property == ClipProperty::Position) {
                // Clips move a part by an offset from where it rests, so a rig keeps its own proportions.
                t->SetLocalPosition(VectorOf(b.rest) + VectorOf(summed));
            } else {
                t->SetLocalScale(VectorOf(summed) + VectorOf(b.rest) * std::max(0.0f, 1.0f - weight));
            }
        }
    }
}

void Animator::FireEvents(const Playback& playback, float before) {
    if (!onEvent_)
        return;
    const AnimatorState& s = controller_->states()[static_cast<std::size_t>(playback.state)];
    const AnimationClip* clip = s.clip.get();
    if (clip == nullptr && !s.blend.empty())
        clip = s.blend[FindBlendPair(s.blend, floats_[static_cast<std::size_t>(s.blendParameter)]).a].clip.get();
    if (clip == nullptr || clip->events().empty() || clip->length() <= 0)
        return;
    float after = playback.normalized;
    if (after <= before)
        return;
    float len = clip->length();
    float t0 = before * len, t1 = after * len;
    // A handler may swap the controller, and with it the clip: this keeps both alive until the events due are
    // told. Looping times are wrapped into their pass, so the passes counted stay few and exact.
    const std::shared_ptr<const AnimatorController> keep = controller_;
    const int firstCycle = clip->loop() ? static_cast<int>(std::floor(before)) : 0;
    const int lastCycle = clip->loop() ? static_cast<int>(std::floor(after)) : 0;
    for (int cycle = firstCycle; cycle <= lastCycle; ++cycle)
        for (const ClipEvent& e : clip->events()) {
            float at = static_cast<float>(cycle) * len + e.time;
            bool fromStart = before == 0 && at == 0;
            if ((at > t0 || fromStart) && at <= t1)
                onEvent_(e);
        }
}

}  // namespace engine

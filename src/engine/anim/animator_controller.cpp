/*
 * Builds a controller from plain lists and answers lookups on it. The constructor checks each
 * index and blend clip once and throws std::invalid_argument on the first bad one, so code that
 * later follows a destination or a condition's parameter needs no range check of its own. It also
 * fills the hashes that both lookups compare against.
 */
#include "engine/anim/animator_controller.h"

#include <algorithm>
#include <stdexcept>

namespace engine {

AnimatorController::AnimatorController(std::string name, std::vector<AnimatorParameter> parameters,
                                       std::vector<AnimatorState> states,
                                       std::vector<StateTransition> anyStateTransitions, int defaultState)
    : name_(std::move(name)),
      parameters_(std::move(parameters)),
      states_(std::move(states)),
      anyState_(std::move(anyStateTransitions)),
      defaultState_(defaultState) {
    // The checks read the members, since the arguments have been moved from by now.
    if (states_.empty())
        throw std::invalid_argument("animator controller '" + name_ + "' has no states");
    if (defaultState_ < 0 || defaultState_ >= static_cast<int>(states_.size()))
        throw std::invalid_argument("animator controller '" + name_ + "': default state out of range");
    // Kept in the order of parameters_, so an index found here is also the parameter's index
    // there.
    for (const AnimatorParameter& p : parameters_)
        parameterHashes_.push_back(AnimatorHash(p.name));
    auto checkTransition = [&](const StateTransition& t) {
        if (t.destination < 0 || t.destination >= static_cast<int>(states_.size()))
            throw std::invalid_argument("animator controller '" + name_ + "': transition to a missing state");
        for (const TransitionCondition& c : t.conditions)
            if (c.parameter < 0 || c.parameter >= static_cast<int>(parameters_.size()))
                throw std::invalid_argument("animator controller '" + name_ + "': condition on a missing parameter");
    };
    for (AnimatorState& state : states_) {
        // Whatever hash the caller put in is overwritten, so it always matches the name.
        state.hash = AnimatorHash(state.name);
        // Thresholds given as 0, 1, 0.5 end up as 0, 0.5, 1; motions with equal thresholds keep
        // the order they were given in.
        std::stable_sort(state.blend.begin(), state.blend.end(),
                         [](const BlendMotion& a, const BlendMotion& b) { return a.threshold < b.threshold; });
        for (const StateTransition& t : state.transitions)
            checkTransition(t);
        if (!state.blend.empty()) {
            // The range tests come first, so the type is read only through a valid index; the
            // default of -1 stops at the first one.
            bool floatParameter =
                state.blendParameter >= 0 && state.blendParameter < static_cast<int>(parameters_.size()) &&
                parameters_[static_cast<std::size_t>(state.blendParameter)].type == AnimatorParameterType::Float;
            if (!floatParameter)
                throw std::invalid_argument("animator controller '" + name_ + "': state '" + state.name +
                                            "' blends without a float parameter");
            for (const BlendMotion& m : state.blend)
                if (!m.clip)
                    throw std::invalid_argument("animator controller '" + name_ + "': state '" + state.name +
                                                "' blends a missing clip");
        }
    }
    for (const StateTransition& t : anyState_)
        checkTransition(t);
}

// Gives the index of the first match, so of two states with one name the later is never found; -1
// means none.
int AnimatorController::FindStateByHash(std::uint32_t hash) const {
    for (std::size_t i = 0; i < states_.size(); ++i)
        if (states_[i].hash == hash)
            return static_cast<int>(i);
    return -1;
}

int AnimatorController::FindParameterByHash(std::uint32_t hash) const {
    for (std::size_t i = 0; i < parameterHashes_.size(); ++i)
        if (parameterHashes_[i] == hash)
            return static_cast<int>(i);
    return -1;
}

std::vector<std::shared_ptr<const AnimationClip>> AnimatorController::clips() const {
    std::vector<std::shared_ptr<const AnimationClip>> out;
    auto add = [&](const std::shared_ptr<const AnimationClip>& clip) {
        // Compares pointers, not contents: a clip shared by several states is listed once, and a
        // null one, as a blended state has, is skipped.
        if (clip && std::find(out.begin(), out.end(), clip) == out.end())
            out.push_back(clip);
    };
    for (const AnimatorState& state : states_) {
        add(state.clip);
        for (const BlendMotion& m : state.blend)
            add(m.clip);
    }
    return out;
}

}  // namespace engine

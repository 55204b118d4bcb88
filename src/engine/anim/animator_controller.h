#pragma once
// An animator controller: the parameters an animator keeps, its states and the transitions between them.
//
// Promises:
// - A controller is immutable once built and may be shared by many animators.
// - States and parameters are found by name or by the name's hash (AnimatorHash); the first state is the default
//   unless another is named.
// - A state plays one clip, or blends clips along a float parameter (a one-dimensional blend); its length is that
//   of its clip, or the weighted length of the blended clips.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/animation_clip.h"

namespace engine {

// The hash animators use for parameter and state names (32-bit FNV-1a of the text). It is constexpr, so a view
// makes the hashes of the names it plays once, as constants.
constexpr std::uint32_t AnimatorHash(std::string_view name) {
    std::uint32_t h = 2166136261u;
    for (char c : name) {
        h ^= static_cast<unsigned char>(c);
        h *= 16777619u;
    }
    return h;
}

enum class AnimatorParameterType { Float, Bool, Trigger };

struct AnimatorParameter {
    std::string name;
    AnimatorParameterType type = AnimatorParameterType::Float;
    float defaultFloat = 0;
    bool defaultBool = false;
};

enum class ConditionMode { If, IfNot, Greater, Less };

struct TransitionCondition {
    int parameter = -1;  // index into the controller's parameters
    ConditionMode mode = ConditionMode::If;
    float threshold = 0;
};

struct StateTransition {
    int destination = -1;  // index into the controller's states
    std::vector<TransitionCondition> conditions;
    bool hasExitTime = false;
    float exitTime = 1;     // normalised time of the source state
    float duration = 0.1f;  // cross-fade, seconds
    float offset = 0;       // normalised time the destination starts at
};

struct BlendMotion {
    std::shared_ptr<const AnimationClip> clip;
    float threshold = 0;
};

struct AnimatorState {
    std::string name;
    std::uint32_t hash = 0;
    std::shared_ptr<const AnimationClip> clip;  // null for a blended state or an empty one
    int blendParameter = -1;                    // a float parameter when the state blends
    std::vector<BlendMotion> blend;             // sorted by threshold
    float speed = 1;
    std::vector<StateTransition> transitions;
};

class AnimatorController : public std::enable_shared_from_this<AnimatorController> {
public:
    AnimatorController(std::string name, std::vector<AnimatorParameter> parameters, std::vector<AnimatorState> states,
                       std::vector<StateTransition> anyStateTransitions, int defaultState = 0);

    const std::string& name() const { return name_; }
    const std::vector<AnimatorParameter>& parameters() const { return parameters_; }
    const std::vector<AnimatorState>& states() const { return states_; }
    // Transitions that may fire from whatever state plays; they are checked before the state's own.
    const std::vector<StateTransition>& anyStateTransitions() const { return anyState_; }
    int defaultState() const { return defaultState_; }

    int FindState(std::string_view name) const { return FindStateByHash(AnimatorHash(name)); }
    int FindStateByHash(std::uint32_t hash) const;
    int FindParameter(std::string_view name) const { return FindParameterByHash(AnimatorHash(name)); }
    int FindParameterByHash(std::uint32_t hash) const;

    // Every clip the controller uses, each once, in state order.
    std::vector<std::shared_ptr<const AnimationClip>> clips() const;

private:
    std::string name_;
    std::vector<AnimatorParameter> parameters_;
    std::vector<std::uint32_t> parameterHashes_;
    std::vector<AnimatorState> states_;
    std::vector<StateTransition> anyState_;
    int defaultState_;
};

}  // namespace engine

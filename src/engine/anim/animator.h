#pragma once
// The animator: plays a controller's states on the parts of its scene object.
//
// Promises:
// - It is stepped on scaled time (unscaled when asked) by the AnimatorManager of its world; Step may also be called
//   directly. It does nothing in the behaviours' own passes.
// - Each time its object becomes active (or it is enabled) it starts afresh: the default state from its start, every
//   parameter at its default, no transition running.
// - A trigger stays set until a transition that tests it fires, or until it is reset.
// - Transitions are checked only while no cross-fade runs; any-state transitions come first (never into the state
//   that plays), then the state's own in their order. A cross-fade ends exactly on the destination state.
// - A clip that does not loop holds its last pose; its state's normalised time goes on past 1, so "has it ended"
//   is normalizedTime >= 1. A looping state plays on a time wrapped into its current pass, with the passes counted
//   whole, so a unit that plays for hours keeps its timing.
// - Stepped by its manager, an animator given a drawn extent (by the rig that draws its parts) poses its parts only
//   while a camera of the manager's views could see that extent; off screen its time, transitions and clip events
//   go on as ever. An animator that moves its own object, or has no extent, always poses. Step always poses.
// - Parts missing from the object's hierarchy are skipped; parts that a state does not animate return to the pose
//   they had when the animator bound them.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/animator_controller.h"
#include "engine/scene/behaviour.h"

namespace engine {

class AnimatorManager;

struct AnimatorStateInfo {
    int index = -1;         // into the controller's states; -1 when nothing plays
    std::string_view name;  // valid while the controller lives
    std::uint32_t hash = 0;
    float normalizedTime = 0;  // whole loops plus the fraction of the current one
    float length = 0;          // seconds of one pass, at speed 1
    bool loop = false;

    bool IsName(std::string_view stateName) const { return index >= 0 && hash == AnimatorHash(stateName); }
};

class Animator final : public Behaviour {
public:
    explicit Animator(std::shared_ptr<const AnimatorController> controller = nullptr);
    ~Animator() override;

    // Swaps the controller at run time: parts are bound again and the new default state starts afresh.
    void SetController(std::shared_ptr<const AnimatorController> controller);
    const std::shared_ptr<const AnimatorController>& controller() const { return controller_; }

    // Parameters, by name or by AnimatorHash of the name. Setters return false when the controller has no such
    // parameter of that type; getters then return false or 0.
    bool SetFloat(std::string_view name, float value) { return SetFloat(AnimatorHash(name), value); }
    bool SetFloat(std::uint32_t hash, float value);
    float GetFloat(std::string_view name) const { return GetFloat(AnimatorHash(name)); }
    float GetFloat(std::uint32_t hash) const;
    bool SetBool(std::string_view name, bool value) { return SetBool(AnimatorHash(name), value); }
    bool SetBool(std::uint32_t hash, bool value);
    bool GetBool(std::string_view name) const { return GetBool(AnimatorHash(name)); }
    bool GetBool(std::uint32_t hash) const;
    bool SetTrigger(std::string_view name) { return SetTrigger(AnimatorHash(name)); }
    bool SetTrigger(std::uint32_t hash);
    bool ResetTrigger(std::string_view name) { return ResetTrigger(AnimatorHash(name)); }
    bool ResetTrigger(std::uint32_t hash);
    // Whether the trigger is latched and not yet consumed.
    bool GetTrigger(std::string_view name) const { return GetTrigger(AnimatorHash(name)); }
    bool GetTrigger(std::uint32_t hash) const;

    // Switches to the state at once, dropping any cross-fade. False when there is no such state.
    bool Play(std::string_view state, float normalizedTime = 0) { return Play(AnimatorHash(state), normalizedTime); }
    bool Play(std::uint32_t stateHash, float normalizedTime = 0);
    // Blends from what plays now into the state over `seconds`; 0 switches at once.
    bool CrossFade(std::string_view state, float seconds, float normalizedTime = 0) {
        return CrossFade(AnimatorHash(state), seconds, normalizedTime);
    }
    bool CrossFade(std::uint32_t stateHash, float seconds, float normalizedTime = 0);

    AnimatorStateInfo currentStateInfo() const { return Info(current_); }
    // The destination of the running cross-fade; index -1 when none runs.
    AnimatorStateInfo nextStateInfo() const { return inTransition() ? Info(next_) : AnimatorStateInfo{}; }
    bool inTransition() const { return fadeDuration_ > 0; }
    // 0 at the start of a cross-fade, 1 at its end.
    float transitionProgress() const { return inTransition() ? fadeElapsed_ / fadeDuration_ : 0.0f; }

    // A clip of the controller by name; nullptr when it has none.
    const AnimationClip* FindClip(std::string_view clipName) const;

    float speed() const { return speed_; }
    void SetSpeed(float speed) { speed_ = speed; }
    // Plays on while the game is paused, as interface animations do.
    bool unscaledTime = false;

    // Called with each clip event that playing time passes, in time order.
    using EventHandler = std::function<void(const ClipEvent& event)>;
    void SetEventHandler(EventHandler handler) { onEvent_ = std::move(handler); }

    // Scene fields: "controller" (by name), "speed", "unscaledTime".
    void Bind(FieldBinder& b) override;

    // Binds the parts again (after the hierarchy changed) and starts afresh; before waking it leaves that to Awake.
    void Rebind();
    // Advances by `deltaTime` scaled seconds and poses the parts.
    void Step(float deltaTime);

    // The box, in this object's space, that the drawn parts keep within however they are posed. With it the
    // manager may leave the parts unposed while no camera could see the box.
    void SetDrawnExtent(const Bounds& local);
    // Whether the parts show the pose of the current time (false while they were left unposed off screen).
    bool posed() const { return posed_; }
    // Called after the manager posed the parts late in a frame, once they came into view; the rig that draws them
    // copies them again then.
    using PosedHandler = std::function<void()>;
    void SetLatePosedHandler(PosedHandler handler) { onLatePosed_ = std::move(handler); }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    unsigned hooks() const override { return kNone; }

private:
    friend class AnimatorManager;
    struct Playback {
        int state = -1;
        float normalized = 0;  // for a looping state, the fraction of the pass under way
        int loops = 0;         // whole passes a looping state has played
    };
    // What posing reads and writes of a part every frame, in 48 bytes, less than a cache line (the row is not aligned
    // to lines, so one binding may straddle two): a crowd's animators walk thousands of these a frame, and the rest of
    // a part's binding (below) is read far less often.
    struct Binding {
        // The target read straight while the shape below this object stands as when it was found (see heldShape_);
        // nullptr for a target found outside this object, read through its handle each time.
        SceneTransform* held = nullptr;
        ClipProperty property = ClipProperty::Position;
        // Accumulated during one evaluation: the weights, and the weighted turns' quaternion (x, y, z, w) or the
        // weighted offsets or scales (x, y, z). Nothing between evaluations: ApplyPose clears them as it reads them.
        float weight = 0;
        Vec4 sum{0.0f};
        // Where the part rested when bound: its turn as a quaternion, or its position or scale.
        Vec4 rest{0.0f, 0.0f, 0.0f, 1.0f};
    };
    static_assert(sizeof(Binding) <= 48, "four bindings read every frame fill three cache lines");
    // The rest of a binding, beside it in bindingTargets_.
    struct BindingTarget {
        Ref<SceneTransform> target;
        // The turn, made unit, that a pose in which no clip turns the part hands it: the rest taken through the same
        // sums and normalisations as a clip's turn. Most such parts already stand so, and are passed over.
        Quat restHeld{1, 0, 0, 0};
    };
    // Per track of a clip: its binding (-1 when the part is missing) and the pair of keys it was last sampled
    // between.
    struct TrackBinding {
        int binding = -1;
        std::uint32_t span = 0;
    };
    struct ClipBindings {
        const AnimationClip* clip;
        std::vector<TrackBinding> tracks;
    };
    // Where a state's clips find their bindings, found when binding: into clipBindings_, one a motion (one for a
    // plain clip), from first.
    struct StateBindings {
        int first = 0;
        int count = 0;
    };

    void Restart();
    void BindParts();
    int ParameterIndex(std::uint32_t hash, AnimatorParameterType type) const;
    float StateLength(int state) const;
    bool StateLoops(int state) const;
    AnimatorStateInfo Info(const Playback& playback) const;
    // Moves the playback on; a looping state's time is wrapped into its pass, and `before` moved with it.
    void Advance(Playback& playback, float deltaTime, float& before) const;
    bool ConditionsHold(const StateTransition& transition) const;
    bool ExitTimeReached(const StateTransition& transition, float before, float after, int state) const;
    bool TryTransitions(const std::vector<StateTransition>& transitions, float before, float after, bool anyState);
    void Begin(int state, float normalizedTime, float fadeSeconds);
    // Moves time on, fires events and takes transitions; false when nothing plays afterwards.
    bool Advance(float deltaTime);
    // Poses the parts at the current time.
    void Pose();
    // Whether a view of the manager could see the drawn extent; true when the animator has none to test.
    bool Seen(const AnimatorManager& manager) const;
    void Accumulate(const Playback& playback, float weight);
    void AccumulateClip(ClipBindings& cb, float localTime, float weight);
    void ApplyPose();
    // Finds the bindings' targets again from their handles when the shape below this object changed.
    void HoldTargets();
    void FireEvents(const Playback& playback, float before);

    std::shared_ptr<const AnimatorController> controller_;
    AnimatorController* boundController_ = nullptr;  // named by scene data, taken on waking
    std::vector<float> floats_;                      // one slot per parameter: floats, bools and triggers as 0 or 1
    Playback current_;
    Playback next_;
    float fadeElapsed_ = 0;
    float fadeDuration_ = 0;
    float speed_ = 1;
    std::vector<Binding> bindings_;
    std::vector<BindingTarget> bindingTargets_;  // per binding
    std::uint64_t heldShape_ = 0;
    bool targetsHeld_ = false;
    std::vector<ClipBindings> clipBindings_;
    std::vector<StateBindings> stateBindings_;  // per state of the controller
    std::vector<int> motionBindings_;           // per motion of a state, into clipBindings_; -1 when unbound
    Bounds drawnExtent_;
    bool hasDrawnExtent_ = false;
    bool movesOwnObject_ = false;  // a rule may read the object's own pose, so it is always posed
    bool posed_ = true;
    EventHandler onEvent_;
    PosedHandler onLatePosed_;
    AnimatorManager* manager_ = nullptr;
    bool bound_ = false;
};

}  // namespace engine

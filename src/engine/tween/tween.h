#pragma once
// A handle to a tween or a sequence run by a TweenManager.
//
// Promise: a handle is a small value (manager, slot index, generation). Every operation on a handle that was never
// built or whose tween has been killed does nothing and every query answers "not active", for ever. Settings return
// the handle so they chain: manager.To(...).SetEase(Ease::OutBack).SetLoops(-1, LoopType::Yoyo).OnComplete(...).
// Control operations (play, pause, restart, kill ...) on a tween that sits inside a sequence do nothing: the sequence
// runs it. The manager must outlive every use of its handles.

#include <cstdint>
#include <functional>
#include <typeinfo>

#include "engine/core/object.h"
#include "engine/tween/ease.h"

namespace engine {

class TweenManager;

using TweenCallback = std::function<void()>;

enum class LoopType {
    Restart,  // every loop runs from the start again
    Yoyo,     // every second loop runs back to the start
};

class Tween {
public:
    Tween() = default;

    // Settings. A tween is best configured before it first plays; a tween added to a sequence must be configured
    // before it is added.
    Tween& SetEase(const EaseSpec& ease);
    // Waits this long before the first start; Restart waits again.
    Tween& SetDelay(float seconds);
    // loops < 0 repeats without end; 0 counts as 1.
    Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
    // On (the default) the tween is killed once it completes; off keeps it for restarts and backward play.
    Tween& SetAutoKill(bool autoKill);
    // On: runs on unscaled time, so it keeps going while the game's time scale is 0.
    Tween& SetUnscaled(bool unscaled);
    // On: the end value is an offset from the start value read at first play.
    Tween& SetRelative(bool relative = true);
    // The identity that KillTarget finds (usually the id of the object the tween moves).
    Tween& SetTarget(ObjectId target);
    Tween& SetTarget(const Object& target);
    // Kills the tween (without completing it) once `object` is destroyed; while `runWhile` is given and returns
    // false the tween does not advance.
    Tween& SetLink(Ref<Object> object, std::function<bool()> runWhile = {});

    // Callbacks. Each runs on the main thread inside TweenManager::Update (or inside the control call that caused
    // it) and may freely kill, restart or rebuild this or any other tween.
    Tween& OnStart(TweenCallback callback);         // each time a run begins, after the delay
    Tween& OnUpdate(TweenCallback callback);        // once per step, after the value was written
    Tween& OnStepComplete(TweenCallback callback);  // at the end of every loop
    Tween& OnComplete(TweenCallback callback);      // at the end of the last loop
    Tween& OnRewind(TweenCallback callback);        // on Rewind, and when backward play reaches the start
    Tween& OnKill(TweenCallback callback);          // when the tween dies, also by auto-kill

    // Control.
    void Play();  // resumes in the current direction
    void Pause();
    void PlayForward();
    void PlayBackwards();
    // Back to the start values and playing forward from there, waiting the delay again when includeDelay is set.
    void Restart(bool includeDelay = true);
    // Back to the start values, paused.
    void Rewind();
    // Jumps to the end and completes (an endless tween ignores this).
    void Complete();
    // Kills the tween; with complete set it first jumps to the end and completes.
    void Kill(bool complete = false);

    // New end value, starting again from where the target is now (the value type must match the tween's).
    template <class T>
    void ChangeEndValue(const T& end) {
        Retarget(typeid(T), nullptr, &end);
    }
    // New start and end values, starting again from the beginning.
    template <class T>
    void ChangeValues(const T& start, const T& end) {
        Retarget(typeid(T), &start, &end);
    }

    // Queries.
    bool IsActive() const;  // alive: built and not killed
    bool IsPlaying() const;
    bool IsComplete() const;
    // One loop's length.
    float Duration() const;

    explicit operator bool() const { return IsActive(); }
    bool operator==(const Tween&) const = default;

    TweenManager* manager() const { return manager_; }
    std::uint32_t index() const { return index_; }
    std::uint32_t generation() const { return generation_; }

protected:
    friend class TweenManager;
    Tween(TweenManager* manager, std::uint32_t index, std::uint32_t generation)
        : manager_(manager), index_(index), generation_(generation) {}
    void Retarget(const std::type_info& type, const void* start, const void* end);

    TweenManager* manager_ = nullptr;
    std::uint32_t index_ = 0;
    std::uint32_t generation_ = 0;
};

// A timeline of tweens and callbacks, itself a tween (loops, yoyo, delay, ease and control all apply; its ease is
// linear unless set). A tween given to a sequence belongs to it from then on: its own delay shifts it on the
// timeline, endless loops count as one, and it dies with the sequence. A tween that has already started, a dead
// one or one already in a sequence is not taken. Things passed in one step are brought up to date in timeline order.
class Sequence : public Tween {
public:
    Sequence() = default;

    // At the end of the timeline.
    Sequence& Append(Tween tween);
    // At the start of the last appended or joined tween.
    Sequence& Join(Tween tween);
    Sequence& Insert(float time, Tween tween);
    Sequence& AppendInterval(float seconds);
    // Shifts everything so far later by seconds.
    Sequence& PrependInterval(float seconds);
    Sequence& AppendCallback(TweenCallback callback);
    Sequence& InsertCallback(float time, TweenCallback callback);

private:
    friend class TweenManager;
    explicit Sequence(Tween tween) : Tween(tween) {}
};

}  // namespace engine

#pragma once
// Internal to the tween manager: the pooled record behind every handle.

#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <vector>

#include "engine/core/object_deaths.h"
#include "engine/tween/tween_manager.h"

namespace engine {

struct TweenManager::SequenceItem {
    static constexpr std::uint32_t kCallback = std::numeric_limits<std::uint32_t>::max();
    float start = 0;
    std::uint32_t index = kCallback;          // the child's slot, or kCallback for a callback
    std::shared_ptr<TweenCallback> callback;  // shared, so running it never copies the function
};

struct alignas(64) TweenManager::Record {
    static constexpr std::uint64_t kLinkNeverSeen = std::numeric_limits<std::uint64_t>::max();

    // What every step reads comes first and together (the timing, the flags, the ease, the link's check, the
    // run-while test and the driver), so stepping many tweens touches few cache lines of each: the record starts on
    // a line, the first holds the timing and the flags, the second the ease and the run-while test, and the driver
    // with its values follows at once. The update callback, which few tweens have, sits behind the driver and is
    // reached only when `updates` says there is one. What only set-up, control calls and sequences read follows.
    std::uint32_t index = 0;
    std::uint32_t generation = 1;  // 0 is never handed out, so a default handle matches nothing
    std::uint32_t version = 0;     // bumped by every control call, so a running step notices it was overtaken
    bool alive = false;
    bool sequence = false;
    bool nested = false;
    bool playing = true;
    bool backwards = false;
    bool started = false;   // this run has begun (the start callback ran)
    bool captured = false;  // the start values have been read, once for the tween's life
    bool complete = false;
    bool autoKill = true;
    bool unscaled = false;
    bool relative = false;
    bool linked = false;
    bool updates = false;  // an update callback may be set; false only when there is surely none

    // Timing: `loop` is the current loop, `local` the time into it.
    float duration = 0;
    float delay = 0;
    float delayLeft = 0;
    int loops = 1;
    LoopType loopType = LoopType::Restart;
    int loop = 0;
    float local = 0;

    // The count of destroyed objects when the link was last found alive: while it stands there, the link lives.
    std::uint64_t linkSeenAt = kLinkNeverSeen;
    EaseSpec ease;
    std::function<bool()> runWhile;
    DriverSlot driver;
    TweenCallback onUpdate;

    ObjectId target = 0;
    Ref<Object> link;
    TweenCallback onStart, onStepComplete, onComplete, onRewind, onKill;

    // Sequences: the timeline sorted by start, the cursor on it (-1 before the start) and where the last tween went.
    std::vector<SequenceItem> items;
    float cursor = -1;
    float lastStart = 0;

    float FullDuration() const { return duration * static_cast<float>(loops < 0 ? 1 : loops); }

    // Linked to an object that has gone. Looked at every step, so the link's target is read only when some object
    // has died since it was last found alive.
    bool LinkGone() {
        if (!linked)
            return false;
        const std::uint64_t deaths = ObjectDeaths();
        if (linkSeenAt == deaths)
            return false;
        if (!link)
            return true;
        linkSeenAt = deaths;
        return false;
    }
};

}  // namespace engine

/*
 * Moves pooled tween records through time, turning elapsed seconds into driver writes, child seeks
 * and callbacks. Update walks active_ and hands a delta to Step, which uses up the delay, captures
 * start values through Startup and advances the record forward or backward. ApplyAt then eases the
 * position and calls the driver or, for a sequence, seeks the children, which run through the same
 * advance functions. A callback can take a record over midway, so stepping code holds a Token and
 * returns false when it must stop. A kill marks the record dead at once, but its slot is recycled
 * later through pendingRelease_.
 */
#include "engine/tween/tween_manager.h"

#include <algorithm>
#include <limits>

#include "engine/tween/tween_record.h"

namespace engine {

namespace {
// Records live in fixed arrays of this size, so growing the pool adds an array and moves no
// record. References held across a callback that builds tweens therefore stay valid.
constexpr std::uint32_t kChunkSize = 64;

// Generation in the high half, index in the low half: index 5 with generation 2 gives
// 0x0000000200000005. Casting to 32 bits returns the index, shifting right by 32 the generation.
std::uint64_t Pack(std::uint32_t index, std::uint32_t generation) {
    return (static_cast<std::uint64_t>(generation) << 32) | index;
}

// Holds a counter up for a scope, also when a callback throws.
class Raise {
public:
    explicit Raise(int& counter) : counter_(counter) { ++counter_; }
    ~Raise() { --counter_; }
    Raise(const Raise&) = delete;
    Raise& operator=(const Raise&) = delete;

private:
    int& counter_;
};
}  // namespace

// Remembers a record's identity and version; a step that holds one stops as soon as a callback killed, restarted or
// otherwise took over the record.
class TweenManager::Token {
public:
    explicit Token(const Record& r) : record_(r), generation_(r.generation), version_(r.version) {}
    // Play, Pause, SetDirection, Restart and Complete raise the version, so this turns false after
    // those as well as after a kill.
    bool Intact() const { return record_.alive && record_.generation == generation_ && record_.version == version_; }
    // Ignores the version: a tween that was merely paused or restarted is still the same one, and
    // Fire must give it its callback back.
    bool SameTween() const { return record_.alive && record_.generation == generation_; }

private:
    const Record& record_;
    std::uint32_t generation_;
    std::uint32_t version_;
};

// A seed of 0 is replaced, so 0 and 1 give the same run of numbers.
TweenManager::TweenManager(std::uint32_t seed) : random_(seed == 0 ? 1 : seed) {}

// Defined here because destroying the chunks needs the complete Record type, which the header only
// declares.
TweenManager::~TweenManager() = default;

std::uint32_t TweenManager::NextRandom() {
    return random_.Next();
}

std::size_t TweenManager::PoolSize() const {
    return slots_;
}

TweenManager::Record& TweenManager::At(std::uint32_t index) const {
    // No bounds check. Index 70 is slot 6 of chunk 1.
    return chunks_[index / kChunkSize][index % kChunkSize];
}

// Null for a handle of another manager, an empty one (generation 0) or a stale one: Destroy raises
// the generation, so old handles stop matching even after the slot is reused.
TweenManager::Record* TweenManager::Find(const Tween& tween) const {
    if (tween.manager_ != this || tween.generation_ == 0 || tween.index_ >= slots_)
        return nullptr;
    Record& r = At(tween.index_);
    return r.alive && r.generation == tween.generation_ ? &r : nullptr;
}

// A tween inside a sequence gives null here, because its position belongs to the sequence's
// timeline.
TweenManager::Record* TweenManager::FindControllable(const Tween& tween) const {
    Record* r = Find(tween);
    return r != nullptr && !r->nested ? r : nullptr;
}

DriverSlot& TweenManager::DriverOf(Tween tween) {
    return At(tween.index_).driver;
}

// Fields not set here hold the defaults of a fresh Record, since Release rebuilds a record before
// its index enters free_.
Tween TweenManager::Allocate(float duration, bool sequence) {
    std::uint32_t index;
    if (!free_.empty()) {
        index = free_.back();
        free_.pop_back();
    } else {
        // A new chunk is due when the existing ones are full: at 64 slots, chunk 1 is added for
        // indices 64 to 127.
        if (slots_ % kChunkSize == 0) {
            chunks_.push_back(std::make_unique<Record[]>(kChunkSize));
            for (std::uint32_t i = 0; i < kChunkSize; ++i)
                chunks_.back()[i].index = static_cast<std::uint32_t>(slots_) + i;
        }
        index = static_cast<std::uint32_t>(slots_++);
    }
    Record& r = At(index);
    r.alive = true;
    r.sequence = sequence;
    r.duration = std::max(0.0f, duration);
    // A sequence runs linear unless told otherwise; a tween is given its ease as it is built.
    r.ease = EaseSpec(Ease::Linear);
    ++live_;
    // Appending keeps creation order, and puts a tween built during Update behind the count that
    // Update has already taken.
    active_.push_back(Pack(index, r.generation));
    return Tween(this, index, r.generation);
}

Tween TweenManager::DelayedCall(float delay, TweenCallback callback) {
    Sequence sequence = CreateSequence();
    sequence.AppendInterval(delay).AppendCallback(std::move(callback));
    return sequence;
}

Sequence TweenManager::CreateSequence() {
    return Sequence(Allocate(0, true));
}

// ---- Update -------------------------------------------------------------------------------------------------------

void TweenManager::Update(float scaledDelta, float unscaledDelta) {
    if (updating_ > 0)
        return;  // a callback stepping the manager again would run tweens twice in one frame
    {
        // While this is held, Destroy and Invoke leave dead slots queued, so a slot cannot be
        // reused under a step still running. The hold ends before the cleanup below.
        Raise updating(updating_);
        // Callbacks may append to active_ and reallocate it, hence the fixed count, the access by
        // index and the copied entry.
        const std::size_t count = active_.size();
        for (std::size_t i = 0; i < count; ++i) {
            std::uint64_t entry = active_[i];
            Record& r = At(static_cast<std::uint32_t>(entry));
            // Skips tweens killed earlier in this frame and those since put into a sequence, which
            // would otherwise move twice.
            if (!r.alive || r.generation != static_cast<std::uint32_t>(entry >> 32) || r.nested)
                continue;
            if (!errorHandler_) {
                Step(r, r.unscaled ? unscaledDelta : scaledDelta);
                continue;
            }
            // One failing tween does not stop the loop. Exceptions not derived from std::exception
            // still leave Update.
            try {
                Step(r, r.unscaled ? unscaledDelta : scaledDelta);
            } catch (const std::exception& error) {
                errorHandler_(error);
            }
        }
    }
    // Compacting waits until the loop is over, as it shifts the entries; the order of the
    // remaining ones is kept.
    std::erase_if(active_, [this](std::uint64_t entry) {
        const Record& r = At(static_cast<std::uint32_t>(entry));
        return !r.alive || r.generation != static_cast<std::uint32_t>(entry >> 32) || r.nested;
    });
    FlushReleases();
}

void TweenManager::Step(Record& r, float delta) {
    // A tween dies with its linked object also while it stands paused: a paused tween kept for replay by a view
    // that went would otherwise stay for the rest of the run.
    if (r.LinkGone()) {
        Kill(r, false);
        return;
    }
    if (!r.playing)
        return;
    // While this returns false no time passes for the tween, and its delay does not run down
    // either.
    if (r.runWhile && !r.runWhile())
        return;
    delta = std::max(0.0f, delta);
    if (r.backwards) {
        AdvanceBackward(r, delta);
        return;
    }
    // Time beyond the delay is not lost: with 0.25 left and a delta of 0.75, delayLeft becomes
    // -0.5 and the tween moves 0.5 in this same step.
    if (r.delayLeft > 0) {
        r.delayLeft -= delta;
        if (r.delayLeft > 0)
            return;
        delta = -r.delayLeft;
        r.delayLeft = 0;
    }
    if (!r.started && !Startup(r))
        return;
    AdvanceForward(r, delta);
}

bool TweenManager::Startup(Record& r) {
    Token token(r);
    // captured outlives a restart while started does not, so a replay starts from the values first
    // read instead of reading the target again.
    if (!r.captured && !r.LinkGone()) {
        r.captured = true;
        if (TweenDriver* driver = r.driver.get())
            driver->Capture(r.relative);
    }
    r.started = true;
    // Below zero, so that a callback placed at time 0 still counts as passed by the first seek.
    r.cursor = -1;
    return Fire(r, &Record::onStart) && token.Intact();
}

// Spends delta loop by loop. With duration 1, 3 loops and a delta of 2.5 from the start, it
// finishes two loops and stops in the third at local 0.5, with onStepComplete fired twice and
// onUpdate once. False means a callback took the record over or the last loop has just completed.
bool TweenManager::AdvanceForward(Record& r, float delta) {
    Token token(r);
    if (r.complete)
        return true;
    const bool endless = r.loops < 0;
    for (;;) {
        const float remaining = r.duration - r.local;
        // Landing exactly on the end is not less than remaining, so it finishes the loop in this
        // step and not the next.
        if (delta < remaining) {
            r.local += delta;
            return ApplyAt(r, false) && FireUpdate(r);
        }
        delta -= remaining;
        r.local = r.duration;
        if (!ApplyAt(r, true))
            return false;
        if (!endless && r.loop >= r.loops - 1) {
            // Settled before the callbacks run; done afterwards, it would undo a restart made by
            // one of them.
            r.complete = true;
            if (!r.nested)
                r.playing = false;
            if (!FireUpdate(r) || !Fire(r, &Record::onStepComplete) || !Fire(r, &Record::onComplete))
                return false;
            // A nested child is kept because the sequence may rewind or loop over it again; it
            // goes when the sequence is destroyed.
            if (r.autoKill && !r.nested)
                Kill(r, false);
            return false;
        }
        if (!Fire(r, &Record::onStepComplete))
            return false;
        ++r.loop;
        r.local = 0;
        // A yoyo sequence skips this: its children stay at their ends and the next loop walks them
        // back.
        if (r.sequence && r.loopType == LoopType::Restart) {
            RewindChildren(r);
            if (!token.Intact())
                return false;
        }
        // An endless zero-length tween completes one loop a step instead of spinning.
        if (r.duration <= 0 && endless)
            return FireUpdate(r);
    }
}

// Mirror of AdvanceForward. With duration 1, from loop 2 at local 0.5, a delta of 1 ends in loop 1
// at local 0.5.
bool TweenManager::AdvanceBackward(Record& r, float delta) {
    Token token(r);
    if (!r.started)
        return true;
    r.complete = false;
    for (;;) {
        if (delta < r.local) {
            r.local -= delta;
            return ApplyAt(r, false) && FireUpdate(r);
        }
        delta -= r.local;
        r.local = 0;
        if (!ApplyAt(r, false))
            return false;
        // The start of the first loop ends the way back; leftover delta is dropped and the delay
        // is not replayed.
        if (r.loop == 0) {
            if (!r.nested)
                r.playing = false;
            return FireUpdate(r) && Fire(r, &Record::onRewind);
        }
        if (!Fire(r, &Record::onStepComplete))
            return false;
        --r.loop;
        r.local = r.duration;
        if (r.sequence && r.loopType == LoopType::Restart) {
            // The loop before ended with every child at its end: put them there without their callbacks.
            Raise silent(silent_);
            SeekChildren(r, r.duration, false);
            if (!token.Intact())
                return false;
        }
        if (r.duration <= 0)
            return FireUpdate(r);
    }
}

bool TweenManager::ApplyAt(Record& r, bool atEnd) {
    Token token(r);
    // The end is exactly 1, free of rounding, and a zero-length tween reaches its end value
    // without a division by zero.
    float linear = atEnd ? 1.0f : r.duration > 0 ? r.local / r.duration : 0.0f;
    // Odd loops run mirrored: a quarter of the way through loop 1 gives 0.75.
    if (r.loopType == LoopType::Yoyo && r.loop % 2 == 1)
        linear = 1 - linear;
    if (r.LinkGone())
        return token.Intact();  // never touch a target that is gone, also inside a sequence
    // An overshooting ease is cut to the timeline: 1.1 on a 4 second sequence seeks to 4, not 4.4.
    // Drivers below get the ease value uncut.
    if (r.sequence)
        return SeekChildren(r, std::clamp(EvaluateEase(r.ease, linear), 0.0f, 1.0f) * r.duration, false);
    if (TweenDriver* driver = r.driver.get())
        driver->Apply(EvaluateEase(r.ease, linear), linear);
    return token.Intact();
}

// Moves the sequence's cursor to `to`, bringing every child and callback passed on the way up to date: forwards in
// timeline order, backwards in reverse, so that tweens of one target hand over to each other in order.
bool TweenManager::SeekChildren(Record& seq, float to, bool backwards) {
    Token token(seq);
    const float from = seq.cursor;
    // Written before the callbacks run, so one that throws is not fired again by the next step,
    // which starts from here.
    seq.cursor = to;
    // Yoyo loops and backward steps pass false and are recognised by to < from; the flag matters
    // when both are equal.
    if (!backwards && to >= from) {
        for (std::size_t i = 0; i < seq.items.size(); ++i) {
            const SequenceItem& item = seq.items[i];
            // Insert keeps items sorted by start, so nothing after this one is due.
            if (item.start > to)
                break;
            if (item.index == SequenceItem::kCallback) {
                // Going forwards the range leaves out from and includes to: moving from 1 to 2
                // fires a callback at 2, while one at 1 fired when the cursor arrived there.
                if (item.start > from && silent_ == 0) {
                    std::shared_ptr<TweenCallback> callback = item.callback;  // the item may go while it runs
                    Invoke(*callback);
                }
            } else {
                Record& child = At(item.index);
                SeekChild(child, std::clamp(to - item.start, 0.0f, child.FullDuration()), false);
            }
            if (!token.Intact())
                return false;
        }
        return token.Intact();
    }
    for (std::size_t i = seq.items.size(); i-- > 0;) {
        if (i >= seq.items.size())
            continue;
        const SequenceItem& item = seq.items[i];
        if (item.start > from)
            continue;
        if (item.index == SequenceItem::kCallback) {
            // Backwards the range is turned round: moving from 2 to 1 fires a callback at 1 but
            // not one at 2.
            if (item.start >= to && item.start < from && silent_ == 0) {
                std::shared_ptr<TweenCallback> callback = item.callback;
                Invoke(*callback);
            }
        } else {
            Record& child = At(item.index);
            SeekChild(child, std::clamp(to - item.start, 0.0f, child.FullDuration()), true);
        }
        if (!token.Intact())
            return false;
    }
    return token.Intact();
}

// Turns a position on the child's whole run into a delta. A child of duration 2 in loop 1 at local
// 0.5 stands at 2.5, so a target of 3 advances it by 0.5.
bool TweenManager::SeekChild(Record& child, float target, bool backwards) {
    const float at =
        child.complete ? child.FullDuration() : static_cast<float>(child.loop) * child.duration + child.local;
    if (!backwards) {
        // Starting a child when the cursor first reaches it lets it capture the value that an
        // earlier tween of the same target left behind.
        if (!child.started && !Startup(child))
            return false;
        // Also at no distance, so a child reached exactly at its start shows its start value.
        return AdvanceForward(child, std::max(0.0f, target - at));
    }
    if (!child.started)
        return true;
    // A completed zero-length child has no distance to go back, so the second test is what undoes
    // it.
    if (target < at || (child.complete && child.duration <= 0))
        return AdvanceBackward(child, std::max(0.0f, at - target));
    return true;
}

// Puts every child that has run back to its start values, last first, without callbacks, ready to run again.
void TweenManager::RewindChildren(Record& seq) {
    if (seq.cursor >= 0) {
        Raise silent(silent_);
        SeekChildren(seq, 0, true);
    }
    for (SequenceItem& item : seq.items)
        if (item.index != SequenceItem::kCallback)
            ResetRun(At(item.index));
    seq.cursor = -1;
}

// Clears run state through nested sequences but writes nothing to targets, so callers put the
// start values back first. captured and the delay are left alone.
void TweenManager::ResetRun(Record& r) {
    if (r.sequence)
        for (SequenceItem& item : r.items)
            if (item.index != SequenceItem::kCallback)
                ResetRun(At(item.index));
    ++r.version;  // a step of this record still on the stack must not go on
    r.loop = 0;
    r.local = 0;
    r.started = false;
    r.complete = false;
    r.cursor = -1;
}

bool TweenManager::Fire(Record& r, TweenCallback Record::*which) {
    if (silent_ > 0 || !(r.*which))
        return true;
    Token token(r);
    // Run it moved out of the record, so that it may replace itself or kill its tween; then put it back.
    TweenCallback callback = std::move(r.*which);
    try {
        Invoke(callback);
    } catch (...) {
        // A callback set meanwhile wins over the old one, and a different tween now in the slot
        // does not inherit it.
        if (token.SameTween() && !(r.*which))
            r.*which = std::move(callback);
        throw;
    }
    if (token.SameTween() && !(r.*which))
        r.*which = std::move(callback);
    return token.Intact();
}

// Most tweens have no update callback: their step does not reach the line that would hold one.
bool TweenManager::FireUpdate(Record& r) {
    if (!r.updates)
        return true;
    const std::uint32_t generation = r.generation;
    const bool intact = Fire(r, &Record::onUpdate);
    // Clears the flag once onUpdate is gone. The generation test keeps the write off a tween that
    // has since taken the slot.
    if (r.alive && r.generation == generation)
        r.updates = static_cast<bool>(r.onUpdate);
    return intact;
}

void TweenManager::Invoke(TweenCallback& callback) {
    {
        Raise depth(callbackDepth_);
        callback();
    }
    // True after the outermost callback outside Update, such as one fired by killing through a
    // handle; within Update the flush waits for the frame's end.
    if (callbackDepth_ == 0 && updating_ == 0)
        FlushReleases();
}

// ---- Control ------------------------------------------------------------------------------------------------------

void TweenManager::Play(Record& r) {
    ++r.version;
    // A completed tween has nowhere to go forwards, but may still play backwards.
    r.playing = !(r.complete && !r.backwards);
}

void TweenManager::Pause(Record& r) {
    ++r.version;
    r.playing = false;
}

void TweenManager::SetDirection(Record& r, bool backwards) {
    ++r.version;
    r.backwards = backwards;
    // Backwards needs a run to undo, forwards needs some of it left.
    r.playing = backwards ? r.started : !r.complete;
}

void TweenManager::Restart(Record& r, bool includeDelay) {
    ++r.version;
    // Puts the target back at its start silently, before ResetRun clears the state that says there
    // is something to undo. A tween that has not started leaves its target untouched.
    if (r.started || r.complete) {
        Raise silent(silent_);
        r.loop = 0;
        r.local = 0;
        if (r.sequence)
            RewindChildren(r);
        else
            ApplyAt(r, false);
    }
    ResetRun(r);
    // The setters run above may have killed this tween.
    if (!r.alive)
        return;
    r.backwards = false;
    r.playing = true;
    r.delayLeft = includeDelay ? r.delay : 0;
}

void TweenManager::Rewind(Record& r) {
    // Read before Restart clears both flags, so onRewind stays quiet for a tween that had not
    // started.
    const bool moved = r.started || r.complete;
    Restart(r, true);
    r.playing = false;
    if (moved)
        Fire(r, &Record::onRewind);
}

void TweenManager::Complete(Record& r) {
    // An endless tween has no end to jump to, so Kill with complete set just destroys it.
    if (r.loops < 0 || r.complete)
        return;
    ++r.version;
    Token token(r);
    r.backwards = false;
    r.delayLeft = 0;
    if (!r.started && !Startup(r))
        return;
    if (!token.Intact())
        return;
    // Time left over the remaining loops: duration 2, 3 loops, loop 1 at local 0.5 gives 3.5. The
    // extra second covers float rounding and is dropped on completion.
    const float left = static_cast<float>(r.loops - r.loop) * r.duration - r.local;
    AdvanceForward(r, std::max(0.0f, left) + 1.0f);
}

void TweenManager::Kill(Record& r, bool complete) {
    if (complete) {
        const std::uint32_t generation = r.generation;
        Complete(r);
        // Completing may already have destroyed the record through autoKill or a callback, and the
        // slot may hold another tween by now.
        if (!r.alive || r.generation != generation)
            return;
    }
    Destroy(r, true);
}

void TweenManager::Retarget(Record& r, const std::type_info& type, const void* start, const void* end) {
    TweenDriver* driver = r.driver.get();
    if (driver == nullptr)
        return;
    // Read "now" before the restart puts the target back at its start; the restart then writes the new start.
    if (!driver->Retarget(type, start, end))
        return;
    // Otherwise Startup would call Capture on the driver once more.
    r.captured = true;
    Restart(r, true);
}

int TweenManager::KillTarget(ObjectId target, bool complete) {
    int killed = 0;
    // Tweens that callbacks build during the kills lie past this count and survive, even with the
    // same target.
    const std::size_t count = active_.size();
    for (std::size_t i = 0; i < count; ++i) {
        std::uint64_t entry = active_[i];
        Record& r = At(static_cast<std::uint32_t>(entry));
        if (r.alive && r.generation == static_cast<std::uint32_t>(entry >> 32) && !r.nested && r.target == target) {
            Kill(r, complete);
            ++killed;
        }
    }
    return killed;
}

int TweenManager::KillAll(bool complete) {
    int killed = 0;
    const std::size_t count = active_.size();
    for (std::size_t i = 0; i < count; ++i) {
        std::uint64_t entry = active_[i];
        Record& r = At(static_cast<std::uint32_t>(entry));
        // Nested tweens are not counted; they die with their sequence and without their onKill.
        if (r.alive && r.generation == static_cast<std::uint32_t>(entry >> 32) && !r.nested) {
            Kill(r, complete);
            ++killed;
        }
    }
    return killed;
}

// ---- Sequences ----------------------------------------------------------------------------------------------------

void TweenManager::Insert(Record& seq, float time, Record* child, std::uint32_t childIndex, TweenCallback callback) {
    SequenceItem item;
    item.start = std::max(0.0f, time);
    if (child != nullptr) {
        // The child's delay becomes part of its place: inserted at 2 with a delay of 0.5, it
        // starts at 2.5. Seeks bypass Step, so a delay left on the child would not be counted
        // down.
        item.start += child->delay;
        child->delay = child->delayLeft = 0;
        // An endless child would give the sequence no finite length, so it plays once.
        if (child->loops < 0)
            child->loops = 1;
        child->nested = true;
        child->playing = true;
        item.index = childIndex;
        seq.lastStart = item.start;
        seq.duration = std::max(seq.duration, item.start + child->FullDuration());
    } else {
        item.callback = std::make_shared<TweenCallback>(std::move(callback));
        seq.duration = std::max(seq.duration, item.start);
    }
    // Finds the place after items with an equal start, so ties run in the order they were
    // inserted.
    auto at = std::upper_bound(seq.items.begin(), seq.items.end(), item.start,
                               [](float t, const SequenceItem& other) { return t < other.start; });
    seq.items.insert(at, std::move(item));
}

// ---- Life ---------------------------------------------------------------------------------------------------------

void TweenManager::Destroy(Record& r, bool runKillCallback) {
    // Without this a second kill, perhaps from onKill, would queue the slot twice and later hand
    // it to two tweens.
    if (!r.alive)
        return;
    r.alive = false;
    // Raised before onKill runs, so handles to this tween are already stale inside it. 0 is
    // skipped because Find takes it for an empty handle.
    ++r.generation;
    if (r.generation == 0)
        r.generation = 1;
    ++r.version;
    --live_;
    for (SequenceItem& item : r.items)
        if (item.index != SequenceItem::kCallback)
            Destroy(At(item.index), false);
    // Moved to a local because Invoke may flush the queue and rebuild this record before it
    // returns.
    TweenCallback onKill = std::move(r.onKill);
    pendingRelease_.push_back(r.index);
    if (runKillCallback && onKill && silent_ == 0)
        Invoke(onKill);
    if (callbackDepth_ == 0 && updating_ == 0)
        FlushReleases();
}

void TweenManager::FlushReleases() {
    while (!pendingRelease_.empty()) {
        std::uint32_t index = pendingRelease_.back();
        pendingRelease_.pop_back();
        Release(index);
    }
}

void TweenManager::Release(std::uint32_t index) {
    Record& r = At(index);
    const std::uint32_t generation = r.generation;
    std::vector<SequenceItem> items = std::move(r.items);
    items.clear();  // keeps its capacity for the next sequence in this slot
    // Rebuilding in place drops the driver and callbacks and restores the defaults without
    // allocating a record.
    r.~Record();
    new (&r) Record();
    // Carried over so that old handles, active_ entries and tokens still fail to match whatever
    // uses this slot next.
    r.generation = generation;
    r.index = index;
    r.items = std::move(items);
    free_.push_back(index);
}

}  // namespace engine

/*
 * Each handle operation looks up its record in the manager, then changes a field there or passes
 * the record on to the manager. Most settings and the queries use Find, which also reaches a tween
 * inside a sequence; control operations use FindControllable, which does not. Sequence methods
 * work out a time from the record's duration or lastStart, and both tweens and callbacks end up in
 * the manager's Insert.
 */
#include "engine/tween/tween.h"

#include "engine/tween/tween_manager.h"
#include "engine/tween/tween_record.h"

namespace engine {

// Every member finds its record first; a handle that matches none does nothing.
#define FLAGSTEAD_TWEEN_RECORD(finder)                                                 \
    TweenManager::Record* r = manager_ != nullptr ? manager_->finder(*this) : nullptr; \
    if (r == nullptr)

Tween& Tween::SetEase(const EaseSpec& ease) {
    // The macro ends in an open if, so the statement written after it is the early exit for a
    // handle without a record.
    FLAGSTEAD_TWEEN_RECORD(Find) return *this;
    r->ease = ease;
    return *this;
}

Tween& Tween::SetDelay(float seconds) {
    // Unlike the other settings this needs a controllable tween: inside a sequence the delay has
    // already become part of the position on the timeline.
    FLAGSTEAD_TWEEN_RECORD(FindControllable) return *this;
    r->delay = std::max(0.0f, seconds);
    // After the start the new delay is only stored, for a Restart that waits again; the run under
    // way is not held up.
    if (!r->started)
        r->delayLeft = r->delay;
    return *this;
}

Tween& Tween::SetLoops(int loops, LoopType type) {
    FLAGSTEAD_TWEEN_RECORD(Find) return *this;
    // 0 becomes 1, and -1 becomes 1 for a nested tween, since a timeline needs a finite length. A
    // free tween keeps -1, and 3 stays 3 for both.
    r->loops = loops == 0 ? 1 : (r->nested && loops < 0 ? 1 : loops);
    r->loopType = type;
    return *this;
}

Tween& Tween::SetAutoKill(bool autoKill) {
    FLAGSTEAD_TWEEN_RECORD(Find) return *this;
    r->autoKill = autoKill;
    return *this;
}

Tween& Tween::SetUnscaled(bool unscaled) {
    FLAGSTEAD_TWEEN_RECORD(Find) return *this;
    r->unscaled = unscaled;
    return *this;
}

Tween& Tween::SetRelative(bool relative) {
    FLAGSTEAD_TWEEN_RECORD(Find) return *this;
    r->relative = relative;
    return *this;
}

Tween& Tween::SetTarget(ObjectId target) {
    FLAGSTEAD_TWEEN_RECORD(Find) return *this;
    r->target = target;
    return *this;
}

Tween& Tween::SetTarget(const Object& target) {
    return SetTarget(target.id());
}

Tween& Tween::SetLink(Ref<Object> object, std::function<bool()> runWhile) {
    FLAGSTEAD_TWEEN_RECORD(Find) return *this;
    // Kept apart from the reference, which tests false both for a destroyed object and for no
    // object at all.
    r->linked = true;
    r->link = std::move(object);
    // Forgets what was noted about an earlier linked object.
    r->linkSeenAt = TweenManager::Record::kLinkNeverSeen;
    // Linking again without a condition also removes the earlier one.
    r->runWhile = std::move(runWhile);
    return *this;
}

Tween& Tween::OnStart(TweenCallback callback) {
    FLAGSTEAD_TWEEN_RECORD(Find) return *this;
    r->onStart = std::move(callback);
    return *this;
}

Tween& Tween::OnUpdate(TweenCallback callback) {
    FLAGSTEAD_TWEEN_RECORD(Find) return *this;
    r->onUpdate = std::move(callback);
    // Mirrors whether a callback is set, so passing an empty one turns the flag off again.
    r->updates = static_cast<bool>(r->onUpdate);
    return *this;
}

Tween& Tween::OnStepComplete(TweenCallback callback) {
    FLAGSTEAD_TWEEN_RECORD(Find) return *this;
    r->onStepComplete = std::move(callback);
    return *this;
}

Tween& Tween::OnComplete(TweenCallback callback) {
    FLAGSTEAD_TWEEN_RECORD(Find) return *this;
    r->onComplete = std::move(callback);
    return *this;
}

Tween& Tween::OnRewind(TweenCallback callback) {
    FLAGSTEAD_TWEEN_RECORD(Find) return *this;
    r->onRewind = std::move(callback);
    return *this;
}

Tween& Tween::OnKill(TweenCallback callback) {
    FLAGSTEAD_TWEEN_RECORD(Find) return *this;
    r->onKill = std::move(callback);
    return *this;
}

void Tween::Play() {
    FLAGSTEAD_TWEEN_RECORD(FindControllable) return;
    manager_->Play(*r);
}

void Tween::Pause() {
    FLAGSTEAD_TWEEN_RECORD(FindControllable) return;
    manager_->Pause(*r);
}

void Tween::PlayForward() {
    FLAGSTEAD_TWEEN_RECORD(FindControllable) return;
    // The flag means backwards: false here, true in PlayBackwards.
    manager_->SetDirection(*r, false);
}

void Tween::PlayBackwards() {
    FLAGSTEAD_TWEEN_RECORD(FindControllable) return;
    manager_->SetDirection(*r, true);
}

void Tween::Restart(bool includeDelay) {
    FLAGSTEAD_TWEEN_RECORD(FindControllable) return;
    manager_->Restart(*r, includeDelay);
}

void Tween::Rewind() {
    FLAGSTEAD_TWEEN_RECORD(FindControllable) return;
    manager_->Rewind(*r);
}

void Tween::Complete() {
    FLAGSTEAD_TWEEN_RECORD(FindControllable) return;
    manager_->Complete(*r);
}

void Tween::Kill(bool complete) {
    FLAGSTEAD_TWEEN_RECORD(FindControllable) return;
    manager_->Kill(*r, complete);
}

void Tween::Retarget(const std::type_info& type, const void* start, const void* end) {
    FLAGSTEAD_TWEEN_RECORD(FindControllable) return;
    // start is null when only the end changes. Both pointers refer to the caller's arguments, so
    // they hold only during this call, and type is the one record of what they point to.
    manager_->Retarget(*r, type, start, end);
}

bool Tween::IsActive() const {
    return manager_ != nullptr && manager_->Find(*this) != nullptr;
}

bool Tween::IsPlaying() const {
    FLAGSTEAD_TWEEN_RECORD(Find) return false;
    // With auto-kill off a finished tween keeps its record, so completion is tested as well as the
    // playing flag.
    return r->playing && !r->complete;
}

bool Tween::IsComplete() const {
    FLAGSTEAD_TWEEN_RECORD(Find) return false;
    return r->complete;
}

float Tween::Duration() const {
    FLAGSTEAD_TWEEN_RECORD(Find) return 0;
    return r->duration;
}

// ---- Sequence -----------------------------------------------------------------------------------------------------

Sequence& Sequence::Append(Tween tween) {
    FLAGSTEAD_TWEEN_RECORD(Find) return *this;
    // The current duration is the end of the timeline, intervals included.
    return Insert(r->duration, tween);
}

Sequence& Sequence::Join(Tween tween) {
    FLAGSTEAD_TWEEN_RECORD(Find) return *this;
    return Insert(r->lastStart, tween);
}

Sequence& Sequence::Insert(float time, Tween tween) {
    FLAGSTEAD_TWEEN_RECORD(Find) return *this;
    TweenManager::Record* child = manager_->FindControllable(tween);
    // A dead or already nested tween gives no child here, and a sequence cannot contain itself. A
    // refused tween is left as it was and the timeline does not grow.
    if (!r->sequence || child == nullptr || child == r || child->started)
        return *this;
    manager_->Insert(*r, time, child, tween.index(), {});
    return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
    FLAGSTEAD_TWEEN_RECORD(Find) return *this;
    if (r->sequence)
        r->duration += std::max(0.0f, seconds);
    return *this;
}

Sequence& Sequence::PrependInterval(float seconds) {
    FLAGSTEAD_TWEEN_RECORD(Find) return *this;
    if (!r->sequence)
        return *this;
    seconds = std::max(0.0f, seconds);
    // Items, duration and lastStart move together. With items at 0 and 1 and a duration of 2,
    // prepending 0.5 gives 0.5, 1.5 and 2.5; a lastStart left behind would make the next Join land
    // too early.
    for (auto& item : r->items)
        item.start += seconds;
    r->duration += seconds;
    r->lastStart += seconds;
    return *this;
}

Sequence& Sequence::AppendCallback(TweenCallback callback) {
    FLAGSTEAD_TWEEN_RECORD(Find) return *this;
    return InsertCallback(r->duration, std::move(callback));
}

Sequence& Sequence::InsertCallback(float time, TweenCallback callback) {
    FLAGSTEAD_TWEEN_RECORD(Find) return *this;
    if (r->sequence)
        manager_->Insert(*r, time, nullptr, 0, std::move(callback));
    return *this;
}

#undef FLAGSTEAD_TWEEN_RECORD

}  // namespace engine

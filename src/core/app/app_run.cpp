/*
 * Keeps the subscriber list behind the application's signals by replacing it whole on each change,
 * and hooks the rule tally onto a scene's system list.
 */
#include "core/app/app_run.h"

#include <algorithm>

#include "ecs/contexts.h"
#include "engine/ecs/rule_tally.h"
#include "engine/ecs/systems.h"

std::uint64_t AppSignal::Subscribe(Callback callback) {
    std::lock_guard lock(mutex_);
    auto next = std::make_shared<std::vector<Entry>>(*entries_);
    std::uint64_t id = next_++;
    next->push_back({id, std::move(callback)});
    entries_ = std::move(next);
    return id;
}

void AppSignal::Unsubscribe(std::uint64_t id) {
    std::lock_guard lock(mutex_);
    auto next = std::make_shared<std::vector<Entry>>(*entries_);
    // An unknown id removes nothing, so unsubscribing twice is harmless.
    std::erase_if(*next, [id](const Entry& e) { return e.id == id; });
    entries_ = std::move(next);
}

bool AppSignal::empty() const {
    std::lock_guard lock(mutex_);
    return entries_->empty();
}

void AppSignal::Raise(bool value) const {
    std::shared_ptr<const std::vector<Entry>> entries;
    {
        std::lock_guard lock(mutex_);
        entries = entries_;
    }
    // Callbacks run with the mutex released, so one may subscribe or unsubscribe without
    // deadlocking; the change shows from the next Raise.
    for (const Entry& e : *entries)
        e.callback(value);
}

void AppRun::TallyRules(engine::ecs::Systems& list) {
    if (ruleTally == nullptr)
        return;
    const auto all = contexts.allContexts();
    ruleTally->Watch(std::vector<const engine::ecs::Context*>(all.begin(), all.end()));
    list.AttachTally(*ruleTally);
}

#pragma once
// The entities a rule or a helper is handed: a span over a list someone else owns, most often a walk's. A span
// kept after its walk was dropped would read the members of whichever walk borrows the buffer next, and as the
// buffer is kept for reuse, not freed, no sanitizer would see it. So in a checked build (a debug build, or one with
// the sanitizers) a span lent by a walk carries its buffer's stamp, which the buffer's return to the store moves
// on, and reading the span after that throws StaleWalkError. A release build hands out a plain std::span and pays
// nothing for the check.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <utility>

#include "engine/ecs/errors.h"

#if !defined(NDEBUG) && !defined(FLAGSTEAD_CHECK_WALKS)
#define FLAGSTEAD_CHECK_WALKS
#endif

namespace engine::ecs {

#ifdef FLAGSTEAD_CHECK_WALKS

inline constexpr bool kWalksChecked = true;

// It holds its span rather than being one, so nothing reads past the check: it hands out no slice, and a copy
// into a plain span is read through the check too.
template <class E>
class CheckedEntitySpan {
    using Span = std::span<const E>;

public:
    using element_type = const E;
    using value_type = E;
    using size_type = std::size_t;
    using iterator = typename Span::iterator;
    using reverse_iterator = typename Span::reverse_iterator;

    CheckedEntitySpan() = default;
    CheckedEntitySpan(Span items) : items_(items) {}
    CheckedEntitySpan(Span items, std::shared_ptr<const std::uint64_t> stamp)
        : items_(items), stamp_(std::move(stamp)), lent_(*stamp_) {}

    iterator begin() const { return Checked().begin(); }
    iterator end() const { return Checked().end(); }
    reverse_iterator rbegin() const { return Checked().rbegin(); }
    reverse_iterator rend() const { return Checked().rend(); }
    const E& operator[](std::size_t i) const { return Checked()[i]; }
    const E& front() const { return Checked().front(); }
    const E& back() const { return Checked().back(); }
    const E* data() const { return Checked().data(); }
    std::size_t size() const { return Checked().size(); }
    bool empty() const { return Checked().empty(); }

private:
    const Span& Checked() const {
        if (stamp_ && *stamp_ != lent_)
            throw StaleWalkError("a span of a walk was read after the walk was dropped; keep the walk itself");
        return items_;
    }

    Span items_;
    std::shared_ptr<const std::uint64_t> stamp_;
    std::uint64_t lent_ = 0;
};

template <class E>
using EntitySpan = CheckedEntitySpan<E>;

// A walk buffer's stamp, kept with the buffer through the store. It is made when the buffer first lends a span, so
// a walk that lends none costs what it does in a release build.
class WalkStamp {
public:
    // The buffer went back to the store, or its list took another's entities: the spans it lent are stale.
    void Restamp() {
        if (count_)
            ++*count_;
    }
    template <class E>
    EntitySpan<E> Lend(std::span<const E> items) {
        // An empty span has nothing to read stale.
        if (items.empty())
            return {};
        if (!count_)
            count_ = std::make_shared<std::uint64_t>(0);
        return {items, count_};
    }

private:
    std::shared_ptr<std::uint64_t> count_;
};

#else

inline constexpr bool kWalksChecked = false;

template <class E>
using EntitySpan = std::span<const E>;

// Nothing to stamp: a walk's buffer lends a plain span.
struct WalkStamp {
    void Restamp() {}
    template <class E>
    EntitySpan<E> Lend(std::span<const E> items) {
        return items;
    }
};

#endif

}  // namespace engine::ecs

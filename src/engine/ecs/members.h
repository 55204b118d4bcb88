#pragma once
// Walking a group: every walk is a copy of the members as they stand now, which the caller owns, so it may change
// or destroy them while it walks, and a walk inside a walk of the same group sees its own copy.
// A context type C is a generated one: it wraps ids in its own entity handles.
//
// Promise: a warm walk allocates nothing. The copy's storage is borrowed from a small store of spare buffers kept
// by each thread and goes back there, emptied, when the copy is dropped; a walk that begins while another is still
// held borrows a buffer of its own. In a checked build a span lent by a walk fails loudly when it is read after the
// walk was dropped (engine/ecs/entity_span.h).

#include <compare>
#include <cstddef>
#include <iterator>
#include <span>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/ecs/entity_span.h"
#include "engine/ecs/group.h"
#include "engine/ecs/matcher.h"

namespace engine::ecs {

// Steps over a member list's handles. Random access, and on purpose not contiguous: a std::span cannot then be
// made from a list by itself, only through the list's own conversion, which refuses a list about to be dropped.
template <class T>
class MemberIterator {
public:
    using iterator_concept = std::random_access_iterator_tag;
    using iterator_category = std::random_access_iterator_tag;
    using value_type = std::remove_const_t<T>;
    using difference_type = std::ptrdiff_t;
    using pointer = T*;
    using reference = T&;

    MemberIterator() = default;
    explicit MemberIterator(T* at) : at_(at) {}
    operator MemberIterator<const T>() const requires(!std::is_const_v<T>) { return MemberIterator<const T>(at_); }

    T& operator*() const { return *at_; }
    T* operator->() const { return at_; }
    T& operator[](difference_type n) const { return at_[n]; }
    MemberIterator& operator++() {
        ++at_;
        return *this;
    }
    MemberIterator operator++(int) { return MemberIterator(at_++); }
    MemberIterator& operator--() {
        --at_;
        return *this;
    }
    MemberIterator operator--(int) { return MemberIterator(at_--); }
    MemberIterator& operator+=(difference_type n) {
        at_ += n;
        return *this;
    }
    MemberIterator& operator-=(difference_type n) {
        at_ -= n;
        return *this;
    }
    friend MemberIterator operator+(MemberIterator it, difference_type n) { return it += n; }
    friend MemberIterator operator+(difference_type n, MemberIterator it) { return it += n; }
    friend MemberIterator operator-(MemberIterator it, difference_type n) { return it -= n; }
    friend difference_type operator-(MemberIterator a, MemberIterator b) { return a.at_ - b.at_; }
    friend bool operator==(MemberIterator a, MemberIterator b) { return a.at_ == b.at_; }
    friend std::strong_ordering operator<=>(MemberIterator a, MemberIterator b) { return a.at_ <=> b.at_; }

private:
    T* at_ = nullptr;
};

// The members of a group as they stood when the walk began: an owned list of entity handles that reads like a
// vector of them.
template <class E>
class MemberList {
public:
    using value_type = E;
    using size_type = std::size_t;
    using difference_type = std::ptrdiff_t;
    using reference = E&;
    using const_reference = const E&;
    using iterator = MemberIterator<E>;
    using const_iterator = MemberIterator<const E>;
    using reverse_iterator = std::reverse_iterator<iterator>;
    using const_reverse_iterator = std::reverse_iterator<const_iterator>;

    MemberList() : MemberList(Borrow()) {}
    // The entities of the ids, wrapped by their context.
    template <class C>
    MemberList(C& context, const std::vector<EntityId>& ids) : MemberList(Borrow()) {
        items_.reserve(ids.size());
        for (const EntityId id : ids)
            items_.push_back(context.Wrap(id));
    }
    MemberList(const MemberList& other) : MemberList(Borrow()) { items_.assign(other.begin(), other.end()); }
    MemberList(MemberList&& other) noexcept : items_(std::move(other.items_)), stamp_(std::move(other.stamp_)) {}
    MemberList& operator=(const MemberList& other) {
        if (this != &other) {
            // The copy may move the buffer: a span lent before reads it no more.
            stamp_.Restamp();
            items_.assign(other.begin(), other.end());
        }
        return *this;
    }
    MemberList& operator=(MemberList&& other) noexcept {
        std::swap(items_, other.items_);
        std::swap(stamp_, other.stamp_);
        return *this;
    }
    ~MemberList() { GiveBack({std::move(items_), std::move(stamp_)}); }

    iterator begin() { return iterator(items_.data()); }
    iterator end() { return iterator(items_.data() + items_.size()); }
    const_iterator begin() const { return const_iterator(items_.data()); }
    const_iterator end() const { return const_iterator(items_.data() + items_.size()); }
    const_iterator cbegin() const { return begin(); }
    const_iterator cend() const { return end(); }
    reverse_iterator rbegin() { return reverse_iterator(end()); }
    reverse_iterator rend() { return reverse_iterator(begin()); }
    const_reverse_iterator rbegin() const { return const_reverse_iterator(end()); }
    const_reverse_iterator rend() const { return const_reverse_iterator(begin()); }
    std::size_t size() const { return items_.size(); }
    bool empty() const { return items_.empty(); }
    E& operator[](std::size_t i) { return items_[i]; }
    const E& operator[](std::size_t i) const { return items_[i]; }
    E& at(std::size_t i) { return items_.at(i); }
    const E& at(std::size_t i) const { return items_.at(i); }
    E& front() { return items_.front(); }
    const E& front() const { return items_.front(); }
    E& back() { return items_.back(); }
    const E& back() const { return items_.back(); }
    E* data() { return items_.data(); }
    const E* data() const { return items_.data(); }
    // The caller's own copy, which it may shorten or add to as it goes.
    void push_back(E entity) { items_.push_back(entity); }
    void pop_back() { items_.pop_back(); }
    iterator erase(const_iterator where) { return At(items_.erase(Place(where))); }
    iterator erase(const_iterator first, const_iterator last) { return At(items_.erase(Place(first), Place(last))); }
    void clear() { items_.clear(); }
    iterator insert(const_iterator where, E entity) { return At(items_.insert(Place(where), entity)); }
    template <class It>
    iterator insert(const_iterator where, It first, It last) {
        return At(items_.insert(Place(where), first, last));
    }
    void reserve(std::size_t count) { items_.reserve(count); }
    // A walk is never turned into a vector: that copy would allocate on every walk. A helper hands on the list
    // itself, or takes the entities as a span.
    operator std::vector<E>() const = delete;
    // A helper handed entities takes them as a span of a list that outlives the call. No span is made of a list
    // about to be dropped (`GameEntities units = Members(...)`): its buffer would serve the next walk while the
    // span still read it, and as the buffer is kept, not freed, no sanitizer would see it.
    operator EntitySpan<E>() const& { return Lend(); }
    operator EntitySpan<E>() const&& = delete;
    friend bool operator==(const MemberList& a, const MemberList& b) { return a.items_ == b.items_; }
    friend bool operator==(const MemberList& a, const std::vector<E>& b) { return a.items_ == b; }

private:
    // A buffer with its stamp, which it keeps through the store.
    struct Spare {
        std::vector<E> items;
        [[no_unique_address]] WalkStamp stamp;
    };
    EntitySpan<E> Lend() const { return stamp_.Lend(std::span<const E>(items_.data(), items_.size())); }

    explicit MemberList(Spare&& spare) : items_(std::move(spare.items)), stamp_(std::move(spare.stamp)) {}

    // The thread's spare buffers. Once the thread's store is gone (at its exit) a dropped list frees its own.
    struct Store {
        std::vector<Spare> spare;
        bool* gone;
        ~Store() { *gone = true; }
    };
    static Store* ThreadStore() {
        thread_local bool gone = false;
        if (gone)
            return nullptr;
        thread_local Store store{{}, &gone};
        return &store;
    }
    static Spare Borrow() {
        Store* store = ThreadStore();
        if (store == nullptr || store->spare.empty())
            return {};
        Spare buffer = std::move(store->spare.back());
        store->spare.pop_back();
        return buffer;
    }
    static void GiveBack(Spare&& buffer) {
        buffer.stamp.Restamp();
        if (buffer.items.capacity() == 0)
            return;
        Store* store = ThreadStore();
        // A few buffers cover every depth of walk the game nests; past that a dropped buffer is freed.
        if (store == nullptr || store->spare.size() >= kSpareBuffers)
            return;
        buffer.items.clear();
        store->spare.push_back(std::move(buffer));
    }
    static constexpr std::size_t kSpareBuffers = 16;

    typename std::vector<E>::const_iterator Place(const_iterator where) const {
        return items_.cbegin() + (where - cbegin());
    }
    iterator At(typename std::vector<E>::iterator where) { return begin() + (where - items_.begin()); }

    std::vector<E> items_;
    [[no_unique_address]] mutable WalkStamp stamp_;
};

template <class C>
auto Members(C& context, const Group& group) {
    // The ids are read into a scratch buffer and wrapped at once: nothing runs between the two, so one buffer a
    // thread serves every walk, nested or not.
    thread_local std::vector<EntityId> ids;
    group.Snapshot(ids);
    return MemberList<decltype(context.Wrap(EntityId{}))>(context, ids);
}

template <class C>
auto Members(C& context, const Matcher& matcher) {
    return Members(context, context.GetGroup(matcher));
}

// The group of one slot, found without building a matcher.
template <class C>
auto Members(C& context, SlotMatcher slot) {
    return Members(context, context.SlotGroup(slot.slot));
}

// The first member in the group's order, or a null handle; read without copying the members.
template <class C>
auto FirstMember(C& context, const Group& group) {
    const EntityId first = group.First();
    return first.null() ? decltype(context.Wrap(EntityId{})){} : context.Wrap(first);
}

template <class C>
auto FirstMember(C& context, const Matcher& matcher) {
    return FirstMember(context, context.GetGroup(matcher));
}

template <class C>
auto FirstMember(C& context, SlotMatcher slot) {
    return FirstMember(context, context.SlotGroup(slot.slot));
}

// How many members the group has now, read without copying them.
template <class C>
int MemberCount(C& context, const Matcher& matcher) {
    return static_cast<int>(context.GetGroup(matcher).size());
}

template <class C>
int MemberCount(C& context, SlotMatcher slot) {
    return static_cast<int>(context.SlotGroup(slot.slot).size());
}

// A group kept with its context, for a rule that walks the same group every frame: `Members(bound)` is the walk.
template <class C>
class BoundGroup {
public:
    using Entity = decltype(std::declval<C&>().Wrap(EntityId{}));

    BoundGroup(C& context, const Matcher& matcher) : context_(context), group_(context.GetGroup(matcher)) {}
    C& context() const { return context_; }
    const Group& group() const { return group_; }
    // The live count, read without copying the members.
    std::size_t size() const { return group_.size(); }
    bool empty() const { return group_.empty(); }

private:
    C& context_;
    Group& group_;
};

template <class C>
auto Members(const BoundGroup<C>& bound) {
    return Members(bound.context(), bound.group());
}

template <class C>
auto FirstMember(const BoundGroup<C>& bound) {
    return FirstMember(bound.context(), bound.group());
}

}  // namespace engine::ecs

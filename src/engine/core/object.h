#pragma once
// Identity and weak handles for everything the engine hands out by reference: scene objects, behaviours and assets.
//
// Promise: a Ref never dangles. Once its target is destroyed it tests false, get() returns nullptr, and operator->
// throws. Refs may be copied freely and captured in callbacks; they do not keep the target alive.

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <type_traits>

namespace engine {

class Object;

namespace detail {
// Shared between an object and its weak handles; the object clears it when it dies.
struct Anchor {
    Object* object;
};
}  // namespace detail

// A process-wide identity counter: never 0, never -1, never reused during a run.
using ObjectId = std::int32_t;
ObjectId NextObjectId();

class Object {
public:
    Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object();

    ObjectId id() const { return id_; }
    const std::shared_ptr<detail::Anchor>& anchor() const { return anchor_; }

private:
    ObjectId id_;
    std::shared_ptr<detail::Anchor> anchor_;
};

class DeadReferenceError : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

// A weak handle to an Object of type T. T may be incomplete where a Ref is only stored.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}  // NOLINT(google-explicit-constructor)
    Ref(T* target) {        // NOLINT(google-explicit-constructor)
        if (target != nullptr)
            anchor_ = static_cast<const Object*>(target)->anchor();
    }
    template <class U>
    Ref(const Ref<U>& other) : anchor_(other.anchor()) {  // NOLINT(google-explicit-constructor)
        static_assert(std::is_convertible_v<U*, T*>, "Ref only widens to a base class");
    }

    T* get() const {
        if (!anchor_ || anchor_->object == nullptr)
            return nullptr;
        return static_cast<T*>(anchor_->object);
    }
    T* operator->() const { return checked(); }
    T& operator*() const { return *checked(); }
    explicit operator bool() const { return anchor_ && anchor_->object != nullptr; }
    bool alive() const { return static_cast<bool>(*this); }

    // Identity comparison: two refs are equal when they were made from the same object (dead or alive).
    bool operator==(const Ref& other) const { return anchor_ == other.anchor_; }
    bool operator==(std::nullptr_t) const { return !alive(); }

    const std::shared_ptr<detail::Anchor>& anchor() const { return anchor_; }

    // Narrowing: the handle to the same object as a derived type, empty when it is not one.
    template <class U>
    Ref<U> as() const {
        return Ref<U>(dynamic_cast<U*>(get()));
    }

private:
    T* checked() const {
        T* target = get();
        if (target == nullptr)
            throw DeadReferenceError("use of a destroyed or empty object reference");
        return target;
    }

    std::shared_ptr<detail::Anchor> anchor_;
};

}  // namespace engine

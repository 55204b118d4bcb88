#pragma once
// Behaviours: the code attached to scene objects.
//
// Life cycle, in the order the world calls it:
// - Awake once, when the object is first active in the hierarchy (at once if it already is when attached).
// - OnEnable each time the behaviour becomes enabled on an active object; OnDisable the reverse.
// - Start once, before the first Update, if enabled and active then.
// - FixedUpdate on every fixed step, Update and LateUpdate every frame, while enabled and active.
// - OnDestroy when the object or the behaviour is destroyed, if it was awake.
// The world visits behaviours in the order they were attached, so a run is repeatable.
//
// Bind names the behaviour's fields for the loader (see field_binder.h); coroutines started here stop when the
// behaviour is disabled or destroyed (see coroutine.h).

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <type_traits>

#include "engine/core/object.h"
#include "engine/scene/coroutine.h"
#include "engine/scene/field_binder.h"
#include "engine/scene/scene_object.h"

namespace engine {

// The kinds of behaviour that every frame's walks look for on objects. Such a behaviour states its kind, so finding
// one needs no run-time type test. The class a kind names states it, once, with behaviourKind() final there, so every
// class derived from it answers the same.
enum class BehaviourKind : std::uint8_t {
    Unstated,
    UiRect,
    Graphic,
    Canvas,
    CanvasGroup,
    HudSpread,
    HudElement,
    RectMask,
    UiButton,
    MeshRenderer,
    HudRail,
};

// A kind as the class it names states it: `static constexpr StatedKind<Canvas> kKind{BehaviourKind::Canvas};`.
// The class in the tag keeps a derived class from passing for the one that stated the kind.
template <class Owner>
struct StatedKind {
    BehaviourKind kind;
};

class Behaviour : public Object {
public:
    ~Behaviour() override;

    // Behaviours of one size (most often of one kind) take slots of a pool of their own (see SlotPool): a model's
    // animators, rigs and renderers, made one after another, then lie side by side in the order the frame's walks
    // visit them, instead of among the names, lists and buffers made between them.
    static void* operator new(std::size_t bytes);
    static void operator delete(void* behaviour, std::size_t bytes) noexcept;

    SceneObject& object() const { return *object_; }
    SceneTransform& transform() const { return object_->transform(); }
    World& world() const { return object_->world(); }

    bool enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    bool isActiveAndEnabled() const { return enabled_ && object_ != nullptr && object_->activeInHierarchy(); }
    bool awake() const { return awoken_; }

    // Removes only this behaviour at the end of the frame.
    void DestroySelf();

    // Names every field that data may set, once; the default has none.
    virtual void Bind(FieldBinder& binder) { (void)binder; }

    // The kind this behaviour states (see BehaviourKind); Unstated for most.
    virtual BehaviourKind behaviourKind() const { return BehaviourKind::Unstated; }

    // Runs the routine at once up to its first wait; throws std::logic_error unless active and enabled.
    CoroutineId StartCoroutine(Coroutine routine);
    void StopCoroutine(CoroutineId id);

protected:
    Behaviour() = default;

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void FixedUpdate() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

    // Which per-frame hooks this behaviour needs; the world skips the others without a virtual call.
    enum Hooks : unsigned { kNone = 0, kFixedUpdate = 1, kUpdate = 2, kLateUpdate = 4 };
    virtual unsigned hooks() const { return kUpdate; }

private:
    friend class SceneObject;
    friend class World;

    SceneObject* object_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool enabledCalled_ = false;  // OnEnable delivered and not yet matched by OnDisable
    bool pendingDestroy_ = false;
    std::size_t registryIndex_ = static_cast<std::size_t>(-1);
};

// Whether T is a class that states its own kind.
template <class T>
concept StatesItsKind = std::same_as<std::remove_cv_t<decltype(T::kKind)>, StatedKind<std::remove_cv_t<T>>>;

// The behaviour as a T, or nullptr when it is none: by its stated kind where T states one, else by a type test.
template <class T>
T* BehaviourAs(Behaviour* behaviour) {
    if constexpr (StatesItsKind<T>)
        return behaviour != nullptr && behaviour->behaviourKind() == T::kKind.kind ? static_cast<T*>(behaviour)
                                                                                   : nullptr;
    else
        return dynamic_cast<T*>(behaviour);
}
template <class T>
const T* BehaviourAs(const Behaviour* behaviour) {
    return BehaviourAs<T>(const_cast<Behaviour*>(behaviour));
}

namespace binding {

template <class T>
bool AssignSceneRef(void* field, SceneObject& object, Behaviour* behaviour) {
    auto& ref = *static_cast<Ref<T>*>(field);
    if constexpr (std::is_same_v<T, SceneObject>) {
        ref = &object;
    } else if constexpr (std::is_same_v<T, SceneTransform>) {
        ref = &object.transform();
    } else {
        T* target = behaviour != nullptr ? BehaviourAs<T>(behaviour) : object.GetBehaviour<T>();
        if (target == nullptr)
            return false;
        ref = target;
    }
    return true;
}

}  // namespace binding

}  // namespace engine

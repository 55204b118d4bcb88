#pragma once
// Scene objects: a named, layered node with an ordered list of children, a pose and a set of behaviours.
//
// Promises:
// - An object is owned by its parent, or by its scene when it has none. Children keep the order they were added
//   in; the sibling index is their place in that order and is stable until someone moves them.
// - SetParent keeps the world pose unless asked not to.
// - Destroy() is deferred to the end of the frame (World::EndFrame). Until then the object is still found and
//   reachable; afterwards every Ref to it tests false.
// - activeInHierarchy() is true only when the object and all its ancestors are active. Changing it wakes or
//   enables and disables the behaviours below, in hierarchy order.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/geometry.h"
#include "engine/core/object.h"

namespace engine {

class Behaviour;
template <class T>
T* BehaviourAs(Behaviour* behaviour);
class Scene;
class SceneObject;
class World;

// Hears when a transform's local rotation or scale takes a new value (an interface element, whose rectangle
// they turn and size, lays itself out again).
class LocalTurnOrScaleListener {
public:
    virtual void LocalTurnOrScaleChanged() = 0;

protected:
    ~LocalTurnOrScaleListener() = default;
};

// Hears when a transform's world pose is marked changed (a move of its own or of one above it, or a new parent) and
// when its object is given a layer, so that whoever places something by them learns of it without asking each time.
// A pose once marked stays marked until it is read (its version or its world matrix): moves in between mark nothing
// and tell nobody, so the listener reads the pose to hear of the next one.
class PlacementListener {
public:
    virtual void PlacementMarked() = 0;

protected:
    ~PlacementListener() = default;
};

class SceneTransform final : public Object {
public:
    SceneObject& object() const { return *object_; }

    // Hierarchy.
    SceneTransform* parent() const { return parent_; }
    void SetParent(SceneTransform* parent, bool keepWorldPose = true);
    int childCount() const { return static_cast<int>(children_.size()); }
    // Room for `count` more children, so that parenting that many later takes no memory.
    void ReserveChildren(int count);
    SceneTransform& child(int index) const;
    int siblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsLastSibling() { SetSiblingIndex(1 << 30); }  // indices are clamped to the list
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    bool IsChildOf(const SceneTransform& ancestor) const;  // true for itself too
    // A direct or nested child by slash-separated path ("Body/Head"), active or not; nullptr when absent.
    SceneTransform* Find(std::string_view path) const;

    // Local pose, relative to the parent.
    Vec3 localPosition() const { return localPosition_; }
    Quat localRotation() const { return localRotation_; }
    Vec3 localScale() const { return localScale_; }
    Vec3 localEulerAngles() const;  // degrees
    void SetLocalPosition(Vec3 position);
    void SetLocalRotation(Quat rotation);
    // A turn already made unit as SetLocalRotation makes one (glm::normalize), taken as it is; a rig posing many
    // parts makes their turns unit side by side.
    void SetUnitLocalRotation(Quat unitRotation);
    void SetLocalScale(Vec3 scale);
    void SetLocalEulerAngles(Vec3 degrees);

    // World pose.
    Vec3 position() const;
    Quat rotation() const;
    Vec3 lossyScale() const;
    Vec3 eulerAngles() const;  // degrees
    void SetPosition(Vec3 position);
    void SetRotation(Quat rotation);
    void SetEulerAngles(Vec3 degrees);
    void SetPositionAndRotation(Vec3 position, Quat rotation);

    Vec3 forward() const;  // +z of the object in world space
    Vec3 right() const;    // +x
    Vec3 up() const;       // +y
    // Turns so that forward() points at the target (world up stays up).
    void LookAt(Vec3 target);

    const glm::mat4& localToWorld() const;
    glm::mat4 worldToLocal() const;
    Vec3 TransformPoint(Vec3 local) const;
    Vec3 InverseTransformPoint(Vec3 world) const;
    Vec3 TransformDirection(Vec3 local) const;
    Vec3 InverseTransformDirection(Vec3 world) const;

    // Increases whenever this transform's world pose may have changed; lets caches notice movement cheaply.
    std::uint64_t poseVersion() const;

    // A byte set to 1 whenever the local pose takes a new value, for one who copies that pose elsewhere: it copies
    // only while the byte is set, and clears it. One at most; nullptr stops it. Its owner takes it away before the
    // byte goes.
    void SetLocalPoseMark(std::uint8_t* mark) { localPoseMark_ = mark; }
    std::uint8_t* localPoseMark() const { return localPoseMark_; }

    // One listener at most; nullptr stops it.
    void SetTurnOrScaleListener(LocalTurnOrScaleListener* listener) {
        turnOrScaleListener_ = listener;
        heard_ = listener != nullptr;
    }
    LocalTurnOrScaleListener* turnOrScaleListener() const { return turnOrScaleListener_; }

    // One listener at most; nullptr stops it. The physics scene keeps this slot for its colliders (the first of an
    // object's colliders, the others chained behind it) and takes what it finds here for one of them.
    void SetPlacementListener(PlacementListener* listener) {
        placementListener_ = listener;
        placementHeard_ = listener != nullptr;
    }
    PlacementListener* placementListener() const { return placementListener_; }

private:
    friend class SceneObject;
    friend class World;
    explicit SceneTransform(SceneObject* object) : object_(object) {}
    void MarkDirty();
    void LocalPoseChanged() {
        if (localPoseMark_ != nullptr)
            *localPoseMark_ = 1;
    }
    void TurnedOrScaled() {
        if (heard_)
            turnOrScaleListener_->LocalTurnOrScaleChanged();
    }
    void PlacementMarked() {
        if (placementHeard_)
            placementListener_->PlacementMarked();
    }

    // Laid out by cache line for an object that starts on one (SceneObject's slots do, with the transform first in
    // it). The first line holds all that a move of the local pose reads and writes while the pose is already stale,
    // which is how most of a crowd's model parts stand all frame (nobody asks for their world matrix): a clip setting
    // a part's turn and the rig copying it reach this one line of the part. A version read of a pose brought up to
    // date reads it alone too. The world matrix fills the next line, and the hierarchy, the listener and the kept
    // world rotation the one after; the inverse, read least, comes last, with the placements' listener after it.
    mutable bool dirty_ = true;
    // The inverse and the world rotation, kept from when they were first asked for since the pose was last brought
    // up to date; a move marks the pose dirty and lets them go. Tweens and agents ask for them every frame.
    mutable bool inverseKept_ = false;
    mutable bool rotationKept_ = false;
    bool heard_ = false;  // a listener is set, so a move reads the line that holds it only when one is
    Vec3 localPosition_{0.0f};
    Quat localRotation_{1.0f, 0.0f, 0.0f, 0.0f};
    Vec3 localScale_{1.0f};
    bool placementHeard_ = false;  // beside the version a marking moves, in room the layout leaves free
    std::uint8_t* localPoseMark_ = nullptr;
    mutable std::uint64_t version_ = 1;

    mutable glm::mat4 localToWorld_{1.0f};

    SceneObject* object_;
    SceneTransform* parent_ = nullptr;
    std::vector<SceneTransform*> children_;  // owned through SceneObject::ownedChildren_
    LocalTurnOrScaleListener* turnOrScaleListener_ = nullptr;
    mutable Quat rotation_{1.0f, 0.0f, 0.0f, 0.0f};

    mutable glm::mat4 worldToLocal_{1.0f};
    // Last, so that the lines before keep their places; read only when one is set (a collider's object).
    PlacementListener* placementListener_ = nullptr;
};

class SceneObject final : public Object {
public:
    ~SceneObject() override;

    // Each scene object takes a slot of one pool of its own (see SlotPool): the parts of a model, made one after
    // another, then lie side by side instead of between their names, lists and behaviours, and each object starts on
    // a cache line, which its transform's layout counts on.
    static void* operator new(std::size_t bytes);
    static void operator delete(void* object, std::size_t bytes) noexcept;

    World& world() const { return *world_; }
    Scene* scene() const { return scene_; }

    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    int layer() const { return layer_; }
    void SetLayer(int layer);
    // Sets the layer of this object and every descendant.
    void SetLayerRecursively(int layer);

    SceneTransform& transform() { return transform_; }
    const SceneTransform& transform() const { return transform_; }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool active);

    bool destroyed() const { return pendingDestroy_; }

    // Behaviours. Adding one to an active object wakes it (and enables it) at once.
    template <class T, class... Args>
    T& AddBehaviour(Args&&... args) {
        auto owned = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *owned;
        Attach(std::move(owned));
        return ref;
    }
    void Attach(std::unique_ptr<Behaviour> behaviour);
    const std::vector<std::unique_ptr<Behaviour>>& behaviours() const { return behaviours_; }

    template <class T>
    T* GetBehaviour() const {
        for (const auto& b : behaviours_)
            if (auto* typed = BehaviourAs<T>(b.get()))
                return typed;
        return nullptr;
    }
    template <class T>
    void GetBehaviours(std::vector<T*>& out) const {
        for (const auto& b : behaviours_)
            if (auto* typed = BehaviourAs<T>(b.get()))
                out.push_back(typed);
    }
    // Depth first, this object first; inactive objects only when asked.
    template <class T>
    T* GetBehaviourInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy_)
            return nullptr;
        if (auto* own = GetBehaviour<T>())
            return own;
        for (const SceneTransform* child : transform_.children_)
            if (auto* found = child->object().template GetBehaviourInChildren<T>(includeInactive))
                return found;
        return nullptr;
    }
    template <class T>
    void GetBehavioursInChildren(std::vector<T*>& out, bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy_)
            return;
        GetBehaviours<T>(out);
        for (const SceneTransform* child : transform_.children_)
            child->object().template GetBehavioursInChildren<T>(out, includeInactive);
    }
    template <class T>
    T* GetBehaviourInParent() const {
        for (const SceneObject* o = this; o != nullptr; o = o->parentObject())
            if (auto* found = o->GetBehaviour<T>())
                return found;
        return nullptr;
    }

    SceneObject* parentObject() const { return transform_.parent_ ? &transform_.parent_->object() : nullptr; }

    // Moves whenever the make-up of the subtree from this object down changes: a child added, removed or moved
    // among its siblings, a behaviour attached or removed. A cache of a subtree's shape compares it.
    std::uint64_t shapeVersion() const { return shapeVersion_; }

private:
    friend class World;
    friend class SceneTransform;
    friend class Scene;
    SceneObject(World& world, Scene* scene, std::string name);
    void RefreshActivity(bool parentActive);
    void MarkDestroyed();
    void SetSceneRecursively(Scene* scene);
    // This object and every one above it.
    void MarkShapeChanged() {
        for (SceneObject* o = this; o != nullptr; o = o->parentObject())
            ++o->shapeVersion_;
    }

    // The transform first, so that its lines fall where its layout says; what the frame reads of the object itself
    // (its activity, layer and behaviours) shares the line after the transform, and the name, read least, goes last.
    SceneTransform transform_;
    World* world_;
    Scene* scene_;
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;
    bool pendingDestroy_ = false;
    std::uint64_t shapeVersion_ = 0;
    std::vector<std::unique_ptr<Behaviour>> behaviours_;
    std::vector<std::unique_ptr<SceneObject>> ownedChildren_;  // same order as transform_.children_
    std::string name_;
};

}  // namespace engine

/*
 * Keeps the scene tree's links and order, and derives world poses lazily from local ones. A setter
 * stores a local value and marks the transform and everything below it stale; a later read
 * rebuilds what it needs, going up through the parents, so even const reads write to the mutable
 * caches. Two rules hold this together: nothing below a stale transform is up to date, and a
 * parent's children_ and ownedChildren_ list the same objects in the same order. World setters
 * convert through the parent and end in the local values, which are the only pose really stored.
 */
#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <stdexcept>

#include "engine/core/rotation.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/world.h"

namespace engine {

// SetParent appends to both lists, so both get the room. A negative count asks for nothing extra;
// with 3 children, a count of 5 makes room for 8.
void SceneTransform::ReserveChildren(int count) {
    const std::size_t room = children_.size() + static_cast<std::size_t>(std::max(count, 0));
    children_.reserve(room);
    object_->ownedChildren_.reserve(room);
}

SceneTransform& SceneTransform::child(int index) const {
    if (index < 0 || index >= childCount())
        throw std::out_of_range("child index out of range");
    return *children_[static_cast<std::size_t>(index)];
}

// A linear search, among the scene's roots when there is no parent. An object with neither parent
// nor scene answers 0.
int SceneTransform::siblingIndex() const {
    if (parent_ == nullptr) {
        Scene* scene = object_->scene();
        if (scene == nullptr)
            return 0;
        for (int i = 0; i < scene->rootCount(); ++i)
            if (&scene->root(i) == object_)
                return i;
        return 0;
    }
    auto& siblings = parent_->children_;
    return static_cast<int>(std::find(siblings.begin(), siblings.end(), this) - siblings.begin());
}

void SceneTransform::SetSiblingIndex(int index) {
    auto move = [index](auto& list, auto matches) {
        auto it = std::find_if(list.begin(), list.end(), matches);
        if (it == list.end())
            return;
        // Moved out before the erase: in an owning list, erasing a pointer that still held the
        // object would destroy it.
        auto value = std::move(*it);
        list.erase(it);
        // Clamped after the removal, so index is the final place: moving A to 2 in A B C D leaves
        // B C D, then gives B C A D. An index of 1 << 30 becomes 3, the end.
        auto target = std::clamp(index, 0, static_cast<int>(list.size()));
        list.insert(list.begin() + target, std::move(value));
    };
    if (parent_ == nullptr) {
        if (Scene* scene = object_->scene())
            move(scene->roots_, [this](const std::unique_ptr<SceneObject>& o) { return o.get() == object_; });
        return;
    }
    // The pointer list and the owning list get the same move, which keeps their orders equal.
    move(parent_->children_, [this](SceneTransform* t) { return t == this; });
    parent_->object_->MarkShapeChanged();
    move(parent_->object_->ownedChildren_,
         [this](const std::unique_ptr<SceneObject>& o) { return o.get() == object_; });
}

bool SceneTransform::IsChildOf(const SceneTransform& ancestor) const {
    for (const SceneTransform* t = this; t != nullptr; t = t->parent_)
        if (t == &ancestor)
            return true;
    return false;
}

// An empty path gives this transform itself, and a trailing slash is ignored.
SceneTransform* SceneTransform::Find(std::string_view path) const {
    const SceneTransform* current = this;
    while (!path.empty()) {
        auto slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        const SceneTransform* next = nullptr;
        // The first child of that name in sibling order is taken, with no going back: if it lacks
        // the next part, the result is nullptr even when a later sibling of the same name has it.
        for (const SceneTransform* c : current->children_)
            if (c->object_->name() == part) {
                next = c;
                break;
            }
        if (next == nullptr)
            return nullptr;
        current = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return const_cast<SceneTransform*>(current);
}

void SceneTransform::SetParent(SceneTransform* parent, bool keepWorldPose) {
    // The same parent again changes nothing, not even the place among the siblings.
    if (parent == parent_)
        return;
    // Refused before anything is touched, so the tree is intact after the throw. IsChildOf counts
    // the transform itself, so parenting to itself is refused too.
    if (parent != nullptr && parent->IsChildOf(*this))
        throw std::invalid_argument("cannot parent an object below itself");
    // Read while parent_ is still the old one, since all three are worked out through it.
    Vec3 worldPosition = position();
    Quat worldRotation = rotation();
    Vec3 worldScale = lossyScale();

    // Take ownership out of the old home.
    std::unique_ptr<SceneObject> owned;
    if (parent_ != nullptr) {
        parent_->object_->MarkShapeChanged();
        auto& list = parent_->object_->ownedChildren_;
        auto it = std::find_if(list.begin(), list.end(), [this](auto& o) { return o.get() == object_; });
        // From here until it is pushed into its new list, this local pointer alone keeps the
        // object alive.
        owned = std::move(*it);
        list.erase(it);
        auto& kids = parent_->children_;
        kids.erase(std::find(kids.begin(), kids.end(), this));
    } else if (Scene* scene = object_->scene()) {
        auto& list = scene->roots_;
        auto it = std::find_if(list.begin(), list.end(), [this](auto& o) { return o.get() == object_; });
        owned = std::move(*it);
        list.erase(it);
    }

    parent_ = parent;
    inverseKept_ = rotationKept_ = false;
    if (parent != nullptr) {
        // Added at the end of both lists, so the object becomes the last sibling.
        parent->children_.push_back(this);
        parent->object_->ownedChildren_.push_back(std::move(owned));
        parent->object_->MarkShapeChanged();
        object_->SetSceneRecursively(parent->object_->scene_);
    } else {
        // An object leaving its parent stays in its own scene; one without a scene joins the
        // active one.
        Scene* scene = object_->scene_ != nullptr ? object_->scene_ : object_->world().activeScene();
        object_->SetSceneRecursively(scene);
        scene->roots_.push_back(std::move(owned));
    }

    if (keepWorldPose) {
        SetPosition(worldPosition);
        SetRotation(worldRotation);
        Vec3 parentScale = parent_ != nullptr ? parent_->lossyScale() : Vec3(1.0f);
        // Undoes the parent's scale per axis, sign included: a world scale of 3 under -2 gives 3 /
        // 2 * -1 = -1.5, and -1.5 * -2 is 3 again. The floor keeps the division finite; an axis
        // where the parent's scale is 0 gets 0, as its sign is 0.
        localScale_ = worldScale / glm::max(glm::abs(parentScale), Vec3(1e-6f)) * glm::sign(parentScale);
        LocalPoseChanged();
        TurnedOrScaled();
    }
    MarkDirty();
    // Last, because it can run behaviours' hooks, which then see the finished links and pose.
    object_->RefreshActivity(parent_ == nullptr || parent_->object_->activeInHierarchy());
}

void SceneTransform::MarkDirty() {
    // Everything below a dirty transform is dirty too, and none of their versions has been read since (reading
    // one brings the pose up to date), so marking it again would tell nobody anything new.
    if (dirty_)
        return;
    dirty_ = true;
    inverseKept_ = rotationKept_ = false;
    ++version_;
    PlacementMarked();
    for (SceneTransform* c : children_)
        c->MarkDirty();
}

// A value equal to the one held changes no pose: nothing below is marked, and no pose version moves.
void SceneTransform::SetLocalPosition(Vec3 position) {
    if (position == localPosition_)
        return;
    localPosition_ = position;
    // Called apart from MarkDirty, which returns early on a stale pose: whoever copies the local
    // pose must hear of each new value, even when nobody has read the world pose in between.
    LocalPoseChanged();
    MarkDirty();
}
void SceneTransform::SetLocalRotation(Quat rotation) {
    SetUnitLocalRotation(glm::normalize(rotation));
}
// Expects a unit turn and does not check it. The listener is told last, so it already reads the
// new pose.
void SceneTransform::SetUnitLocalRotation(Quat rotation) {
    if (rotation == localRotation_)
        return;
    localRotation_ = rotation;
    LocalPoseChanged();
    MarkDirty();
    TurnedOrScaled();
}
void SceneTransform::SetLocalScale(Vec3 scale) {
    if (scale == localScale_)
        return;
    localScale_ = scale;
    LocalPoseChanged();
    MarkDirty();
    TurnedOrScaled();
}
void SceneTransform::SetLocalEulerAngles(Vec3 degrees) {
    SetLocalRotation(QuatFromEulerDegrees(degrees));
}
Vec3 SceneTransform::localEulerAngles() const {
    return EulerDegreesFromQuat(localRotation_);
}

const glm::mat4& SceneTransform::localToWorld() const {
    if (dirty_) {
        const glm::mat4 local = PoseMatrix(localPosition_, localRotation_, localScale_);
        // The recursion stops at the first ancestor that is up to date, since all above that one
        // are too.
        localToWorld_ = parent_ != nullptr ? parent_->localToWorld() * local : local;
        dirty_ = false;
    }
    return localToWorld_;
}

glm::mat4 SceneTransform::worldToLocal() const {
    const glm::mat4& toWorld = localToWorld();
    // MarkDirty drops the kept inverse, so one still kept here belongs to the current matrix.
    if (!inverseKept_) {
        worldToLocal_ = glm::inverse(toWorld);
        inverseKept_ = true;
    }
    return worldToLocal_;
}

std::uint64_t SceneTransform::poseVersion() const {
    localToWorld();  // a version read is of a pose brought up to date, so the next move marks it again
    return version_;
}

Vec3 SceneTransform::position() const {
    if (!dirty_)
        return Vec3(localToWorld_[3]);
    // Moved since the pose was last brought up to date: only the translation column of parent * local is needed,
    // summed in the order the full product sums it, so the answer is the same to the bit. The pose stays dirty,
    // which saves the mover's next write from marking it again; a tween that reads and writes a position every
    // frame never pays for the whole matrix.
    if (parent_ == nullptr)
        return localPosition_;
    const glm::mat4& p = parent_->localToWorld();
    // With a parent at (10, 0, 0) scaled by 2 and unturned, a local (1, 0, 0) gives (2, 0, 0) +
    // (10, 0, 0) = (12, 0, 0).
    return Vec3(p[0] * localPosition_.x + p[1] * localPosition_.y + p[2] * localPosition_.z + p[3] * 1.0f);
}

Quat SceneTransform::rotation() const {
    if (parent_ == nullptr)
        return localRotation_;
    // Brought up to date first, so that the next move here or above marks this transform and drops what it kept.
    localToWorld();
    if (!rotationKept_) {
        // Composed from the turns alone rather than taken out of the matrix, so scale never enters
        // it. Normalizing keeps rounding from building up down a deep chain.
        rotation_ = glm::normalize(parent_->rotation() * localRotation_);
        rotationKept_ = true;
    }
    return rotation_;
}

// A per-axis product up to the root, worked out anew at each call. It leaves out turns, so it
// cannot express the skew of a turned child below an unevenly scaled parent.
Vec3 SceneTransform::lossyScale() const {
    return parent_ != nullptr ? parent_->lossyScale() * localScale_ : localScale_;
}

Vec3 SceneTransform::eulerAngles() const {
    return EulerDegreesFromQuat(rotation());
}

void SceneTransform::SetPosition(Vec3 position) {
    SetLocalPosition(parent_ != nullptr ? Vec3(parent_->worldToLocal() * glm::vec4(position, 1.0f)) : position);
}

void SceneTransform::SetRotation(Quat rotation) {
    // Takes the parent's turn off from the left: about y, a world turn of 120 degrees under a
    // parent at 90 leaves a local 30.
    SetLocalRotation(parent_ != nullptr ? glm::inverse(parent_->rotation()) * rotation : rotation);
}

void SceneTransform::SetEulerAngles(Vec3 degrees) {
    SetRotation(QuatFromEulerDegrees(degrees));
}

void SceneTransform::SetPositionAndRotation(Vec3 position, Quat rotation) {
    Vec3 localPosition = position;
    Quat localRotation = rotation;
    if (parent_ != nullptr) {
        localPosition = Vec3(parent_->worldToLocal() * glm::vec4(position, 1.0f));
        localRotation = glm::inverse(parent_->rotation()) * rotation;
    }
    // Made unit before the comparison, because the held turn is compared exactly.
    localRotation = glm::normalize(localRotation);
    if (localPosition == localPosition_ && localRotation == localRotation_)
        return;
    // Both at once, so the objects below are marked once.
    const bool turned = localRotation != localRotation_;
    localPosition_ = localPosition;
    localRotation_ = localRotation;
    LocalPoseChanged();
    MarkDirty();
    if (turned)
        TurnedOrScaled();
}

Vec3 SceneTransform::forward() const {
    return rotation() * Vec3(0, 0, 1);
}
Vec3 SceneTransform::right() const {
    return rotation() * Vec3(1, 0, 0);
}
Vec3 SceneTransform::up() const {
    return rotation() * Vec3(0, 1, 0);
}

void SceneTransform::LookAt(Vec3 target) {
    Vec3 d = target - position();
    // A target closer than about 1e-6 gives no direction, so the turn stays as it is.
    if (glm::dot(d, d) < 1e-12f)
        return;
    float yaw = std::atan2(d.x, d.z);
    // y is negated because a positive turn about x tips +z downwards: for d = (0, 1, 1) the pitch
    // is -45 degrees and forward rises.
    float pitch = std::atan2(-d.y, std::sqrt(d.x * d.x + d.z * d.z));
    // Pitch is applied first and yaw around it, which leaves no roll.
    SetRotation(glm::angleAxis(yaw, Vec3(0, 1, 0)) * glm::angleAxis(pitch, Vec3(1, 0, 0)));
}

Vec3 SceneTransform::TransformPoint(Vec3 local) const {
    return Vec3(localToWorld() * glm::vec4(local, 1.0f));
}
Vec3 SceneTransform::InverseTransformPoint(Vec3 world) const {
    return Vec3(worldToLocal() * glm::vec4(world, 1.0f));
}
// Turns only: unlike TransformPoint, neither position nor scale takes part, so the length is kept.
Vec3 SceneTransform::TransformDirection(Vec3 local) const {
    return rotation() * local;
}
Vec3 SceneTransform::InverseTransformDirection(Vec3 world) const {
    return glm::inverse(rotation()) * world;
}

}  // namespace engine

/*
 * Runs the life cycle of scenes, their objects and the behaviours on them. Register appends a
 * behaviour to behaviours_, and its index there ties together the parallel running_ flags and the
 * hooked_ and unstarted_ lists that the passes walk. FixedUpdate and Update start waiting
 * behaviours before they run their hook, and LateUpdate relies on that. Destroy only queues;
 * EndFrame works through the queues, then the scene unloads, then a compaction that renumbers the
 * indexes. Hooks are called through Guard, which reports a std::exception instead of letting it
 * end the pass.
 */
#include "engine/scene/world.h"

#include <algorithm>
#include <iterator>
#include <stdexcept>

#include "engine/core/log.h"
#include "engine/scene/coroutine_scheduler.h"

namespace engine {

SceneObject* Scene::FindRoot(std::string_view name) const {
    for (const auto& root : roots_)
        if (root->name() == name)
            return root.get();
    return nullptr;
}

World::World() : coroutines_(std::make_unique<detail::CoroutineScheduler>(*this)) {
    layers_.emplace_back("Default");
}

World::~World() {
    // Coroutines go first, while the behaviours and objects they belong to still exist.
    coroutines_->Clear();
    // Tear down without hooks: the owner is going away, and behaviours must not reach a half-dead world.
    for (Behaviour* b : behaviours_)
        if (b != nullptr)
            b->object_ = nullptr;
    // Emptied before the scenes are destroyed: an Unregister call made from then on finds its
    // index out of range and touches no slot.
    behaviours_.clear();
    scenes_.clear();
}

// When every scene is unloading, the first one is still returned; null means that the world has no
// scene at all.
Scene* World::activeScene() const {
    for (const auto& scene : scenes_)
        if (!scene->unloading())
            return scene.get();
    return scenes_.empty() ? nullptr : scenes_.front().get();
}

void World::SetClock(double scaledTime, double unscaledTime) {
    coroutines_->SetClock(scaledTime, unscaledTime);
}

int World::coroutineCount() const {
    return coroutines_->count();
}

Scene& World::CreateScene(std::string name) {
    scenes_.push_back(std::unique_ptr<Scene>(new Scene(*this, std::move(name))));
    return *scenes_.back();
}

Scene* World::FindScene(std::string_view name) const {
    for (const auto& scene : scenes_)
        if (scene->name() == name && !scene->unloading())
            return scene.get();
    return nullptr;
}

// The counter is -1 for a scene that stays. Set to 1 during frame N, it drops to 0 in that frame's
// EndFrame, and the EndFrame of frame N+1 destroys the scene. Asking again does not restart the
// count.
void World::UnloadScene(Scene& scene) {
    if (!scene.unloading())
        scene.unloadFramesLeft_ = 1;
}

SceneObject& World::CreateObject(std::string name, SceneTransform* parent, Scene* scene) {
    // A parent decides the scene, and a scene passed along with it is ignored, so a child cannot
    // end up in another scene than its parent.
    if (parent != nullptr)
        scene = parent->object().scene();
    if (scene == nullptr)
        scene = activeScene();
    if (scene == nullptr)
        scene = &CreateScene("Untitled");
    auto owned = std::unique_ptr<SceneObject>(new SceneObject(*this, scene, std::move(name)));
    // The reference outlives the moves of `owned` below, since moving a unique_ptr leaves the
    // object where it is on the heap.
    SceneObject& object = *owned;
    if (parent != nullptr) {
        // The link is kept twice: children_ holds plain pointers for walking the hierarchy,
        // ownedChildren_ holds the ownership. DestroyNow has to undo both.
        object.transform_.parent_ = parent;
        parent->children_.push_back(&object.transform_);
        parent->object().ownedChildren_.push_back(std::move(owned));
        parent->object().MarkShapeChanged();
        // Comes last, when the object is already linked and owned, so that whatever it wakes sees
        // a complete hierarchy.
        object.RefreshActivity(parent->object().activeInHierarchy());
    } else {
        scene->roots_.push_back(std::move(owned));
        object.RefreshActivity(true);
    }
    return object;
}

// True for a world without scenes.
bool World::everySceneUpdated() const {
    return std::all_of(scenes_.begin(), scenes_.end(), [](const auto& scene) { return scene->updated_; });
}

// The pending flag keeps an object from being queued twice. The object stays in the hierarchy
// until EndFrame.
void World::Destroy(SceneObject& object) {
    if (object.pendingDestroy_)
        return;
    object.MarkDestroyed();
    destroyQueue_.emplace_back(&object);
}

void World::Destroy(Behaviour& behaviour) {
    if (behaviour.pendingDestroy_)
        return;
    behaviour.pendingDestroy_ = true;
    behaviourDestroyQueue_.emplace_back(&behaviour);
}

// Scopes nest by counting: with two open, closing the inner one leaves the count at 1 and wakes
// nothing, and the outer one wakes the whole world.
World::ActivationScope::ActivationScope(World& world) : world_(world) {
    ++world_.activationSuspended_;
}

World::ActivationScope::~ActivationScope() {
    if (--world_.activationSuspended_ > 0)
        return;
    // Wake everything built meanwhile, in hierarchy order.
    for (std::size_t s = 0; s < world_.scenes_.size(); ++s) {
        // Both loops go by index and read the size afresh each turn, so they hold up if waking
        // something appends a scene or a root.
        Scene& scene = *world_.scenes_[s];
        for (std::size_t i = 0; i < scene.roots_.size(); ++i)
            scene.roots_[i]->RefreshActivity(true);
    }
}

void World::Register(Behaviour& behaviour) {
    // The index is the behaviour's identity in all the pass lists. Since it only grows between
    // compactions, appending it keeps each hook list in attach order.
    const std::size_t index = behaviours_.size();
    behaviour.registryIndex_ = index;
    const unsigned hooks = behaviour.hooks();
    behaviours_.push_back(&behaviour);
    // running_ must have its slot before MarkRunning, which ignores an index beyond the end. For
    // example, hooks of 5 (FixedUpdate and LateUpdate) put the index in lists 0 and 2.
    running_.push_back(0);
    MarkRunning(behaviour);
    // Hook bit n goes to list n.
    for (unsigned list = 0; list < std::size(hooked_); ++list)
        if (hooks & (1u << list))
            hooked_[list].push_back(index);
    if (!behaviour.started_)
        unstarted_.push_back(index);
}

// Expects behaviours_ to hold no nulls, as every entry is dereferenced. Idle behaviours that have
// not started come back into unstarted_ too; the next StartPending drops them again.
void World::ReindexPasses() {
    for (auto& list : hooked_)
        list.clear();
    unstarted_.clear();
    running_.assign(behaviours_.size(), 0);
    for (std::size_t i = 0; i < behaviours_.size(); ++i) {
        Behaviour& b = *behaviours_[i];
        b.registryIndex_ = i;
        MarkRunning(b);
        const unsigned hooks = b.hooks();
        for (unsigned list = 0; list < std::size(hooked_); ++list)
            if (hooks & (1u << list))
                hooked_[list].push_back(i);
        if (!b.started_)
            unstarted_.push_back(i);
    }
}

void World::Unregister(Behaviour& behaviour) {
    if (behaviour.registryIndex_ < behaviours_.size() && behaviours_[behaviour.registryIndex_] == &behaviour) {
        // The slot is nulled, not erased, because erasing would shift the indexes held in hooked_
        // and unstarted_. The cleared running_ byte is what stops RunHook from dereferencing the
        // null.
        behaviours_[behaviour.registryIndex_] = nullptr;
        running_[behaviour.registryIndex_] = 0;
        ++nullBehaviours_;
    }
    // The largest size_t fails every range check, so a second call, or a later MarkRunning, does
    // nothing.
    behaviour.registryIndex_ = static_cast<std::size_t>(-1);
}

int World::behaviourCount() const {
    return static_cast<int>(behaviours_.size() - nullBehaviours_);
}

// The handler, when set, replaces the log entry. The object can be null here, so its name is
// looked up only when there is one.
void World::Report(const std::exception& error, const Behaviour& where, const char* hook) {
    if (errorHandler_) {
        errorHandler_(error, where, hook);
        return;
    }
    Log::Exception(error, std::string(hook) + " of a behaviour on '" +
                              (where.object_ != nullptr ? where.object_->name() : std::string("?")) + "'");
}

// Catches only what derives from std::exception; anything else thrown travels on to the caller.
template <class Fn>
void World::Guard(Behaviour& behaviour, const char* hook, Fn&& fn) {
    try {
        fn();
    } catch (const std::exception& error) {
        Report(error, behaviour, hook);
    }
}

// Awake runs once, even for a disabled behaviour, while OnEnable also needs the behaviour enabled
// and its object active. Each flag is set before its hook, so neither a nested call nor an
// exception makes the hook run a second time.
void World::WakeAndEnable(Behaviour& b) {
    if (b.pendingDestroy_)
        return;
    if (!b.awoken_) {
        b.awoken_ = true;
        Guard(b, "Awake", [&] { b.Awake(); });
    }
    // Tested after Awake, so a behaviour that disables itself there gets no OnEnable.
    if (b.enabled_ && !b.enabledCalled_ && b.object_->activeInHierarchy()) {
        b.enabledCalled_ = true;
        // The start pass keeps only those that can start; one that could not comes back once it can.
        if (!b.started_ && b.registryIndex_ < behaviours_.size())
            unstarted_.push_back(b.registryIndex_);
        Guard(b, "OnEnable", [&] { b.OnEnable(); });
    }
}

// enabledCalled_ pairs the hooks: OnDisable runs only after an OnEnable that has not been answered
// yet. The coroutines are already stopped when OnDisable runs.
void World::DisableIfEnabled(Behaviour& b) {
    if (!b.enabledCalled_)
        return;
    b.enabledCalled_ = false;
    coroutines_->StopAll(b);
    Guard(b, "OnDisable", [&] { b.OnDisable(); });
}

// The result depends on started_, so call this after changing that flag. A behaviour that is not
// registered is ignored.
void World::MarkRunning(const Behaviour& b) {
    if (b.registryIndex_ < running_.size() && behaviours_[b.registryIndex_] == &b)
        running_[b.registryIndex_] = b.started_ && b.isActiveAndEnabled() ? 1 : 0;
}

namespace {
bool Runs(const Behaviour* b) {
    return b != nullptr && b->isActiveAndEnabled();
}
}  // namespace

// The list may name one behaviour twice, once from Register and once from WakeAndEnable. A list
// such as 3, 3 counts as sorted and keeps both, but the second is skipped because started_ is set
// by then.
void World::StartPending() {
    // In attach order, each once: one enabled again since it was attached came back at the end.
    if (!std::is_sorted(unstarted_.begin(), unstarted_.end())) {
        std::sort(unstarted_.begin(), unstarted_.end());
        unstarted_.erase(std::unique(unstarted_.begin(), unstarted_.end()), unstarted_.end());
    }
    // Only those attached before the pass began are started in it; a Start may attach more.
    const std::size_t count = unstarted_.size();
    for (std::size_t i = 0; i < count; ++i) {
        Behaviour* b = behaviours_[unstarted_[i]];
        if (!Runs(b) || b->pendingDestroy_ || b->started_)
            continue;
        // Set ahead of MarkRunning, which reads it, and of Start, so a Start that throws is not
        // tried again and the per-frame hooks run all the same.
        b->started_ = true;
        MarkRunning(*b);
        Guard(*b, "Start", [&] { b->Start(); });
    }
    // Those that cannot start now (on an inactive object, or disabled) are let go until they are enabled, so a
    // frame does not look at every idle behaviour of the world.
    std::size_t kept = 0;
    // Covers the whole list, including entries appended by the Start calls above; those that can
    // run are kept for the next start pass.
    for (std::size_t i = 0; i < unstarted_.size(); ++i) {
        const Behaviour* b = behaviours_[unstarted_[i]];
        if (Runs(b) && !b->started_)
            unstarted_[kept++] = unstarted_[i];
    }
    unstarted_.resize(kept);
}

template <class Fn>
void World::RunHook(unsigned hook, const char* name, Fn&& fn) {
    static_assert(Behaviour::kFixedUpdate == 1 && Behaviour::kUpdate == 2 && Behaviour::kLateUpdate == 4);
    const std::vector<std::size_t>& list = hooked_[hook == Behaviour::kFixedUpdate ? 0
                                                   : hook == Behaviour::kUpdate    ? 1
                                                                                   : 2];
    // Fixed up front, so behaviours attached by a hook wait for a later pass. Access by index
    // stays valid when the list grows and reallocates.
    const std::size_t count = list.size();
    for (std::size_t i = 0; i < count; ++i) {
        const std::size_t at = list[i];
        // Read at the moment of the visit: a behaviour switched off or unregistered earlier in
        // this same pass is skipped.
        if (running_[at] != 0) {
            Behaviour& b = *behaviours_[at];
            Guard(b, name, [&] { fn(b); });
        }
    }
}

void World::FixedUpdate() {
    StartPending();
    RunHook(Behaviour::kFixedUpdate, "FixedUpdate", [](Behaviour& b) { b.FixedUpdate(); });
}

void World::Update() {
    // Every scene here now starts and updates what it holds in this pass; one loaded during it waits for the next.
    for (const auto& scene : scenes_)
        scene->updated_ = true;
    StartPending();
    RunHook(Behaviour::kUpdate, "Update", [](Behaviour& b) { b.Update(); });
    // Coroutines resume after every Update hook has run, so they see the results of this frame's
    // updates.
    coroutines_->Tick();
}

// There is no start pass here. A behaviour attached unstarted during Update has running_ at 0 and
// is passed over until a later frame starts it.
void World::LateUpdate() {
    RunHook(Behaviour::kLateUpdate, "LateUpdate", [](Behaviour& b) { b.LateUpdate(); });
}

void World::DestroyNow(SceneObject& object) {
    // Hooks first, over the whole subtree, while every object in it still exists.
    struct Walk {
        World& world;
        void operator()(SceneObject& o) {
            // A parent's hooks run before those of its children. Clearing awoken_ first limits
            // OnDestroy to one call, and a behaviour that never awoke gets none.
            for (std::size_t i = 0; i < o.behaviours_.size(); ++i) {
                Behaviour& b = *o.behaviours_[i];
                world.DisableIfEnabled(b);
                if (b.awoken_) {
                    b.awoken_ = false;
                    world.Guard(b, "OnDestroy", [&] { b.OnDestroy(); });
                }
            }
            for (std::size_t i = 0; i < o.ownedChildren_.size(); ++i)
                (*this)(*o.ownedChildren_[i]);
        }
    };
    Walk{*this}(object);
    object.activeInHierarchy_ = false;
    for (const auto& b : object.behaviours_)
        MarkRunning(*b);

    // The plain pointer in children_ goes before the owning one: erasing the unique_ptr deletes
    // the object along with its transform, so `object` must not be used after that.
    if (SceneTransform* parent = object.transform_.parent_) {
        parent->object_->MarkShapeChanged();
        auto& kids = parent->children_;
        kids.erase(std::remove(kids.begin(), kids.end(), &object.transform_), kids.end());
        auto& owned = parent->object_->ownedChildren_;
        owned.erase(std::remove_if(owned.begin(), owned.end(), [&](auto& o) { return o.get() == &object; }),
                    owned.end());
    } else if (Scene* scene = object.scene_) {
        auto& roots = scene->roots_;
        roots.erase(std::remove_if(roots.begin(), roots.end(), [&](auto& o) { return o.get() == &object; }),
                    roots.end());
    }
}

// Only a scene that stays moves the index on; erasing one brings the next scene to the same
// position.
void World::FinishUnloads() {
    for (std::size_t s = 0; s < scenes_.size();) {
        Scene& scene = *scenes_[s];
        if (scene.unloadFramesLeft_ > 0) {
            --scene.unloadFramesLeft_;
            ++s;
            continue;
        }
        if (scene.unloadFramesLeft_ < 0) {
            ++s;
            continue;
        }
        // Ends because DestroyNow takes the root out of roots_. The list is looked at again each
        // time, so a root added by an OnDestroy hook goes as well.
        while (!scene.roots_.empty()) {
            SceneObject& root = *scene.roots_.back();
            root.MarkDestroyed();
            DestroyNow(root);
        }
        scenes_.erase(scenes_.begin() + static_cast<std::ptrdiff_t>(s));
    }
}

void World::EndFrame() {
    // Hooks run here may queue more destruction, so this repeats until both queues are empty and
    // nothing is left over for the next frame.
    while (!behaviourDestroyQueue_.empty() || !destroyQueue_.empty()) {
        // The batch is moved out first, because a Destroy called from a hook appends to the member
        // queue and would disturb a loop over it.
        auto behaviours = std::move(behaviourDestroyQueue_);
        behaviourDestroyQueue_.clear();
        for (auto& ref : behaviours) {
            Behaviour* b = ref.get();
            // The target may already be gone, for instance when its object was destroyed earlier.
            if (b == nullptr)
                continue;
            DisableIfEnabled(*b);
            if (b->awoken_) {
                b->awoken_ = false;
                Guard(*b, "OnDestroy", [&] { b->OnDestroy(); });
            }
            // Erasing it deletes the behaviour, so its object is taken first.
            SceneObject* object = b->object_;
            auto& list = object->behaviours_;
            list.erase(std::remove_if(list.begin(), list.end(), [&](auto& owned) { return owned.get() == b; }),
                       list.end());
            object->MarkShapeChanged();
        }
        auto objects = std::move(destroyQueue_);
        destroyQueue_.clear();
        for (auto& ref : objects)
            if (SceneObject* object = ref.get())
                DestroyNow(*object);
    }
    FinishUnloads();
    coroutines_->EndFrame();

    // Done here because no pass is walking the indexes. Both limits must be passed: 101 nulls in
    // 200 slots compact, 100 in 200 do not, and 64 or fewer never do.
    if (nullBehaviours_ > 64 && nullBehaviours_ * 2 > behaviours_.size()) {
        behaviours_.erase(std::remove(behaviours_.begin(), behaviours_.end(), nullptr), behaviours_.end());
        nullBehaviours_ = 0;
        ReindexPasses();
    }
}

SceneObject* World::FindObject(std::string_view nameOrPath) const {
    // "Canvas/Panel" splits into the root name "Canvas" and the path "Panel" given to Find. If
    // several active roots share the name, each is tried until one has an active object at that
    // path.
    auto slash = nameOrPath.find('/');
    if (slash != std::string_view::npos) {
        std::string_view rootName = nameOrPath.substr(0, slash);
        for (const auto& scene : scenes_)
            for (const auto& root : scene->roots_)
                if (root->activeInHierarchy() && root->name() == rootName)
                    if (SceneTransform* t = root->transform().Find(nameOrPath.substr(slash + 1)))
                        if (t->object().activeInHierarchy())
                            return &t->object();
        return nullptr;
    }
    for (const auto& scene : scenes_)
        for (const auto& root : scene->roots_) {
            // An inactive root rules out everything below it, so its subtree is not searched.
            if (!root->activeInHierarchy())
                continue;
            if (root->name() == nameOrPath)
                return root.get();
            if (SceneObject* found = FindDescendantByName(*root, nameOrPath))
                if (found->activeInHierarchy())
                    return found;
        }
    return nullptr;
}

int World::LayerIndex(std::string_view name) const {
    for (std::size_t i = 0; i < layers_.size(); ++i)
        if (layers_[i] == name)
            return static_cast<int>(i);
    return -1;
}

int World::AddLayer(std::string name) {
    // Looked up before the limit is checked, so a known name still gets its index when all 32 are
    // taken. "Default" holds index 0 from the constructor on.
    int known = LayerIndex(name);
    if (known >= 0)
        return known;
    if (layers_.size() >= 32)
        throw std::length_error("more than 32 layers");
    layers_.push_back(std::move(name));
    return static_cast<int>(layers_.size() - 1);
}

const std::string& World::LayerName(int index) const {
    // A negative index turns into a huge one in the cast, so at() throws std::out_of_range for it
    // as for one past the end.
    return layers_.at(static_cast<std::size_t>(index));
}

void World::ThrowMissingService(const char* type) {
    throw std::logic_error(std::string("engine service not registered: ") + type);
}

SceneObject* FindChildByName(const SceneObject& parent, std::string_view name) {
    const SceneTransform& t = parent.transform();
    for (int i = 0; i < t.childCount(); ++i)
        if (t.child(i).object().name() == name)
            return &t.child(i).object();
    return nullptr;
}

// Each child is tested before its own children, and its whole subtree before the next sibling. The
// parent itself is not tested, and inactive objects count.
SceneObject* FindDescendantByName(const SceneObject& parent, std::string_view name) {
    const SceneTransform& t = parent.transform();
    for (int i = 0; i < t.childCount(); ++i) {
        SceneObject& child = t.child(i).object();
        if (child.name() == name)
            return &child;
        if (SceneObject* found = FindDescendantByName(child, name))
            return found;
    }
    return nullptr;
}

}  // namespace engine

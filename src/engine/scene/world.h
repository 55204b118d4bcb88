#pragma once
// The world: every loaded scene, every scene object and behaviour, and the frame's life-cycle passes.
//
// Promises:
// - Passes visit behaviours in the order they were attached; a behaviour attached during a pass first runs in the
//   next frame (after its Start).
// - An exception that leaves a behaviour's hook goes to the error handler, and the pass goes on.
// - Destruction is deferred to EndFrame; a scene being unloaded lives through one more whole frame.
// - Objects built inside an ActivationScope are woken only when the scope closes, so a whole loaded tree exists
//   before the first Awake.
// - Coroutines resume in their own pass at the end of Update, on the clock given by SetClock.
// - Engine services (clock, tweens, input...) are registered by the owner and reached by type; the world owns
//   none of them.

#include <cstddef>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/scene/behaviour.h"
#include "engine/scene/scene_object.h"

namespace engine {

class Scene final {
public:
    const std::string& name() const { return name_; }
    World& world() const { return *world_; }
    bool unloading() const { return unloadFramesLeft_ >= 0; }
    // Whether an update pass has run since the scene was loaded. Until then its behaviours have not started, so
    // nothing in it has put on its first looks (a screen that hides itself when bound still shows).
    bool updated() const { return updated_; }

    int rootCount() const { return static_cast<int>(roots_.size()); }
    SceneObject& root(int index) const { return *roots_.at(static_cast<std::size_t>(index)); }
    // The first root with this name, active or not.
    SceneObject* FindRoot(std::string_view name) const;
    // Hierarchy order, within this scene only.
    template <class T>
    T* FindBehaviour(bool includeInactive = false) const {
        for (const auto& root : roots_)
            if (T* found = root->GetBehaviourInChildren<T>(includeInactive))
                return found;
        return nullptr;
    }
    template <class T>
    void FindBehaviours(std::vector<T*>& out, bool includeInactive = false) const {
        for (const auto& root : roots_)
            root->GetBehavioursInChildren<T>(out, includeInactive);
    }

private:
    friend class World;
    friend class SceneObject;
    friend class SceneTransform;
    Scene(World& world, std::string name) : world_(&world), name_(std::move(name)) {}

    World* world_;
    std::string name_;
    std::vector<std::unique_ptr<SceneObject>> roots_;
    int unloadFramesLeft_ = -1;
    bool updated_ = false;
};

namespace detail {
class CoroutineScheduler;
}

class World final {
public:
    using ErrorHandler = std::function<void(const std::exception& error, const Behaviour& where, const char* hook)>;

    World();
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    // Scenes.
    Scene& CreateScene(std::string name);
    Scene* FindScene(std::string_view name) const;
    int sceneCount() const { return static_cast<int>(scenes_.size()); }
    Scene& scene(int index) const { return *scenes_.at(static_cast<std::size_t>(index)); }
    // The scene that new root objects go to when none is named: the first one loaded that is not being unloaded.
    Scene* activeScene() const;
    // The scene's objects get one more whole frame, then are destroyed with it.
    void UnloadScene(Scene& scene);
    // Whether every scene has had an update pass: a frame in which one was loaded after the pass shows it
    // before any of it ran, and is not one to draw.
    bool everySceneUpdated() const;

    // Objects. With no parent the object becomes a root of `scene` (or of the active scene).
    SceneObject& CreateObject(std::string name, SceneTransform* parent = nullptr, Scene* scene = nullptr);
    void Destroy(SceneObject& object);
    void Destroy(Behaviour& behaviour);

    // Defers waking while a tree is being built.
    class ActivationScope {
    public:
        explicit ActivationScope(World& world);
        ~ActivationScope();
        ActivationScope(const ActivationScope&) = delete;
        ActivationScope& operator=(const ActivationScope&) = delete;

    private:
        World& world_;
    };
    bool activationSuspended() const { return activationSuspended_ > 0; }

    // The game clock (scaled) and the real clock (unscaled), in seconds, that coroutine waits are measured on. The
    // owner sets them at the start of each frame from its frame clock.
    void SetClock(double scaledTime, double unscaledTime);
    int coroutineCount() const;

    // The frame's passes, in this order. Update ends with the coroutine pass.
    void FixedUpdate();
    void Update();
    void LateUpdate();
    void EndFrame();

    // Finding. Hierarchy order, scene by scene.
    template <class T>
    T* FindBehaviour(bool includeInactive = false) const {
        for (const auto& scene : scenes_)
            for (const auto& root : scene->roots_)
                if (T* found = root->GetBehaviourInChildren<T>(includeInactive))
                    return found;
        return nullptr;
    }
    template <class T>
    void FindBehaviours(std::vector<T*>& out, bool includeInactive = false) const {
        for (const auto& scene : scenes_)
            for (const auto& root : scene->roots_)
                root->GetBehavioursInChildren<T>(out, includeInactive);
    }
    // An active object anywhere by name, or by a slash path from a root ("Canvas/Panel").
    SceneObject* FindObject(std::string_view nameOrPath) const;

    // Services registered by the owner.
    template <class T>
    void SetService(T* service) {
        services_[std::type_index(typeid(T))] = service;
    }
    template <class T>
    T* TryService() const {
        auto it = services_.find(std::type_index(typeid(T)));
        return it == services_.end() ? nullptr : static_cast<T*>(it->second);
    }
    template <class T>
    T& service() const {
        T* found = TryService<T>();
        if (found == nullptr)
            ThrowMissingService(typeid(T).name());
        return *found;
    }

    // Layers by name; 32 at most, index = bit in a LayerMask.
    int LayerIndex(std::string_view name) const;  // -1 when unknown
    int AddLayer(std::string name);               // returns the existing index if known
    const std::string& LayerName(int index) const;

    void SetErrorHandler(ErrorHandler handler) { errorHandler_ = std::move(handler); }

    // Bookkeeping for leak checks.
    int objectCount() const { return objectCount_; }
    int behaviourCount() const;

private:
    friend class SceneObject;
    friend class Behaviour;
    friend class SceneTransform;
    friend class detail::CoroutineScheduler;

    void Register(Behaviour& behaviour);
    void Unregister(Behaviour& behaviour);
    void Report(const std::exception& error, const Behaviour& where, const char* hook);
    template <class Fn>
    void Guard(Behaviour& behaviour, const char* hook, Fn&& fn);
    void WakeAndEnable(Behaviour& behaviour);
    void DisableIfEnabled(Behaviour& behaviour);
    // Notes again whether the behaviour's per-frame hooks run now; called wherever what that depends on changes.
    void MarkRunning(const Behaviour& behaviour);
    void DestroyNow(SceneObject& object);
    void FinishUnloads();
    [[noreturn]] static void ThrowMissingService(const char* type);

    std::unique_ptr<detail::CoroutineScheduler> coroutines_;
    std::vector<std::unique_ptr<Scene>> scenes_;
    // Starts the behaviours that are ready to run and not yet started, in attach order.
    void StartPending();
    // Runs one per-frame hook over the behaviours that have it, in attach order.
    template <class Fn>
    void RunHook(unsigned hook, const char* name, Fn&& fn);
    // Builds the hook and start lists again from the attach order, after it was compacted.
    void ReindexPasses();

    std::vector<Behaviour*> behaviours_;  // attach order; null where one went
    std::size_t nullBehaviours_ = 0;
    // Positions in behaviours_ of those with each per-frame hook, and of those not yet started: a frame's passes
    // visit only these rather than every behaviour of the world.
    std::vector<std::size_t> hooked_[3];
    // Beside behaviours_, 1 where that behaviour is started, enabled and on an object active in the hierarchy: a
    // pass reads this packed byte instead of the behaviour and its object, which for the many switched-off ones
    // (hidden marks and bars) would be memory fetched for nothing.
    std::vector<std::uint8_t> running_;
    std::vector<std::size_t> unstarted_;
    std::vector<Ref<SceneObject>> destroyQueue_;
    std::vector<Ref<Behaviour>> behaviourDestroyQueue_;
    std::unordered_map<std::type_index, void*> services_;
    std::vector<std::string> layers_;
    ErrorHandler errorHandler_;
    int activationSuspended_ = 0;
    int objectCount_ = 0;
};

// The lookups that game code reaches for most often, free of the world.
SceneObject* FindChildByName(const SceneObject& parent, std::string_view name);       // direct children
SceneObject* FindDescendantByName(const SceneObject& parent, std::string_view name);  // depth first

}  // namespace engine

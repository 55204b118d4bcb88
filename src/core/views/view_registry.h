#pragma once
// What the view layer keeps for a whole run: which view each Game, Ui and Meta entity is linked to, the screen that
// is open, the instance heap's containers and the interface camera.
//
// Promises:
// - The application owns one registry a run (there is no process-wide state), registered on the world as a service
//   for as long as the registry lives; the world must outlive it. A test can boot, quit and boot again.
// - An entity is linked to one view and a view to one entity at a time; linking either twice raises ViewLinkError.
// - When a linked entity is destroyed its view hears OnDestroyEntity once, after the entity's components are gone.
//   A view that died first is skipped.
// - Nothing here depends on addresses: links are kept by entity index.

#include <cstdint>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "ecs/contexts.h"
#include "engine/core/object.h"

namespace engine {
class Camera;
class SceneTransform;
class World;
}  // namespace engine

class MonoBehAdv;
class UIScreen;

class ViewLinkError : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

enum class ViewContext { Game, Ui, Meta };

class ViewRegistry {
public:
    ViewRegistry(Contexts& contexts, engine::World& world);
    ~ViewRegistry();
    ViewRegistry(const ViewRegistry&) = delete;
    ViewRegistry& operator=(const ViewRegistry&) = delete;

    Contexts& contexts() const { return contexts_; }
    engine::World& world() const { return world_; }

    void Link(MonoBehAdv& view, ViewContext context, engine::ecs::EntityId entity);
    void Unlink(MonoBehAdv& view, ViewContext context, engine::ecs::EntityId entity);
    // Room for links of entity indices below what the context has reserved, so that a link made later for an
    // entity within the reserve (a shot's, mid-battle) takes no memory.
    void ReserveLinks(ViewContext context);
    // The live view linked to the entity, or nullptr.
    MonoBehAdv* LinkedView(ViewContext context, engine::ecs::EntityId entity) const;

    // The screen opened last; empty before the first opens or once it has been destroyed.
    engine::Ref<UIScreen> currentOpenScreen;
    // The instance heap's own transform, found on first use, and its containers by name.
    engine::Ref<engine::SceneTransform> heapParent;
    std::map<std::string, engine::Ref<engine::SceneTransform>, std::less<>> heapContainers;
    // The camera that draws the canvases, published by the interface camera's view.
    engine::Ref<engine::Camera> uiCamera;

private:
    struct Entry {
        std::uint32_t generation = 0;
        engine::Ref<MonoBehAdv> view;
    };
    // Hears the destructions of one context's entities.
    class Watch final : public engine::ecs::DestroyObserver {
    public:
        Watch(ViewRegistry& owner, ViewContext context, engine::ecs::Context& entities);
        ~Watch();
        void OnEntityDestroyed(engine::ecs::EntityId entity) override;
        // Room in `links` for `index`, and for every entity the context has reserved room for.
        void Reach(std::uint32_t index);
        std::vector<Entry> links;  // by entity index

    private:
        ViewRegistry& owner_;
        ViewContext context_;
        engine::ecs::Context& entities_;
    };

    Watch& WatchOf(ViewContext context) const;
    void EntityLost(ViewContext context, engine::ecs::EntityId entity);

    Contexts& contexts_;
    engine::World& world_;
    std::unique_ptr<Watch> game_, ui_, meta_;
};

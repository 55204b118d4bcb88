/*
 * Finds the scene's heap object and hands out named containers below it, remembering both in the
 * world's ViewRegistry service so that later calls skip the search. ParentInside relies on Parent
 * whenever it has to make a container.
 */
#include "core/views/instance_heap.h"

#include <stdexcept>
#include <string>

#include "core/views/view_registry.h"
#include "engine/scene/world.h"

engine::SceneTransform& InstanceHeap::Parent(engine::World& world) {
    ViewRegistry& views = world.service<ViewRegistry>();
    // A reference can still resolve while its object is already marked destroyed, so both are
    // checked before the cached transform is reused.
    if (engine::SceneTransform* cached = views.heapParent.get(); cached != nullptr && !cached->object().destroyed())
        return *cached;
    InstanceHeap* heap = world.FindBehaviour<InstanceHeap>(true);
    if (heap == nullptr)
        throw std::runtime_error("no InstanceHeap in the loaded scenes");
    views.heapParent = engine::Ref<engine::SceneTransform>(&heap->transform());
    return heap->transform();
}

engine::SceneTransform& InstanceHeap::ParentInside(engine::World& world, std::string_view name) {
    ViewRegistry& views = world.service<ViewRegistry>();
    auto found = views.heapContainers.find(name);
    // A container that was destroyed with its contents is made again rather than handed out dead.
    if (found != views.heapContainers.end() && found->second)
        return *found->second;
    engine::SceneObject& container = world.CreateObject(std::string(name));
    container.transform().SetParent(&Parent(world), true);
    // Assigning matters when the name is already present with a dead reference: a plain insert
    // would keep the old entry, and each call would make another container.
    views.heapContainers.insert_or_assign(std::string(name),
                                          engine::Ref<engine::SceneTransform>(&container.transform()));
    return container.transform();
}

/*
 * Maps entities to views with one table per context, indexed by entity index and checked by
 * generation. Each Watch observes its context and passes destructions to EntityLost, which clears
 * the entry and then tells the view. Views reach the registry through the world service that the
 * constructor sets.
 */
#include "core/views/view_registry.h"

#include <algorithm>

#include "engine/ecs/entity_id.h"

#include "core/views/mono_beh_adv.h"
#include "engine/scene/world.h"

ViewRegistry::Watch::Watch(ViewRegistry& owner, ViewContext context, engine::ecs::Context& entities)
    : owner_(owner), context_(context), entities_(entities) {
    entities_.AddDestroyObserver(this);
}

ViewRegistry::Watch::~Watch() {
    entities_.RemoveDestroyObserver(this);
}

void ViewRegistry::Watch::OnEntityDestroyed(engine::ecs::EntityId entity) {
    owner_.EntityLost(context_, entity);
}

// Grows the table when the index does not fit or the context has reserved more than it holds; the
// max with the current size keeps it from shrinking. Growth can move entries, so references into
// links must be taken afterwards.
void ViewRegistry::Watch::Reach(std::uint32_t index) {
    if (links.size() <= index || links.size() < entities_.reservedEntities())
        links.resize(std::max(engine::ecs::IndexRoom(index, entities_.reservedEntities()), links.size()));
}

void ViewRegistry::ReserveLinks(ViewContext context) {
    WatchOf(context).Reach(0);
}

ViewRegistry::ViewRegistry(Contexts& contexts, engine::World& world) : contexts_(contexts), world_(world) {
    game_ = std::make_unique<Watch>(*this, ViewContext::Game, contexts.game);
    ui_ = std::make_unique<Watch>(*this, ViewContext::Ui, contexts.ui);
    meta_ = std::make_unique<Watch>(*this, ViewContext::Meta, contexts.meta);
    world_.SetService<ViewRegistry>(this);
}

// Withdraws the service only if it is still this registry, so a later one stays registered. The
// watches are destroyed after this body and then leave their contexts, which must therefore still
// exist.
ViewRegistry::~ViewRegistry() {
    if (world_.TryService<ViewRegistry>() == this)
        world_.SetService<ViewRegistry>(nullptr);
}

ViewRegistry::Watch& ViewRegistry::WatchOf(ViewContext context) const {
    switch (context) {
        case ViewContext::Game:
            return *game_;
        case ViewContext::Ui:
            return *ui_;
        case ViewContext::Meta:
            break;
    }
    return *meta_;
}

void ViewRegistry::Link(MonoBehAdv& view, ViewContext context, engine::ecs::EntityId entity) {
    if (entity.null())
        throw ViewLinkError("cannot link a view to a null entity");
    Watch& watch = WatchOf(context);
    watch.Reach(entity.index);
    std::vector<Entry>& links = watch.links;
    Entry& link = links[entity.index];
    // Only a live view of the same generation blocks the link. An entry left at index 5 by
    // generation 2 is overwritten when generation 3 links there.
    if (link.generation == entity.generation && link.view)
        throw ViewLinkError("the entity is already linked to the scene object \"" + link.view->object().name() + "\"");
    link.generation = entity.generation;
    link.view = engine::Ref<MonoBehAdv>(&view);
}

void ViewRegistry::Unlink(MonoBehAdv& view, ViewContext context, engine::ecs::EntityId entity) {
    std::vector<Entry>& links = WatchOf(context).links;
    // Erases only the caller's own link, so a late call cannot remove one made since for a reused
    // index.
    if (entity.index < links.size() && links[entity.index].generation == entity.generation &&
        links[entity.index].view.get() == &view)
        links[entity.index] = Entry{};
}

MonoBehAdv* ViewRegistry::LinkedView(ViewContext context, engine::ecs::EntityId entity) const {
    const std::vector<Entry>& links = WatchOf(context).links;
    if (entity.index >= links.size() || links[entity.index].generation != entity.generation)
        return nullptr;
    return links[entity.index].view.get();
}

void ViewRegistry::EntityLost(ViewContext context, engine::ecs::EntityId entity) {
    std::vector<Entry>& links = WatchOf(context).links;
    if (entity.index >= links.size() || links[entity.index].generation != entity.generation)
        return;
    // The reference is copied out and the entry emptied before the view is told, because its
    // handler may link or unlink views and so change or move this table.
    engine::Ref<MonoBehAdv> view = links[entity.index].view;
    links[entity.index] = Entry{};
    if (MonoBehAdv* live = view.get())
        live->EntityDestroyed(entity);
}

#include "core/views/view_registry.h"

#include "core/views/mono_beh_adv.h"
#include "engine/scene/world.h"

ViewRegistry::Watch::Watch(ViewRegistry& owner, ViewContext context, engine::ecs::Group& group)
    : owner_(owner), context_(context), group_(group) {
    group_.AddObserver(this, false, true);
}

ViewRegistry::Watch::~Watch() {
    group_.RemoveObserver(this);
}

void ViewRegistry::Watch::OnGroupEvent(engine::ecs::Group&, engine::ecs::EntityId entity, engine::ecs::GroupEvent) {
    owner_.EntityLost(context_, entity);
}

ViewRegistry::ViewRegistry(Contexts& contexts, engine::World& world) : contexts_(contexts), world_(world) {
    game_ = std::make_unique<Watch>(*this, ViewContext::Game, contexts.game.GetGroup(GameMatcher::HashCode));
    ui_ = std::make_unique<Watch>(*this, ViewContext::Ui, contexts.ui.GetGroup(UiMatcher::HashCode));
    meta_ = std::make_unique<Watch>(*this, ViewContext::Meta, contexts.meta.GetGroup(MetaMatcher::HashCode));
    world_.SetService<ViewRegistry>(this);
}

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
    std::vector<Entry>& links = WatchOf(context).links;
    if (links.size() <= entity.index)
        links.resize(entity.index + 1);
    Entry& link = links[entity.index];
    if (link.generation == entity.generation && link.view)
        throw ViewLinkError("the entity is already linked to the scene object \"" + link.view->object().name() + "\"");
    link.generation = entity.generation;
    link.view = engine::Ref<MonoBehAdv>(&view);
}

void ViewRegistry::Unlink(MonoBehAdv& view, ViewContext context, engine::ecs::EntityId entity) {
    std::vector<Entry>& links = WatchOf(context).links;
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
    // A replace tells "removed" while the component stays; only a real removal ends the link.
    const bool stillHeld = context == ViewContext::Game ? contexts_.game.Has(entity, GameComponentsLookup::HashCode)
                           : context == ViewContext::Ui ? contexts_.ui.Has(entity, UiComponentsLookup::HashCode)
                                                        : contexts_.meta.Has(entity, MetaComponentsLookup::HashCode);
    if (stillHeld)
        return;
    std::vector<Entry>& links = WatchOf(context).links;
    if (entity.index >= links.size() || links[entity.index].generation != entity.generation)
        return;
    engine::Ref<MonoBehAdv> view = links[entity.index].view;
    links[entity.index] = Entry{};
    if (MonoBehAdv* live = view.get())
        live->EntityDestroyed(entity);
}

/*
 * Ties the contexts together: construction registers a HashCode index on game, ui and meta, and
 * the lookups below query those indices under the same name. The remaining functions work across
 * contexts, to empty them or to add their event and cleanup tables to a system list.
 */
#include "ecs/contexts.h"

namespace {

// The index passes an untyped record, so this cast is right only for indices registered on the
// HashCode component.
std::int64_t HashCodeKey(const void* record) {
    return static_cast<const ecs::HashCode*>(record)->value;
}

}  // namespace

Contexts::Contexts() {
    InitializeEntityIndices();
}

void Contexts::InitializeEntityIndices() {
    game.AddPrimaryIndex(HashCode, GameComponentsLookup::HashCode, HashCodeKey);
    ui.AddPrimaryIndex(HashCode, UiComponentsLookup::HashCode, HashCodeKey);
    meta.AddPrimaryIndex(HashCode, MetaComponentsLookup::HashCode, HashCodeKey);
}

// The pointers refer to this object's own members, so they must not outlive it.
std::array<engine::ecs::Context*, 9> Contexts::allContexts() {
    return {&adv, &analytic, &audio, &game, &input, &level, &meta, &state, &ui};
}

void Contexts::Reset() {
    for (engine::ecs::Context* context : allContexts())
        context->DestroyAllEntities();
}

GameEntity GetEntityWithHashCode(GameContext& context, int value) {
    return context.Wrap(context.FindInIndex(Contexts::HashCode, value));
}

UiEntity GetEntityWithHashCode(UiContext& context, int value) {
    return context.Wrap(context.FindInIndex(Contexts::HashCode, value));
}

MetaEntity GetEntityWithHashCode(MetaContext& context, int value) {
    return context.Wrap(context.FindInIndex(Contexts::HashCode, value));
}

void AddContextTables(engine::ecs::Systems& list, Contexts& contexts) {
    list.Add<AdvEventSystems>(contexts.adv);
    list.Add<AdvCleanupSystems>(contexts.adv);
    list.Add<AnalyticEventSystems>(contexts.analytic);
    list.Add<AnalyticCleanupSystems>(contexts.analytic);
    list.Add<GameEventSystems>(contexts.game);
    list.Add<GameCleanupSystems>(contexts.game);
    // Input is the exception here: its cleanup table goes in before its event table, while the
    // other contexts add events first. Don't reorder it to match.
    list.Add<InputCleanupSystems>(contexts.input);
    list.Add<InputEventSystems>(contexts.input);
    list.Add<StateEventSystems>(contexts.state);
    list.Add<StateCleanupSystems>(contexts.state);
    list.Add<UiEventSystems>(contexts.ui);
    list.Add<UiCleanupSystems>(contexts.ui);
}

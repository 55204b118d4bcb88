#include "ecs/contexts.h"

namespace {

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

ContextEventSystems::ContextEventSystems(Contexts& contexts) {
    Add<AdvEventSystems>(contexts.adv);
    Add<AnalyticEventSystems>(contexts.analytic);
    Add<GameEventSystems>(contexts.game);
    Add<InputEventSystems>(contexts.input);
    Add<MetaEventSystems>(contexts.meta);
    Add<StateEventSystems>(contexts.state);
    Add<UiEventSystems>(contexts.ui);
}

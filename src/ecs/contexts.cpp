#include "ecs/contexts.h"

#include <memory>

namespace {

// The one static of the entity layer: which root the views reach, and the root made for callers that never
// installed one.
Contexts* gInstalled = nullptr;
std::unique_ptr<Contexts> gFallback;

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

Contexts& Contexts::sharedInstance() {
    if (gInstalled != nullptr)
        return *gInstalled;
    if (!gFallback)
        gFallback = std::make_unique<Contexts>();
    return *gFallback;
}

void Contexts::ResetSharedInstance() {
    gFallback.reset();
}

Contexts::Installation::Installation(Contexts& contexts) : previous_(gInstalled) {
    gInstalled = &contexts;
}

Contexts::Installation::~Installation() {
    gInstalled = previous_;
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

/*
 * Registers the debug panel among the village's views, sets its activity from the config, and
 * turns a press of its button into a burst of village progress. MetaDebugScreen marks its entity
 * as DebugScreen, which MetaDebugModInitializingSystem answers by switching the panel on or off. A
 * press sets a flag on the same entity, which ResourceAddingButtonHandlingSystem collects.
 * Currency goes out as a request, while villagers, buildings and income are edited in place.
 */
#include "meta/scene/debug/meta_debug.h"

#include <algorithm>

#include "core/configs/meta_config.h"
#include "engine/scene/field_binder.h"
#include "engine/scene/world.h"
#include "engine/ui/button.h"

void MetaDebugScreen::Bind(engine::FieldBinder& binder) {
    MetaInterfaceElement::Bind(binder);
    binder.Field("ResourceAddingButton", ResourceAddingButton);
}

void MetaDebugScreen::Awake() {
    MetaInterfaceElement::Awake();
    if (auto* schema = world().FindBehaviour<MetaRootSchema>(true)) {
        // The search keeps a panel that the schema already lists from being listed twice.
        engine::Ref<MonoBehAdvMeta> self(this);
        if (std::find(schema->MetaObjects.begin(), schema->MetaObjects.end(), self) == schema->MetaObjects.end())
            schema->MetaObjects.push_back(self);
    }
}

void MetaDebugScreen::Init(MetaEntity entity) {
    MetaInterfaceElement::Init(entity);
    entity.isDebugScreen(true);
    if (ResourceAddingButton)
        ResourceAddingButton->onClick.push_back([entity] {
            // The handler holds its own copy of the entity and may be called after that entity is
            // gone.
            if (entity.alive())
                entity.isResourceAddingButtonClickEvent(true);
        });
}

namespace {

class MetaDebugModInitializingSystem final : public engine::ecs::ReactiveSystem<MetaEntity> {
public:
    MetaDebugModInitializingSystem(MetaContext& meta, const MetaConfig& config)
        : ReactiveSystem(meta, MetaMatcher::DebugScreen.Added()), config_(config) {}

private:
    void Execute(MetaEntities panels) override {
        for (MetaEntity panel : panels)
            panel.ReplaceSetActive(config_.DebugModIsEnabled);
    }
    const MetaConfig& config_;
};

class ResourceAddingButtonHandlingSystem final : public engine::ecs::ReactiveSystem<MetaEntity> {
public:
    ResourceAddingButtonHandlingSystem(GameContext& game, MetaContext& meta)
        : ReactiveSystem(meta, MetaMatcher::ResourceAddingButtonClickEvent.Added()), game_(game) {}

private:
    void Execute(MetaEntities presses) override {
        GameEntity profile = game_.userDataEntity();
        // Without a profile a press does nothing at all, not even the currency request.
        if (profile.null())
            return;
        for (std::size_t i = 0; i < presses.size(); ++i) {
            game_.CreateEntity().AddMetaCurrencyAmountChangeRequest(50000);
            if (game_.hasMetaUncollectedIncome() && game_.hasMetaTotalIncomeData()) {
                GameEntity income = game_.metaUncollectedIncomeEntity();
                income.ReplaceMetaUncollectedIncome(game_.metaTotalIncomeData().Value.Capacity);
                income.systemTriggerSaveData(true);
            }
            // Only villager types already in the data are touched: a Usual entry becomes 100,
            // another type 1, and no entry is added.
            profile.EditSettledVillagersData([](auto& settled) {
                for (auto& [type, count] : settled)
                    count = type == VillagerType::Usual ? 100 : 1;
            });
            profile.EditMetaBuildingDataSet([](auto& buildings) {
                for (auto& [type, progress] : buildings)
                    progress.HasVillager = true;
            });
            profile.systemTriggerSaveData(true);
        }
    }
    GameContext& game_;
};

}  // namespace

MetaDebugSystems::MetaDebugSystems(Contexts& contexts, const MetaConfig& config) {
    Add<MetaDebugModInitializingSystem>(contexts.meta, config);
    Add<ResourceAddingButtonHandlingSystem>(contexts.game, contexts.meta);
}

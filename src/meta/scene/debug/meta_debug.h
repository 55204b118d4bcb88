#pragma once
// The developer's panel of the village, placed only in debug runs: one button fills the village at once with
// currency, settled villagers, a specialist in every building and a full income store.

#include "ecs/ecs.h"
#include "meta/scene/meta_views.h"

namespace engine {
class UiButton;
}
class MetaConfig;

class MetaDebugScreen final : public MetaInterfaceElement {
public:
    engine::Ref<engine::UiButton> ResourceAddingButton;

    void Bind(engine::FieldBinder& binder) override;
    void Init(MetaEntity entity) override;

protected:
    // A copy made by the debug templates joins the village's views before they are bound.
    void Awake() override;
};

class MetaDebugSystems final : public engine::ecs::Feature {
public:
    MetaDebugSystems(Contexts& contexts, const MetaConfig& config);
};

#pragma once
// The income window's rules, in running order: wire its buttons, write its totals, count the uncollected amount
// towards the store's new value, and collect it at once or through a rewarded advert.

#include "ecs/ecs.h"

namespace engine {
class TweenManager;
}
class MetaConfig;

class BuildingIncomeSystems final : public engine::ecs::Feature {
public:
    BuildingIncomeSystems(Contexts& contexts, const MetaConfig& config, engine::TweenManager& tweens);
};

namespace meta_income {
// How long the counter runs down when the amount falls: longer the emptier the store is left.
float CountDownDuration(float amount, float capacity);
}  // namespace meta_income

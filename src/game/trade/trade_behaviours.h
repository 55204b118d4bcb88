#pragma once
// The trade's views by the names scenes and templates use: the trader and its pads, the vendor panel and its
// buttons, the skin trader's stall and button, and the shop.

namespace engine {
class BehaviourRegistry;
}

void RegisterTradeBehaviours(engine::BehaviourRegistry& registry);

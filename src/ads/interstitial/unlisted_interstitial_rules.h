#pragma once
// Three marks of the interstitial schedule that no list of the game holds: a battle's end, a hero level-up and a
// freed villager, each noted on the interstitial entity. Nothing in play reads them but the debug screen, so no
// list of the game holds them; they are built with their rules all the same.

#include <memory>
#include <vector>

#include "ecs/contexts.h"

std::vector<std::unique_ptr<engine::ecs::ISystem>> MakeUnlistedInterstitialRules(GameContext& game);

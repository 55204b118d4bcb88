#pragma once
// The HUD's money grid: the amounts of the rows, which rows and whether the grid show in each application
// state, and the background that fits the shown rows.

#include <functional>

#include "ecs/ecs.h"

// The hard-currency price of the shop's chosen offer (0 skins, 1 animals) at an index; the shop's configs answer.
using ShopOfferPrice = std::function<int(int opening, int index)>;

class UIPlayerMoneySystems final : public engine::ecs::Feature {
public:
    UIPlayerMoneySystems(GameContext& game, StateContext& state, UiContext& ui, ShopOfferPrice price);
};

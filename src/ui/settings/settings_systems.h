#pragma once
// The settings window's rules: its buttons open and close it (stopping the game while it is open), the switches
// are applied to the feedback entity and saved, and the rate-us window's two rules.

#include "ecs/ecs.h"

class SettingsSystems final : public engine::ecs::Feature {
public:
    SettingsSystems(GameContext& game, UiContext& ui);
};

// The rate-us window's rules, placed by the interface list at the end.
class RateUsSystems final : public engine::ecs::Feature {
public:
    RateUsSystems(GameContext& game, UiContext& ui);
};

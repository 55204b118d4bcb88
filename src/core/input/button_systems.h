#pragma once
// What the on-screen buttons do: each reacts to the Input flag that a UIButton raised, in the execute pass after the
// press. Systems that act "once a pass" act once however many presses came before it.

#include "ecs/contexts.h"

namespace engine {
class PreferenceStore;
}

class UIButtonsInputSystems final : public engine::ecs::Systems {
public:
    static constexpr const char* kFirstTutorialStepSent = "FirstTutorialStepSent";

    UIButtonsInputSystems(GameContext& game, UiContext& ui, InputContext& input, StateContext& state,
                          engine::PreferenceStore& prefs);
};

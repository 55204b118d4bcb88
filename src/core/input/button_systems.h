#pragma once
// What the on-screen buttons do: each reacts to the Input flag that a UIButton raised, in the execute pass after the
// press. Systems that act "once a pass" act once however many presses came before it.

#include <functional>
#include <memory>

#include "ecs/contexts.h"

namespace engine {
class PreferenceStore;
}

class UIButtonsInputSystems final : public engine::ecs::Feature {
public:
    static constexpr const char* kFirstTutorialStepSent = "FirstTutorialStepSent";

    // Opens the advertising service's debugger; the root hands it in, since the service lives beyond the core.
    using OpenAdvertDebugger = std::function<void()>;
    // Makes the rule of a button that a feature owns (the bonus level's message panel closes); it runs last.
    using MakeFeatureButtonSystem = std::function<std::unique_ptr<engine::ecs::ISystem>()>;

    UIButtonsInputSystems(GameContext& game, UiContext& ui, InputContext& input, StateContext& state,
                          engine::PreferenceStore& prefs, OpenAdvertDebugger openAdvertDebugger = {},
                          const MakeFeatureButtonSystem& makeCloseBonusLevelMessage = {});
};

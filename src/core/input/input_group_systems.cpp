/*
 * Chains three features in a fixed order, so button rules run after the touch and joystick systems
 * of the same pass.
 */
#include "core/input/input_group_systems.h"

#include "core/input/button_systems.h"
#include "core/input/joystick_systems.h"
#include "core/input/touch_systems.h"
#include "engine/platform/input.h"
#include "engine/platform/preference_store.h"
#include "engine/scene/world.h"

InputGroupSystems::InputGroupSystems(Contexts& contexts, engine::World& world,
                                     UIButtonsInputSystems::OpenAdvertDebugger openAdvertDebugger,
                                     const UIButtonsInputSystems::MakeFeatureButtonSystem& makeCloseBonusLevelMessage) {
    Add<TouchDetectSystems>(contexts.input, world.service<engine::InputState>());
    Add<JoystickSystems>(contexts, world);
    // The debugger callback is this constructor's own copy and can be moved on; the factory stays
    // a reference because the button feature calls it during construction and keeps nothing of it.
    Add<UIButtonsInputSystems>(contexts.game, contexts.ui, contexts.input, contexts.state,
                               world.service<engine::PreferenceStore>(), std::move(openAdvertDebugger),
                               makeCloseBonusLevelMessage);
}

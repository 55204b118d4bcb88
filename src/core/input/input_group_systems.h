#pragma once
// Every input system, in the order a frame needs them: touches become the touch-data entity, the joystick follows
// it, then the button flags raised since the last pass take effect; all before any gameplay system runs.
// The platform's touch, the preference store and the scene come from the world's services.

#include "core/input/button_systems.h"
#include "ecs/contexts.h"

namespace engine {
class World;
}

class InputGroupSystems final : public engine::ecs::Feature {
public:
    InputGroupSystems(Contexts& contexts, engine::World& world,
                      UIButtonsInputSystems::OpenAdvertDebugger openAdvertDebugger = {},
                      const UIButtonsInputSystems::MakeFeatureButtonSystem& makeCloseBonusLevelMessage = {});
};

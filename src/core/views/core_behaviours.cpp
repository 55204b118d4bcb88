/*
 * Ties each of the core behaviour types to a text name in the registry passed in, which is the
 * only thing it changes.
 */
#include "core/views/core_behaviours.h"

#include "core/common/detection_area.h"
#include "core/common/ui_camera_view.h"
#include "core/input/joystick.h"
#include "core/input/ui_button.h"
#include "core/views/instance_heap.h"
#include "core/views/particle_system_callback_holder.h"
#include "core/views/ui_root_schema.h"
#include "engine/scene/behaviour_registry.h"

void RegisterCoreBehaviours(engine::BehaviourRegistry& registry) {
    // Scene data refers to these strings, so a renamed class must keep its string or existing
    // scenes no longer match it.
    registry.Register<Joystick>("Joystick");
    registry.Register<UIButton>("UIButton");
    registry.Register<UIRootSchema>("UIRootSchema");
    registry.Register<InstanceHeap>("InstanceHeap");
    registry.Register<ParticleSystemCallbackHolder>("ParticleSystemCallbackHolder");
    registry.Register<HotKeyInspectorHelper>("HotKeyInspectorHelper");
    registry.Register<UICameraView>("UICameraView");
    registry.Register<DetectionArea>("DetectionArea");
}

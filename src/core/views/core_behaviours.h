#pragma once
// The names under which scene data places the application core's behaviours.

namespace engine {
class BehaviourRegistry;
}

// Joystick, UIButton, UIRootSchema, InstanceHeap, ParticleSystemCallbackHolder, HotKeyInspectorHelper,
// UICameraView and DetectionArea. Screens and widgets are the features' own.
void RegisterCoreBehaviours(engine::BehaviourRegistry& registry);

// The core's behaviours take their settings from scene data.
#include <filesystem>

#include <gtest/gtest.h>
#include "core/input/joystick.h"
#include "core/input/ui_button.h"
#include "core/views/core_behaviours.h"
#include "engine/resources/resources.h"
#include "engine/scene/behaviour_registry.h"
#include "engine/scene/scene_loader.h"
#include "engine/scene/world.h"
#include "engine/ui/graphic.h"
#include "engine/ui/ui_rect.h"

namespace {

TEST(CoreSceneDataTest, JoystickAndButtonSettingsAreBound) {
    engine::World world;
    engine::BehaviourRegistry registry;
    // This call has to supply Joystick and UIButton, since only the two engine types are added by
    // hand below. All types are registered before the text is loaded, as the loader works from
    // this registry.
    RegisterCoreBehaviours(registry);
    registry.Register<engine::UiRect>("UiRect");
    registry.Register<engine::Graphic>("Graphic");
    engine::Resources resources(std::filesystem::temp_directory_path());
    engine::SceneLoader loader(world, resources, registry);
    // The stick's references are paths from a root object down through its children. They name
    // objects that come later in the text than the behaviour using them, so they can only be
    // resolved once those exist.
    loader.LoadSceneText(R"({ "objects": [
      { "name": "Stick", "behaviours": [ { "type": "UiRect" },
          { "type": "Joystick", "axisOptions": "Vertical", "moveThreshold": -2, "snapY": true, "isDynamic": true,
            "background": "Stick/Back", "handle": "Stick/Back/Knob", "ImageHandle": "Stick/Back/Knob" } ],
        "children": [ { "name": "Back", "behaviours": [ { "type": "UiRect" } ],
                        "children": [ { "name": "Knob", "behaviours": [ { "type": "UiRect" }, { "type": "Graphic" } ] } ] } ] },
      { "name": "Start", "behaviours": [ { "type": "UIButton", "componentName": "ButtonStartGame", "reactOn": "PointerDown" } ] } ] })",
                         "Main", "Main");
    auto* stick = world.FindBehaviour<Joystick>();
    ASSERT_NE(stick, nullptr);
    EXPECT_EQ(stick->GetAxisOptions(), AxisOptions::Vertical);
    // The text says -2: a negative threshold is stored without its sign.
    EXPECT_EQ(stick->MoveThreshold(), 2.0f);
    EXPECT_TRUE(stick->SnapY());
    EXPECT_TRUE(stick->IsDynamic());
    ASSERT_NE(stick->Background(), nullptr);
    EXPECT_EQ(stick->Background()->object().name(), "Back");
    EXPECT_EQ(stick->Handle()->object().name(), "Knob");
    // "handle" and "ImageHandle" hold the same path, yet one ends at the object's rect and the
    // other at its Graphic.
    EXPECT_EQ(stick->ImageHandle.get(), stick->Handle()->object().GetBehaviour<engine::Graphic>());
    auto* button = world.FindBehaviour<UIButton>();
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->componentName, "ButtonStartGame");
    // Enum settings are written in the text by the name of their value.
    EXPECT_EQ(button->reactOn, UIButtonActionType::PointerDown);
}

}  // namespace

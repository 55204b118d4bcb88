// Interface trees declared in scene data: every interface behaviour binds its fields, enums by name, sprites by
// name and references to other elements of the tree.

#include <gtest/gtest.h>

#include <filesystem>

#include "engine/resources/resources.h"
#include "engine/scene/behaviour_registry.h"
#include "engine/scene/scene_loader.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/slider.h"
#include "engine/ui/ui_event_system.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_rect.h"
#include "engine/ui/ui_registration.h"
#include "engine/ui/ui_sprites.h"
#include "engine/ui/ui_text.h"

using namespace engine;

namespace {

// References to other elements come in two forms here: a path from the root, as in
// "Canvas/Slider/Fill", and "#content", which matches the "id" given on the UiRect of the list's
// child. Keep the quoted names "pill" and "Clamped" to one use each, because a test below swaps
// the first match of each for an unknown name.
constexpr const char* kScene = R"({ "objects": [
  { "name": "Canvas", "behaviours": [
      { "type": "Canvas", "mode": "ScreenCamera", "matchWidthOrHeight": 1, "sortingOrder": 3 },
      { "type": "UiRect" } ],
    "children": [
      { "name": "Bar", "behaviours": [
          { "type": "UiRect", "anchorMin": [0, 1], "anchorMax": [1, 1], "sizeDelta": [-40, 80] },
          { "type": "UiImage", "sprite": "pill", "imageType": "Filled", "fillMethod": "Radial360", "fillOrigin": 2,
            "fillAmount": 0.4, "color": [1, 0.5, 0, 1] } ] },
      { "name": "Label", "behaviours": [
          { "type": "UiRect" },
          { "type": "UiText", "text": "<size=60>Hi</size>", "align": "Left", "verticalAlign": "Bottom",
            "bestFit": true, "outlineColor": [0, 0, 0, 0.5] } ] },
      { "name": "Slider", "behaviours": [
          { "type": "UiRect", "sizeDelta": [400, 60] },
          { "type": "UiSlider", "maxValue": 5, "wholeNumbers": true, "value": 3.7, "direction": "BottomToTop",
            "fillRect": "Canvas/Slider/Fill" } ],
        "children": [ { "name": "Fill", "behaviours": [ { "type": "UiRect" }, { "type": "UiImage" } ] } ] },
      { "name": "List", "behaviours": [
          { "type": "UiRect" }, { "type": "RectMask" }, { "type": "CanvasGroup", "alpha": 0.5 },
          { "type": "UiScrollRect", "content": "#content", "movement": "Clamped", "inertia": false } ],
        "children": [ { "name": "Content", "behaviours": [
            { "type": "UiRect", "id": "content" },
            { "type": "VerticalLayoutGroup", "spacing": 12, "padding": { "top": 8 }, "fitHeight": true } ] } ] },
      { "name": "Cover", "behaviours": [
          { "type": "UiRect" }, { "type": "SpotlightMask", "holeSize": [100, 100], "circular": false } ] }
    ] } ] })";

// The loader is built from the world, the resources and the registry, so it has to stay declared
// after them: members are initialised in the order they are declared. Each test gets a fresh
// fixture, so nothing registered or loaded in one test reaches the next.
struct UiSceneFixture : ::testing::Test {
    World world;
    Resources resources{std::filesystem::temp_directory_path()};
    BehaviourRegistry registry;
    std::unique_ptr<UiSpriteSet> sprites = UiSpriteSet::Generate();
    SceneLoader loader{world, resources, registry};

    // Scene data names behaviour types and sprites as plain strings, so both sets of names must be
    // registered before a test loads anything.
    UiSceneFixture() {
        RegisterUiBehaviours(registry);
        RegisterUiSprites(resources.assets(), *sprites);
    }
};

}  // namespace

// Loads the whole tree once, then looks up each element by its path and compares the bound fields
// with the values in the data.
TEST_F(UiSceneFixture, AnInterfaceTreeLoadsWithEveryFieldBound) {
    loader.LoadSceneText(kScene, "ui", "ui.json");
    auto* canvas = world.FindObject("Canvas")->GetBehaviour<Canvas>();
    EXPECT_EQ(canvas->mode, Canvas::Mode::ScreenCamera);
    EXPECT_EQ(canvas->sortingOrder, 3);

    auto* bar = world.FindObject("Canvas/Bar")->GetBehaviour<UiImage>();
    // Compares addresses, so the image must refer to the set's own sprite and not to a copy that
    // looks the same.
    EXPECT_EQ(bar->sprite.get(), &sprites->Get("pill"));
    EXPECT_EQ(bar->type, UiImage::Type::Filled);
    EXPECT_EQ(bar->fillMethod, FillMethod::Radial360);
    EXPECT_FLOAT_EQ(bar->fillAmount(), 0.4f);
    EXPECT_EQ(world.FindObject("Canvas/Bar")->GetBehaviour<UiRect>()->anchorMin(), Vec2(0, 1));

    auto* label = world.FindObject("Canvas/Label")->GetBehaviour<UiText>();
    EXPECT_EQ(label->text, "<size=60>Hi</size>");
    EXPECT_EQ(label->align, TextAlign::Left);
    EXPECT_EQ(label->verticalAlign, TextVerticalAlign::Bottom);
    EXPECT_TRUE(label->bestFit);

    auto* slider = world.FindObject("Canvas/Slider")->GetBehaviour<UiSlider>();
    // The data gives 3.7 with whole numbers on and a maximum of 5, so the bound value is 4.
    EXPECT_FLOAT_EQ(slider->value(), 4.0f) << "clamped and rounded as it is bound";
    EXPECT_EQ(slider->fillRect.get(), world.FindObject("Canvas/Slider/Fill")->GetBehaviour<UiRect>());
    // The slider runs from bottom to top, so the fill grows along y: 4 of 5 is 0.8, where the
    // unrounded 3.7 would have given 0.74.
    EXPECT_FLOAT_EQ(slider->fillRect->anchorMax().y, 0.8f) << "the fill shows the bound value once awake";

    auto* list = world.FindObject("Canvas/List")->GetBehaviour<UiScrollRect>();
    // The "#content" reference must end at the very UiRect that carries the id, which the path
    // lookup finds independently.
    EXPECT_EQ(list->content.get(), world.FindObject("Canvas/List/Content")->GetBehaviour<UiRect>());
    EXPECT_EQ(list->movement, UiScrollRect::Movement::Clamped);
    EXPECT_FALSE(list->inertia);
    auto* column = world.FindObject("Canvas/List/Content")->GetBehaviour<VerticalLayoutGroup>();
    EXPECT_EQ(column->padding.top, 8);
    EXPECT_EQ(column->spacing, 12);

    auto* cover = world.FindObject("Canvas/Cover")->GetBehaviour<SpotlightMask>();
    EXPECT_FALSE(cover->circular);
    EXPECT_EQ(cover->holeSize, Vec2(100, 100));
}

// Each case spoils one name in a copy of the scene and expects a LoadError that mentions it. Both
// cases use the same world and loader, so the second load follows a failed one.
TEST_F(UiSceneFixture, UnknownSpritesAndEnumNamesStopTheLoad) {
    struct Case {
        const char* from;
        const char* to;
    };
    for (Case c : {Case{"\"pill\"", "\"nope\""}, Case{"\"Clamped\"", "\"Sticky\""}}) {
        std::string text = kScene;
        // If the name is no longer in the scene, find returns npos and replace throws outside the
        // try block, so the test fails instead of loading unchanged data.
        text.replace(text.find(c.from), std::string(c.from).size(), c.to);
        try {
            loader.LoadSceneText(text, "ui", "ui.json");
            // Reached only when the load returns without throwing. It records the failure and lets
            // the loop go on to the next case.
            ADD_FAILURE() << c.to << " loaded";
        } catch (const LoadError& e) {
            // Skips the opening quote and takes four letters, so the message is searched for
            // "nope" or "Stic".
            EXPECT_NE(std::string(e.what()).find(std::string(c.to).substr(1, 4)), std::string::npos) << e.what();
        }
    }
}

namespace {

// A behaviour with a method that scene data names.
class Counter final : public Behaviour {
public:
    int bumps = 0;
    void Bump() { ++bumps; }
};

// The click handler names a method the test registers, while the pointer-down handler names
// "Counter.Missing", which is never registered. The test expects the load and the click to go
// through all the same.
constexpr const char* kButtonScene = R"({ "objects": [
  { "name": "Shop", "behaviours": [ { "type": "Counter" } ] },
  { "name": "Canvas", "behaviours": [ { "type": "Canvas" }, { "type": "UiRect" } ],
    "children": [
      { "name": "Buy", "behaviours": [
          { "type": "UiRect", "sizeDelta": [300, 200] }, { "type": "UiImage", "sprite": "button" },
          { "type": "UiButton", "onClick": [ { "target": "Shop", "method": "Counter.Bump" } ],
            "onPointerDown": [ { "target": "Shop", "method": "Counter.Missing" } ] } ] } ] } ] })";

}  // namespace

// Goes from a method name in the data to a call on the object: the press and release land on the
// button, and the count on "Shop" shows that its handler ran once.
TEST_F(UiSceneFixture, ButtonHandlersNamedInDataCallRegisteredMethods) {
    registry.Register<Counter>("Counter");
    registry.RegisterMethod("Counter.Bump", &Counter::Bump);
    // The method is registered and the registry handed to the world before the load, so both are
    // in place when the handlers are bound or called.
    world.SetService<BehaviourRegistry>(&registry);
    loader.LoadSceneText(kButtonScene, "ui", "buttons.json");
    UiEventSystem ui(world);
    // Layout comes before the pointer events so that the button has its place on the screen; (540,
    // 960) is the middle of this one.
    ui.Layout({1080, 1920});
    ui.Process(PointerPhase::Began, {540, 960});
    ui.Process(PointerPhase::Ended, {540, 960});
    EXPECT_EQ(world.FindObject("Shop")->GetBehaviour<Counter>()->bumps, 1);
    // A method name can be registered only once; a second attempt throws, even with the same
    // method.
    EXPECT_THROW(registry.RegisterMethod("Counter.Bump", &Counter::Bump), std::logic_error);
}

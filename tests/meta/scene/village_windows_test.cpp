// The building windows: opening and closing the info window, what it says about a building, the celebration
// after a build, and how the close-up frames a building.
#include "engine/render/mesh_renderer.h"
#include "engine/ui/button.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_text.h"
#include "meta/scene/buildings/building_views.h"
#include "meta/scene/windows/building_window_systems.h"
#include "meta/scene/windows/building_window_views.h"
#include "village_scene_test_support.h"

namespace village_test {
namespace {

// Builds the window and building views by hand and drives them through whole frames: a request on
// a building opens the info window linked to it, a click on its upgrade button raises the level,
// and the celebration window then names that building and closes by itself. The profile supplies
// levels, villagers and currency, and the config supplies prices, sprites and durations. Views are
// made after Boot(), and a frame runs before the first window is opened. The close-up's size is
// checked as a plain function of config and extents.
class Windows : public VillageTest {
protected:
    // Keeps the tutorial out of these tests, where its grants and locks would mix with the
    // currency and the button states being checked.
    Windows() { config.TutorialIsEnabled = false; }
    // Makes a child object with a rect and the wanted behaviour and returns a reference to it, so
    // a view's fields can be filled before Init. The object belongs to the world; the reference
    // only points at it.
    template <class T>
    engine::Ref<T> Part(engine::SceneObject& parent, const char* name) {
        engine::SceneObject& object = world.CreateObject(name, &parent.transform());
        object.AddBehaviour<engine::UiRect>();
        return engine::Ref<T>(&object.AddBehaviour<T>());
    }
    MetaBuildingInfoView& MakeInfoWindow() {
        engine::SceneObject& object = world.CreateObject("Info");
        object.AddBehaviour<engine::UiRect>();
        auto& view = object.AddBehaviour<MetaBuildingInfoView>();
        view.NameText = Part<engine::UiText>(object, "Name");
        view.LevelText = Part<engine::UiText>(object, "Level");
        view.UpgradeActionText = Part<engine::UiText>(object, "Action");
        view.UpgradeCostText = Part<engine::UiText>(object, "Cost");
        view.VillagerNameText = Part<engine::UiText>(object, "Villager");
        view.DescriptionText = Part<engine::UiText>(object, "Description");
        view.UpgradeButton = Part<engine::UiButton>(object, "Upgrade");
        view.CloseButton = Part<engine::UiButton>(object, "Close");
        view.UpgradeButtonLockedGroup =
            engine::Ref<engine::SceneObject>(&world.CreateObject("Locked", &object.transform()));
        view.UpgradeButtonUnlockedGroup =
            engine::Ref<engine::SceneObject>(&world.CreateObject("Unlocked", &object.transform()));
        // Hidden before Init, so the window begins closed and its first opening is a real change
        // of state.
        object.SetActive(false);
        view.Init(contexts.meta.CreateEntity());
        return view;
    }
    MetaBuildingUpgradeWindow& MakeCelebration() {
        engine::SceneObject& object = world.CreateObject("Celebration");
        object.AddBehaviour<engine::UiRect>();
        auto& view = object.AddBehaviour<MetaBuildingUpgradeWindow>();
        view.NameText = Part<engine::UiText>(object, "Name");
        view.LevelText = Part<engine::UiText>(object, "Level");
        view.ActionText = Part<engine::UiText>(object, "Action");
        view.BuildingIconBackgroundImage = Part<engine::UiImage>(object, "IconBack");
        // The transform is that of the level text itself, so LevelText has to be assigned first.
        view.LevelRectTransform = engine::Ref<engine::SceneTransform>(&view.LevelText->transform());
        object.SetActive(false);
        view.Init(contexts.meta.CreateEntity());
        return view;
    }
    // A building as the scene binds it, at the level the profile holds.
    MetaEntity MakeBuilding(BuildingType type) {
        engine::SceneObject& object = world.CreateObject("Building");
        auto& view = object.AddBehaviour<MetaBuildingView>();
        view._type = type;
        engine::SceneObject& mesh = world.CreateObject("Mesh", &object.transform());
        view._buildingMeshes = {
            engine::Ref<engine::render::MeshRenderer>(&mesh.AddBehaviour<engine::render::MeshRenderer>())};
        engine::SceneObject& label = world.CreateObject("Label", &object.transform());
        view._interface = engine::Ref<MetaBuildingInterface>(&label.AddBehaviour<MetaBuildingInterface>());
        // The type, the mesh and the label are all set before Init links the view to its entity,
        // since Init is where the view takes them into use.
        MetaEntity entity = contexts.meta.CreateEntity();
        view.Init(entity);
        return entity;
    }
    void Open(MetaEntity building) {
        building.isMetaBuildingInfoWindowOpenRequest(true);
        Frame();
    }
    // Turns seconds into frames at 60 a second. The product is cut to a whole number and one frame
    // is added, so the run does not fall short: 0.5 s gives 30 + 1 = 31 frames.
    void Run(float seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60.0f) + 1; ++i)
            Frame();
    }
    // The result is a layer's index, not a mask, so callers shift 1U by it. Asking for a name the
    // world already has must give the same index for the comparison with the systems' mask to
    // hold.
    int Layer(const char* name) { return world.AddLayer(name); }
};

TEST_F(Windows, TheFreeHouseOpensReadingBuildAndFreeAndClosingPutsItBack) {
    Boot();
    MetaBuildingInfoView& info = MakeInfoWindow();
    MetaEntity house = MakeBuilding(BuildingType::House);
    MetaEntity camera = contexts.meta.CreateEntity();
    // The camera entity gets a target component, though an empty one, so that closing the window
    // has something to take away.
    camera.AddBuildingCamera(engine::Ref<BuildingCamera>{});
    camera.AddTransform(engine::Ref<engine::SceneTransform>(&world.CreateObject("Camera").transform()));
    camera.AddTarget(engine::Ref<engine::SceneTransform>{});
    Frame();
    Open(house);
    MetaEntity window = info.metaEntity();
    EXPECT_TRUE(window.setActive().value);
    EXPECT_EQ(window.linkedEntity().Value, house);
    EXPECT_EQ(info.NameText->text, "House");
    EXPECT_EQ(info.UpgradeActionText->text, "Build");
    EXPECT_EQ(info.UpgradeCostText->text, "Free");
    EXPECT_TRUE(info.UpgradeButton->interactable) << "a free build needs no currency";
    EXPECT_TRUE(info.UpgradeButtonUnlockedGroup->activeSelf());
    EXPECT_EQ(info.VillagerNameText->text, "???");

    window.isMetaBuildingInfoWindowCloseRequest(true);
    // The frame is split so that the request to change the building's layer can be read before
    // Finish ends the frame.
    core_test::CoreTest::Execute(*systems);
    EXPECT_TRUE(house.hasLayerMaskChangeRequest());
    EXPECT_EQ(house.layerMaskChangeRequest().LayerMask.bits, 1U << Layer("Meta"));
    core_test::CoreTest::Finish(*systems);
    EXPECT_FALSE(window.setActive().value);
    EXPECT_FALSE(camera.hasTarget());
    // A second press while the window is still closing finds no target to remove.
    window.isMetaBuildingInfoWindowCloseRequest(true);
    Frame();
    EXPECT_FALSE(camera.hasTarget());
}

// With 100000 in hand against a price of 9000, currency cannot be what locks the Bank; the absent
// villager is. The Farm at level 3 is at its maximum, where the price gives way to a text and the
// button's object is hidden, not merely made unpressable.
TEST_F(Windows, ABuiltBuildingWithoutItsVillagerShowsItsPriceButCannotBeUpgraded) {
    profile.ReplaceMetaBuildingDataSet(Buildings({{BuildingType::Bank, 1}, {BuildingType::Farm, 3}}));
    profile.ReplaceUserDataMetaCurrency(100000);
    Boot();
    MetaBuildingInfoView& info = MakeInfoWindow();
    MetaEntity bank = MakeBuilding(BuildingType::Bank);
    MetaEntity farm = MakeBuilding(BuildingType::Farm);
    Frame();
    Open(bank);
    EXPECT_EQ(info.UpgradeActionText->text, "Upgrade");
    EXPECT_EQ(info.UpgradeCostText->text, "9000");
    EXPECT_TRUE(info.UpgradeButtonLockedGroup->activeSelf());
    EXPECT_FALSE(info.UpgradeButton->interactable);
    EXPECT_NE(info.DescriptionText->text.find("25%"), std::string::npos) << info.DescriptionText->text;

    // The info window is still open on the Bank; a request from another building fills the same
    // window anew, with no closing in between.
    Open(farm);
    EXPECT_EQ(info.UpgradeCostText->text, "Max level");
    EXPECT_FALSE(info.UpgradeButton->object().activeSelf());
}

TEST_F(Windows, BuildingCelebratesWithTheUnbuiltLookTurningBuiltAtThePeakThenCloses) {
    config.UnbuiltIconBackgroundSprite = "unbuilt";
    config.BuiltIconBackgroundSprite = "built";
    Boot();
    MetaBuildingInfoView& info = MakeInfoWindow();
    MetaBuildingUpgradeWindow& celebration = MakeCelebration();
    MetaEntity house = MakeBuilding(BuildingType::House);
    Frame();
    Open(house);
    // The click is carried out over the next two frames; after them the house has gone from level
    // 0 to 1 and the celebration is showing it.
    info.UpgradeButton->Click();
    Frame();
    Frame();
    EXPECT_EQ(house.buildingLevel().Value, 1);
    EXPECT_TRUE(celebration.metaEntity().setActive().value);
    EXPECT_EQ(celebration.ActionText->text, "You built");
    EXPECT_EQ(celebration.LevelText->text, "1");
    EXPECT_EQ(celebration.NameText->text, "House");
    EXPECT_TRUE(house.isUpgraded());
    // The celebration stays for its scale animation plus the closing delay. The run adds 0.3 s so
    // that the check does not fall on the very frame in which it closes.
    const float total = config.BuildingWindowLevelImageScaleDuration + config.BuildingWindowClosingDelay;
    Run(total + 0.3f);
    EXPECT_FALSE(celebration.metaEntity().setActive().value);
    EXPECT_FALSE(house.isUpgraded());
}

// The info window and the celebration serve both upgrades in turn. The House is built first and
// marked, then the Temple goes from level 2 to 3, so the mark and the celebration's texts must
// move on to the Temple, with "You upgraded" in place of "You built".
TEST_F(Windows, TheCelebrationNamesTheBuildingUpgradedLastAndNeedsOne) {
    // The Temple needs its villager, as a built building without one cannot be upgraded. The set
    // is made in a lambda called on the spot because Buildings() is given levels only.
    profile.ReplaceMetaBuildingDataSet([&] {
        auto set = Buildings({{BuildingType::Temple, 2}});
        set[BuildingType::Temple].HasVillager = true;
        return set;
    }());
    profile.ReplaceUserDataMetaCurrency(100000);
    Boot();
    MetaBuildingInfoView& info = MakeInfoWindow();
    MetaBuildingUpgradeWindow& celebration = MakeCelebration();
    MetaEntity house = MakeBuilding(BuildingType::House);
    MetaEntity temple = MakeBuilding(BuildingType::Temple);
    Frame();
    // Without any upgraded building an activation request opens nothing.
    contexts.meta.CreateEntity().isMetaBuildingUpgradeWindowActivationRequest(true);
    Frame();
    EXPECT_FALSE(celebration.metaEntity().setActive().value);

    Open(house);
    info.UpgradeButton->Click();
    Frame();
    Frame();
    Open(temple);
    info.UpgradeButton->Click();
    Frame();
    Frame();
    EXPECT_FALSE(house.isUpgraded()) << "a later upgrade takes the mark";
    EXPECT_TRUE(temple.isUpgraded());
    EXPECT_EQ(celebration.ActionText->text, "You upgraded");
    EXPECT_EQ(celebration.LevelText->text, "3");
    EXPECT_EQ(celebration.NameText->text, "Temple");
}

// The size is the base plus the footprint times the factor. Extents are half sizes, so {1, 1, 2}
// covers 2 x 4 = 8 and {2, 1, 4} covers 4 x 8 = 32. Height plays no part: {0, 5, 0} has no
// footprint and gives the base alone.
TEST_F(Windows, TheCloseUpGrowsWithTheBuildingsFootprint) {
    struct Case {
        engine::Vec3 extents;
        float expected;
    };
    const float base = config.BuildingCameraBaseSize;
    for (const Case& c : {Case{{0, 5, 0}, base}, Case{{1, 1, 2}, base + 8 * config.BuildingCameraSizeFactor},
                          Case{{2, 1, 4}, base + 32 * config.BuildingCameraSizeFactor}})
        EXPECT_FLOAT_EQ(meta_windows::BuildingCameraSize(config, c.extents), c.expected);
}

}  // namespace
}  // namespace village_test

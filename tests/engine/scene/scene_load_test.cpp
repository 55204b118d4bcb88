/*
 * Loads scenes and templates from JSON written by the SceneData fixture, and one sample scene from
 * the source tree, and checks what is alive afterwards. The order of events is read from a journal
 * in which Tracer behaviours note their hooks under their tag. Loading wakes objects at once,
 * while starting them and destroying an old scene's objects wait for later frames, so the tests
 * run frames between their checks.
 */
#include <gtest/gtest.h>

#include "engine/resources/asset_pack.h"
#include "scene_test_support.h"

using namespace scene_test;

TEST_F(SceneData, SingleAndAdditiveLoadsWakeThenCallBackThenStart) {
    Write("scenes/Main.json", R"({ "objects": [
      { "name": "Root", "behaviours": [ { "type": "Tracer", "tag": "main" } ] },
      { "name": "Hud", "behaviours": [ { "type": "Linker", "target": "Root" } ] } ] })");
    Write("scenes/Village.json",
          R"({ "objects": [ { "name": "Hall", "behaviours": [ { "type": "Tracer", "tag": "village" } ] } ] })");

    Scene& main = loader().LoadScene("Main", SceneLoadMode::Single, [&](Scene&) { journal.push_back("loaded"); });
    // No frame has run yet: Awake and then the callback both happen inside LoadScene, and Start is
    // left to the next frame.
    EXPECT_EQ(journal, (std::vector<std::string>{"main:Awake", "loaded"}));
    EXPECT_EQ(main.FindRoot("Hud")->GetBehaviour<Linker>()->target.get(), main.FindRoot("Root"));
    Frame();
    EXPECT_EQ(journal.back(), "main:Start");

    journal.clear();
    Scene& village = loader().LoadScene("Village", SceneLoadMode::Additive);
    EXPECT_EQ(world.sceneCount(), 2);
    EXPECT_EQ(world.activeScene(), &main) << "an additive load leaves the active scene";
    EXPECT_EQ(village.FindBehaviour<Tracer>()->tag, "village");
    // The search stays within one scene, although both scenes now live in the same world.
    EXPECT_EQ(main.FindBehaviour<Tracer>()->tag, "main");
    Frame();
    EXPECT_EQ(journal, (std::vector<std::string>{"village:Awake", "village:Start"}));

    journal.clear();
    loader().UnloadScene(village);
    // The scene can no longer be found by name at once, even though its objects are still to be
    // destroyed.
    EXPECT_EQ(world.FindScene("Village"), nullptr);
    Frame();
    EXPECT_TRUE(journal.empty()) << "an unloading scene lives one more frame";
    Frame();
    EXPECT_EQ(journal, std::vector<std::string>{"village:OnDestroy"});
    EXPECT_EQ(world.sceneCount(), 1);

    journal.clear();
    Scene& again = loader().LoadScene("Village", SceneLoadMode::Single);
    EXPECT_EQ(world.activeScene(), &again) << "a single load makes the new scene active at once";
    // An object created without naming a scene goes into the active one, which is already the new
    // scene.
    EXPECT_EQ(world.CreateObject("spawned").scene(), &again);
    Frame();
    Frame();
    EXPECT_EQ(world.sceneCount(), 1);
    // The new scene has woken and started before the old one is destroyed, so for a while both
    // exist.
    EXPECT_EQ(journal, (std::vector<std::string>{"village:Awake", "village:Start", "main:OnDestroy"}));
}

TEST_F(SceneData, FailedSceneLoadKeepsTheScenesThatWere) {
    Write("scenes/Main.json",
          R"({ "objects": [ { "name": "Root", "behaviours": [ { "type": "Tracer", "tag": "m" } ] } ] })");
    // A is sound and B's target names nothing. With no "b:Awake" in the journal, references are
    // shown to be resolved before any object wakes.
    Write("scenes/Broken.json", R"({ "objects": [ { "name": "A", "behaviours": [ { "type": "Tracer", "tag": "b" } ] },
                                                  { "name": "B", "behaviours": [ { "type": "Linker", "target": "C" } ] } ] })");
    Scene& main = loader().LoadScene("Main");
    // Drops the Awake of Main, so that the emptiness check further down sees only what the broken
    // load did.
    journal.clear();
    try {
        loader().LoadScene("Broken");
        FAIL() << "loaded";
    } catch (const LoadError& e) {
        EXPECT_EQ(e.file(), "scenes/Broken.json");
        EXPECT_EQ(e.path(), "objects[1].behaviours[0].target");
    }
    EXPECT_TRUE(journal.empty());
    EXPECT_EQ(world.activeScene(), &main);
    // Two frames, as long as an unloaded scene takes to go, so a wrongly unloaded Main would be
    // missing from the counts.
    Frame();
    Frame();
    EXPECT_EQ(world.sceneCount(), 1);
    EXPECT_EQ(world.objectCount(), 1);
    EXPECT_THROW(loader().LoadScene("Nowhere"), LoadError);
}

TEST_F(SceneData, LevelPackServesTemplatesByName) {
    Write("levels_android/Level_1_1.json", R"({ "name": "Level_1_1", "children": [ { "template": "crate" } ] })");
    Write("levels_android/bonus/Cave.json", R"({ "name": "Cave" })");
    Write("templates/crate.json", R"({ "name": "Crate" })");
    std::shared_ptr<AssetPack> pack = resources().OpenPack("levels_android");
    // Opening the folder again while the first handle is held gives the same pack.
    EXPECT_EQ(pack, resources().OpenPack("levels_android"));
    // Names are relative to the pack's folder, keep subfolders and drop the extension.
    EXPECT_EQ(pack->names(), (std::vector<std::string>{"Level_1_1", "bonus/Cave"}));
    SceneObject& level = loader().Instantiate(pack->Template("Level_1_1"));
    EXPECT_NE(FindChildByName(level, "Crate"), nullptr) << "a level names shared templates";
    try {
        pack->Template("Level_9_9");
        FAIL() << "found a level that is not there";
    } catch (const LoadError& e) {
        // A name the pack does not have is blamed on the pack's folder, as there is no file to
        // point at.
        EXPECT_EQ(e.file(), "levels_android");
    }
    EXPECT_THROW(resources().OpenPack("levels_ios"), LoadError);
}

// The samples kept under assets/ load as the loader documents them.
TEST(SceneSamples, ShippedSamplesLoad) {
    // Three folders up from this source file, so the samples are read from the source tree and not
    // from the build folder.
    std::filesystem::path assets = std::filesystem::path(__FILE__).parent_path() / "../../../assets";
    World world;
    Resources resources(assets);
    BehaviourRegistry registry;
    registry.Register<Linker>("Linker");
    registry.Register<scene_test::Unit>("Unit");
    registry.Register("Tracer", [] { return std::unique_ptr<Behaviour>(std::make_unique<Tracer>()); });
    // No sound is ever found here, so a sample that named one would fail to load.
    resources.assets().Register<Sound>("sound", [](std::string_view) -> Sound* { return nullptr; });
    SceneLoader loader(world, resources, registry);
    Scene& scene = loader.LoadScene("samples/outpost");
    SceneObject* tower = scene.FindRoot("Tower");
    ASSERT_NE(tower, nullptr);
    auto* watch = tower->GetBehaviour<Linker>();
    ASSERT_NE(watch, nullptr);
    ASSERT_TRUE(watch->target);
    EXPECT_EQ(watch->target->name(), "Sentry");
    EXPECT_EQ(watch->target->GetBehaviour<scene_test::Unit>()->kind, Kind::Ranged);
}

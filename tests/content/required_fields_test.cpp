// Every reference and list that a behaviour or a config binds as required is filled by the shipped content: the
// configs the game reads, its scenes as a boot and a visit to the village load them, and each template and level
// built once. A gap names the
// file, the record inside it and the field, so whoever mends the content can go straight there.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <set>
#include <string>

#include "engine/resources/asset_pack.h"
#include "engine/scene/field_gap.h"
#include "engine/scene/scene_loader.h"
#include "engine/scene/scene_object.h"
#include "root/app_test_support.h"

namespace {

std::string Describe(const engine::FieldGap& gap) {
    std::string where = gap.file + ": " + (gap.path.empty() ? "(root)" : gap.path);
    if (!gap.owner.empty())
        where += " (" + gap.owner + ")";
    return where + " leaves the required field '" + gap.field + "' empty";
}

TEST(RequiredFields, EveryShippedFileFillsEveryReferenceAndListItsRulesNeed) {
    std::set<std::string> gaps;  // a template built many times reports its gaps once; kept past the app's shutdown
    auto app = app_test::HeadlessApp(app_test::FreshFolder("required-fields"));
    ASSERT_NE(app, nullptr);
    engine::Resources& resources = app->runtime().resources();
    resources.SetFieldGapObserver([&](const engine::FieldGap& gap) { gaps.insert(Describe(gap)); });

    // The configs and both scenes, as the game loads them.
    app->Boot();
    engine::World& world = app->runtime().world();
    ASSERT_TRUE(app_test::RunUntil(*app, [&] { return world.FindScene("Main") != nullptr; }))
        << "the Main scene never loaded";
    // The village's scene, as a tap on the village button loads it over the game.
    StateContext& state = app->contexts().state;
    ASSERT_TRUE(app_test::RunUntil(*app, [&] { return state.appStateEntity().alive(); }));
    state.appStateEntity().isMeta(true);
    ASSERT_TRUE(app_test::RunUntil(*app, [&] { return world.FindScene("Meta") != nullptr; }))
        << "the village's scene never loaded";

    // Every template and every level, each built once below an inactive holder, so that nothing in it wakes. The
    // samples folder holds the engine's own examples, which name the engine tests' behaviours, not the game's.
    engine::SceneObject& holder = world.CreateObject("RequiredFieldsHolder");
    holder.SetActive(false);
    engine::SceneLoader& loader = app->runtime().scenes();
    const std::filesystem::path templates = resources.root() / "templates";
    int built = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(templates)) {
        if (entry.path().extension() != ".json")
            continue;
        if (std::filesystem::relative(entry.path(), templates).begin()->string() == "samples")
            continue;
        std::string name = std::filesystem::relative(entry.path(), templates).replace_extension().generic_string();
        try {
            loader.Instantiate(name, &holder.transform());
            ++built;
        } catch (const std::exception& error) {
            ADD_FAILURE() << name << ": " << error.what();
        }
    }
    auto pack = resources.OpenPack("levels_android");
    for (const std::string& level : pack->names()) {
        loader.Instantiate(pack->Template(level), &holder.transform());
        ++built;
    }
    world.Destroy(holder);
    EXPECT_GT(built, 100) << "too few templates and levels were built to be looking in the right place";

    for (const std::string& gap : gaps)
        ADD_FAILURE() << gap;
}

}  // namespace

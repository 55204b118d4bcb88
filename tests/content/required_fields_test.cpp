// Every reference and list that a behaviour or a config binds as required is filled by the shipped content: the
// configs the game reads, its scenes as a boot loads them, and each template and level built once. A gap names the
// file, the record inside it and the field, so whoever mends the content can go straight there.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <utility>

#include "engine/resources/asset_pack.h"
#include "engine/scene/field_gap.h"
#include "engine/scene/scene_loader.h"
#include "engine/scene/scene_object.h"
#include "root/app_test_support.h"

namespace {

// Gaps the content still has, each a file and a field that the game does not yet fill: they are listed so that the
// check holds everything else now; the test fails on a gap not listed here and on a listed one that is filled.
struct KnownGap {
    const char* file;
    const char* field;
};
constexpr KnownGap kKnownGaps[] = {
    {"templates/base/base_l0_camp.json", "storage"},
    {"templates/base/base_l0_spawn_point.json", "_pixeledPuf"},
    {"templates/base/bld_bot_spawn_point.json", "upgradeZones"},
    {"templates/base/bld_bot_wait_area.json", "marker"},
    {"templates/base/bld_elytra_airport.json", "model"},
    {"templates/base/bld_elytra_airport.json", "CharacterController"},
    {"templates/base/bld_elytra_airport.json", "bombsLabel"},
    {"templates/base/bld_elytra_airport.json", "rightShoulder"},
    {"templates/base/bld_elytra_bomb.json", "bombTemplate"},
    {"templates/base/bld_golem_building.json", "upgradeZones"},
    {"templates/base/bld_launcher.json", "_anim"},
    {"templates/player/hero.json", "PotionReaction"},
    {"templates/player/hero.json", "buffAura"},
    {"templates/player/hero.json", "magnetParticle"},
    {"templates/player/hero.json", "playerBodies"},
    {"templates/player/hero.json", "weapon"},
    {"templates/player/hero.json", "pillar"},
};

bool Known(const engine::FieldGap& gap) {
    for (const KnownGap& known : kKnownGaps)
        if (gap.file == known.file && gap.field == known.field)
            return true;
    return false;
}

std::string Describe(const engine::FieldGap& gap) {
    std::string where = gap.file + ": " + (gap.path.empty() ? "(root)" : gap.path);
    if (!gap.owner.empty())
        where += " (" + gap.owner + ")";
    return where + " leaves the required field '" + gap.field + "' empty";
}

TEST(RequiredFields, EveryShippedFileFillsEveryReferenceAndListItsRulesNeed) {
    std::set<std::string> gaps;  // a template built many times reports its gaps once; kept past the app's shutdown
    std::set<std::pair<std::string, std::string>> knownSeen;
    auto app = app_test::HeadlessApp(app_test::FreshFolder("required-fields"));
    ASSERT_NE(app, nullptr);
    engine::Resources& resources = app->runtime().resources();
    resources.SetFieldGapObserver([&](const engine::FieldGap& gap) {
        if (Known(gap))
            knownSeen.emplace(gap.file, gap.field);
        else
            gaps.insert(Describe(gap));
    });

    // The configs and both scenes, as the game loads them.
    app->Boot();
    engine::World& world = app->runtime().world();
    ASSERT_TRUE(app_test::RunUntil(*app, [&] { return world.FindScene("Main") != nullptr; }))
        << "the Main scene never loaded";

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
    for (const KnownGap& known : kKnownGaps)
        EXPECT_TRUE(knownSeen.contains({known.file, known.field}))
            << known.file << " now fills '" << known.field << "': take it off the list of known gaps";
}

}  // namespace

/*
 * Writes small JSON files through the SceneData fixture, loads them as templates or config records
 * and compares the bound fields with the text. Behaviours and plain records describe their fields
 * to the same FieldBinder, so both paths are checked against one set of rules. The later tests
 * turn to data that is incomplete, which is reported to an observer while the load succeeds, and
 * to data that is wrong, which throws a LoadError and must leave nothing in the world.
 */
#include <gtest/gtest.h>

#include "scene_test_support.h"

using namespace scene_test;

namespace {

// A plain config record, bound the same way as a behaviour.
struct ArenaConfig {
    int waves = 0;
    Kind boss = Kind::Melee;
    std::vector<Stats> squads;
    Ref<Sound> music;
    Ref<SceneTemplate> camp;
    // Each name is the key looked up in the data. Field reports a reference or list that ends up
    // empty, while Optional lets it stay empty and takes the reason why.
    void Bind(FieldBinder& b) {
        b.Field("camp", camp);
        b.Field("waves", waves);
        b.Field("boss", boss);
        b.Field("squads", squads);
        b.Optional("music", music, "an arena may be fought in silence");
    }
};

}  // namespace

TEST_F(SceneData, EveryFieldKindIsBound) {
    Write("templates/unit.json", R"({
      "layer": "Enemy",
      "behaviours": [ { "type": "Unit", "enabled": false, "mask": ["Default", "Ground"],
        "count": 3, "speed": 2.5, "armed": true, "label": "scout", "kind": "Flying",
        "offset": [1, 2, 3], "turn": [0, 90, 0], "tint": "#ff800080", "area": { "center": [0, 1, 0], "size": [4, 2, 6] },
        "ramp": [[0, 0], [1, 10, 0.5, 0.5]], "path": [[0, 1], [2, 3]],
        "stats": { "health": 40, "tags": ["tough"] }, "squads": [ { "health": 1 }, { "health": 2, "tags": [] } ],
        "cry": "roar", "step": "roar", "glow": [ { "time": 1, "color": "#ffffff" }, { "time": 0, "color": [1, 0, 0] } ] } ]
    })");
    SceneObject& object = loader().Instantiate("unit");
    auto* unit = object.GetBehaviour<scene_test::Unit>();
    ASSERT_NE(unit, nullptr);
    EXPECT_FALSE(unit->enabled());
    EXPECT_EQ(unit->count, 3);
    EXPECT_FLOAT_EQ(unit->speed, 2.5f);
    EXPECT_TRUE(unit->armed);
    EXPECT_EQ(unit->label, "scout");
    EXPECT_EQ(unit->kind, Kind::Flying);
    EXPECT_EQ(unit->offset, Vec3(1, 2, 3));
    // The turn is given as angles in degrees; the comparison has a tolerance because rotating the
    // vector rounds.
    EXPECT_NEAR((unit->turn * Vec3(0, 0, 1)).x, 1, 1e-5) << "yaw 90 faces +x";
    // The digits are read as red, green, blue, alpha: in ff800080 green and alpha are 0x80, which
    // is 128 of 255.
    EXPECT_NEAR(unit->tint.g, 128.0f / 255, 1e-5);
    EXPECT_NEAR(unit->tint.a, 128.0f / 255, 1e-5);
    // The data gives the full size, 4 by 2 by 6, and the bounds keep half of it on each side of
    // the centre.
    EXPECT_EQ(unit->area.extents, Vec3(2, 1, 3));
    EXPECT_FLOAT_EQ(unit->ramp.Evaluate(1), 10);
    // A ramp key is time and value, with tangents after them if wanted: the first key has two
    // numbers, this one four.
    EXPECT_EQ(unit->ramp.keys()[1].inTangent, 0.5f);
    EXPECT_EQ(unit->path, (std::vector<Vec2>{{0, 1}, {2, 3}}));
    EXPECT_EQ(unit->stats.health, 40);
    EXPECT_EQ(unit->stats.tags, std::vector<std::string>{"tough"});
    ASSERT_EQ(unit->squads.size(), 2u);
    EXPECT_EQ(unit->squads[1].health, 2);
    EXPECT_EQ(unit->cry.get(), sounds[0].get());
    // Two fields that name the same asset get the same object, whether they hold it through a Ref
    // or not.
    EXPECT_EQ(unit->step, sounds[0].get());
    ASSERT_EQ(unit->glow.keys().size(), 2u);
    EXPECT_EQ(unit->glow.Evaluate(0), (Color{1, 0, 0, 1})) << "gradient keys are put in time order";
    // Halfway between red at 0 and white at 1, green and blue have risen to 0.5.
    EXPECT_EQ(unit->glow.Evaluate(0.5f), (Color{1, 0.5f, 0.5f, 1}));
    EXPECT_EQ(object.layer(), world.LayerIndex("Enemy"));
    // Default is bit 0, hence the plain 1; the bit for Ground is looked up by its layer name.
    EXPECT_EQ(unit->mask.bits, 1U | 1U << world.LayerIndex("Ground"));
}

TEST_F(SceneData, ConfigsUseTheSameBinder) {
    // The line starting with slashes is part of the data, so the load also shows that the reader
    // accepts comments.
    Write("Configs/Arena.json", R"({
      // designers leave notes
      "waves": 4, "boss": "Ranged", "squads": [ { "health": 9 } ], "music": null, "camp": "camp" })");
    Write("templates/camp.json", R"({ "name": "Camp" })");
    Write("Configs/Beach.json", "{}");
    ArenaConfig config;
    // Set beforehand so that the null in the file has something to clear; an empty reference would
    // pass the check below even if null were ignored.
    config.music = sounds[0].get();
    resources().LoadRecord("Configs/Arena", config);
    EXPECT_EQ(config.waves, 4);
    EXPECT_EQ(config.boss, Kind::Ranged);
    ASSERT_EQ(config.squads.size(), 1u);
    EXPECT_EQ(config.squads[0].health, 9);
    EXPECT_FALSE(config.music) << "null empties an asset reference";
    ASSERT_TRUE(config.camp) << "templates are assets that configs name";
    EXPECT_EQ(loader().Instantiate(*config.camp).name(), "Camp");
    // The names come with their folder and without the extension, the form that LoadRecord takes.
    EXPECT_EQ(resources().List("Configs"), (std::vector<std::string>{"Configs/Arena", "Configs/Beach"}));
    ArenaConfig defaults;
    defaults.waves = 7;
    resources().LoadRecord("Configs/Beach", defaults);
    EXPECT_EQ(defaults.waves, 7) << "a field the data leaves out keeps its default";
}

// A required reference or list that the data leaves out, gives as null or as an empty list is reported with its file,
// its record and its name; one the data or the code's default fills, or one bound as optional, is not.
TEST_F(SceneData, RequiredFieldsLeftEmptyAreReported) {
    std::vector<std::string> gaps;
    resources().SetFieldGapObserver(
        [&](const FieldGap& gap) { gaps.push_back(gap.file + " " + gap.path + " " + gap.owner + "." + gap.field); });
    Write("templates/links.json", R"({ "children": [ { "name": "Post" }, { "name": "Gate",
      "behaviours": [ { "type": "Linker", "target": "Post", "partner": null, "others": [] } ] } ] })");
    loader().Instantiate("links");
    // Gate is the second child, hence children[1]. Its target is found and not reported; others is
    // an empty list, anchor is left out and partner is null, so all three are.
    EXPECT_EQ(gaps, (std::vector<std::string>{"templates/links.json children[1].behaviours[0] Linker.others",
                                              "templates/links.json children[1].behaviours[0] Linker.anchor",
                                              "templates/links.json children[1].behaviours[0] Linker.partner"}))
        << "lists are looked at as read, scene references once the copy's references are set";

    gaps.clear();
    Write("Configs/Arena.json", R"({ "squads": [ { "tags": ["a"] }, { "tags": [] } ] })");
    ArenaConfig config;
    resources().LoadRecord("Configs/Arena", config);
    // A config's own fields have neither a path nor an owner, which leaves two spaces before
    // ".camp". The second squad has a path but no owner name either, and the first has a tag and
    // is not reported.
    EXPECT_EQ(gaps, (std::vector<std::string>{"Configs/Arena.json  .camp", "Configs/Arena.json squads[1] .tags"}))
        << "a nested record names its place; the optional music is not asked for";

    gaps.clear();
    Write("Configs/Beach.json", R"({ "camp": null })");
    ArenaConfig defaults;
    // The file leaves squads out, so this list stays; its one entry has a tag as well, so no gap
    // is left inside it.
    defaults.squads = {Stats{0, {"from code"}}};
    resources().LoadRecord("Configs/Beach", defaults);
    EXPECT_EQ(gaps, std::vector<std::string>{"Configs/Beach.json  .camp"}) << "a list filled by its default is there";
}

// Each broken file names itself, the place in it, and what was wanted there.
TEST_F(SceneData, LoadErrorsNameFilePathAndExpectation) {
    struct Case {
        const char* what;
        const char* json;
        const char* path;
        // Searched for as a part of the message, while the path has to match exactly.
        const char* expected;
    };
    // Indices in the paths count from zero, so squads[1] is the second squad. Text that is not
    // valid JSON has no record to point at, and its path gives the line instead.
    const Case cases[] = {
        {"unknown field", R"({ "behaviours": [ { "type": "Unit", "sped": 1 } ] })", "behaviours[0].sped",
         "unknown key 'sped'; expected one of: type, enabled, id, count, speed"},
        {"unknown object key", R"({ "children": [ { "nmae": "x" } ] })", "children[0].nmae", "unknown key 'nmae'"},
        {"fraction for an int", R"({ "behaviours": [ { "type": "Unit", "count": 1.5 } ] })", "behaviours[0].count",
         "expected a whole number, found a number"},
        {"text for a bool", R"({ "behaviours": [ { "type": "Unit", "armed": "yes" } ] })", "behaviours[0].armed",
         "expected true or false, found a string"},
        {"short vector", R"({ "position": [1, 2] })", "position", "expected a list of 3 numbers, found a list"},
        {"unknown enum name", R"({ "behaviours": [ { "type": "Unit", "kind": "Swimming" } ] })", "behaviours[0].kind",
         "(Melee, Ranged, Flying), found 'Swimming'"},
        {"nested record", R"({ "behaviours": [ { "type": "Unit", "squads": [ {}, { "health": "x" } ] } ] })",
         "behaviours[0].squads[1].health", "expected a whole number, found a string"},
        {"dangling path", R"({ "behaviours": [ { "type": "Linker", "target": "Body/Hed" } ] })", "behaviours[0].target",
         "found nothing at 'Body/Hed'"},
        {"dangling id", R"({ "behaviours": [ { "type": "Linker", "target": "#ghost" } ] })", "behaviours[0].target",
         "found nothing at '#ghost'"},
        {"reference of the wrong type",
         R"({ "children": [ { "name": "Plain" } ], "behaviours": [ { "type": "Linker", "partner": "Plain" } ] })",
         "behaviours[0].partner", "expected a scene_test::Linker at 'Plain', found none"},
        {"unknown behaviour", R"({ "behaviours": [ { "type": "Wizard" } ] })", "behaviours[0].type",
         "expected a registered behaviour type, found 'Wizard'"},
        {"unknown asset", R"({ "behaviours": [ { "type": "Unit", "cry": "meow" } ] })", "behaviours[0].cry",
         "expected the name of a sound, found 'meow', which names none"},
        {"missing nested template", R"({ "children": [ { "template": "ghost" } ] })", "children[0].template",
         "expected the name of a template, found 'ghost'"},
        {"id used twice", R"({ "id": "a", "children": [ { "id": "a" } ] })", "children[0].id", "found 'a' again"},
        {"not JSON", R"({ "name": )", "line 1", "valid JSON"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Write("templates/bad.json", c.json);
        Resources fresh(resources().root());  // templates are cached; read this one anew
        // The new Resources needs its own sound lookup. This one finds no sound by any name, which
        // is what makes "meow" an unknown asset.
        fresh.assets().Register<Sound>("sound", [](std::string_view) -> Sound* { return nullptr; });
        // All cases load into the fixture's one world, so the object count at the end covers every
        // failed load together.
        SceneLoader loader(world, fresh, registry);
        try {
            loader.Instantiate("bad");
            // Reached only when nothing was thrown. It records the failure without leaving the
            // test, so the remaining cases still run.
            ADD_FAILURE() << "loaded";
        } catch (const LoadError& e) {
            EXPECT_EQ(e.file(), "templates/bad.json");
            EXPECT_EQ(e.path(), c.path);
            EXPECT_NE(e.expected().find(c.expected), std::string::npos) << e.what();
        }
    }
    try {
        loader().Instantiate("nothing_here");
        ADD_FAILURE() << "loaded a missing file";
    } catch (const LoadError& e) {
        EXPECT_EQ(e.file(), "templates/nothing_here.json");
        EXPECT_NE(e.expected().find("found none"), std::string::npos);
    }
    EXPECT_THROW(resources().Locate("../etc/passwd"), LoadError) << "names stay inside the assets folder";
    // The count is taken after a full frame, so what must be empty is the world once that frame's
    // work is done.
    Frame();
    EXPECT_EQ(world.objectCount(), 0) << "nothing of a failed load stays";
}

// Config catalogs: which catalog answers, what a missing config or catalog says, and that a bad record names its
// file and the path inside it. Also that the shipped configs load with playable values.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "core/configs/configs_catalogs_manager.h"
#include "engine/resources/resources.h"
#include "engine/scene/load_error.h"
#include "root/app_test_support.h"
#include "root/game_configs_catalog.h"

namespace {

// Writes small catalog and record files into a folder of the test's own, loads them through
// ConfigsCatalogsManager and checks which record answers or which error comes out. Write and
// Catalog prepare the files, and LoadCatalogs must run after them for a change to be seen. The
// last test uses no fixture and loads the shipped configs through a headless application.
class Catalogs : public ::testing::Test {
protected:
    void SetUp() override {
        // The test's name is part of the folder name, which keeps the files of different tests
        // apart.
        root = app_test::FreshFolder("configs-" +
                                     std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        resources = std::make_unique<engine::Resources>(root);
        // The catalog classes must be registered before a load, since a catalog file names its
        // class and an unknown name stops the load.
        RegisterGameCatalogs(manager);
    }
    void Write(const std::string& name, const std::string& text) { app_test::WriteFile(root / name, text); }
    // A catalog naming a tutorial record; `selected` as given.
    void Catalog(const std::string& file, bool selected, const std::string& tutorialRecord) {
        std::string text =
            std::string(R"({ "catalog": "GameConfigsCatalog", "selected": )") + (selected ? "true" : "false");
        // An empty name leaves the field out, which makes a catalog that holds no TutorialConfig.
        if (!tutorialRecord.empty())
            text += R"(, "tutorialConfig": ")" + tutorialRecord + "\"";
        Write("Configs/" + file + ".json", text + " }");
    }

    std::filesystem::path root;
    // A pointer, because the root folder is known only once SetUp runs.
    std::unique_ptr<engine::Resources> resources;
    ConfigsCatalogsManager manager;
};

TEST_F(Catalogs, SelectionPicksTheLastMarkedOrElseTheFirstLoaded) {
    // The two records hold opposite values, so skipTutorial tells which catalog answered.
    Write("Configs/T/Skip.json", R"({ "skipTutorial": true })");
    Write("Configs/T/Play.json", R"({ "skipTutorial": false })");
    // The marks and the first catalog's record go in; the answer and the marks after loading come
    // out. With neither marked, the first becomes selected and its Skip record gives true. With
    // only the second marked, its Play record gives false. With both marked, the first that holds
    // the config answers.
    struct Case {
        bool firstMarked, secondMarked;
        const char* firstRecord;
        bool skipExpected;
        bool firstSelected, secondSelected;
    } cases[] = {
        {false, false, "T/Skip", true, true, false},
        {false, true, "T/Skip", false, false, true},
        {true, true, "T/Skip", true, true, true},
        {true, true, "", false, true, true},  // the first holds none: the second answers
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.firstMarked << c.secondMarked << c.firstRecord);
        Catalog("A", c.firstMarked, c.firstRecord);
        Catalog("B", c.secondMarked, "T/Play");
        const auto& loaded = manager.LoadCatalogs(*resources);
        // Also holds on later rows with the same manager: a load replaces the earlier catalogs and
        // does not add to them.
        ASSERT_EQ(loaded.size(), 2u);
        EXPECT_EQ(loaded[0]->selected, c.firstSelected);
        EXPECT_EQ(loaded[1]->selected, c.secondSelected);
        EXPECT_EQ(manager.GetConfig<TutorialConfig>().skipTutorial, c.skipExpected);
        // Asking for a catalog by its class gives the first loaded, even in the row where only the
        // second is selected.
        EXPECT_EQ(manager.GetCatalog<GameConfigsCatalog>(), loaded[0]);
    }
}

TEST_F(Catalogs, MissingCatalogsAndConfigsSayWhat) {
    // This record lies in a subfolder and no catalog names it, so the folder still counts as
    // having no catalogs.
    Write("Configs/T/Play.json", R"({ "skipTutorial": false })");
    try {
        manager.LoadCatalogs(*resources);
        // FAIL returns from the test after recording the failure, so a load that doesn't throw
        // never reaches the later steps.
        FAIL() << "no catalog loaded";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "No catalogs found at any Resource folder root");
    }
    Catalog("A", true, "T/Play");
    manager.LoadCatalogs(*resources);
    try {
        // The loaded catalog names only a tutorial record, so the type is known but no catalog
        // holds it.
        manager.GetConfig<GameConfig>();
        FAIL() << "no GameConfig in the catalog";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "Requested config with type   GameConfig   does not exists in any configs catalogs!");
    }
    // Reset drops the loaded catalogs, so even TutorialConfig, which the catalog did name, is no
    // longer found.
    manager.Reset();
    EXPECT_THROW(manager.GetConfig<TutorialConfig>(), std::runtime_error);
}

TEST_F(Catalogs, BadRecordsNameTheFileAndThePathInIt) {
    struct Case {
        const char* record;
        // The expected place inside the record: a field name, or an index for a list element, as
        // in bots[0]. An unknown key is reported under its own name, so a misspelt field is an
        // error and not silently skipped.
        const char* path;
    } cases[] = {
        {R"({ "moneyHeight": "tall" })", "moneyHeight"},
        {R"({ "pushEase": "Wobbly" })", "pushEase"},
        {R"({ "bots": ["no_such_template"] })", "bots[0]"},
        {R"({ "moneyHieght": 0.1 })", "moneyHieght"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.record);
        Write("Configs/G/GameConfig.json", c.record);
        Write("Configs/A.json", R"({ "catalog": "GameConfigsCatalog", "gameConfig": "G/GameConfig" })");
        try {
            manager.LoadCatalogs(*resources);
            FAIL() << "loaded a bad record";
        } catch (const engine::LoadError& e) {
            // Only the end of the name is searched for, as the error may carry the folder too. The
            // file named is the nested record, not the catalog A.json that led to it.
            EXPECT_NE(e.file().find("GameConfig.json"), std::string::npos) << e.file();
            EXPECT_EQ(e.path(), c.path);
        }
    }
}

TEST_F(Catalogs, UnknownCatalogClassOrMissingRecordStopsTheLoad) {
    Write("Configs/A.json", R"({ "catalog": "ShopCatalog" })");
    EXPECT_THROW(manager.LoadCatalogs(*resources), engine::LoadError);
    // Overwrites the same catalog file: the class is now known, but the record it points to does
    // not exist.
    Write("Configs/A.json", R"({ "catalog": "GameConfigsCatalog", "gameConfig": "G/Missing" })");
    EXPECT_THROW(manager.LoadCatalogs(*resources), engine::LoadError);
}

// Loads the shipped records and checks mostly ranges, so tuning a value within its range keeps the
// test passing, while the values compared exactly have to be changed here as well.
TEST(ShippedConfigs, LoadWithPlayableValues) {
    // The application's resources: they know how to name sounds.
    auto app = app_test::HeadlessApp(app_test::FreshFolder("shipped-configs"));
    ConfigsCatalogsManager manager;
    RegisterGameCatalogs(manager);
    manager.LoadCatalogs(app->runtime().resources());
    const GameConfig& game = manager.GetConfig<GameConfig>();
    EXPECT_GT(game.screenTimeDuration, 0);
    EXPECT_GE(game.timeDeactivateAllBuldings, 1.0f);
    EXPECT_EQ(game.GroundBlocksMaterials.size(), 2u);
    EXPECT_GT(game.StarterMoneyStackAmount(), 0);
    EXPECT_GT(game.CollectedMoneyPerFrame, 0);
    EXPECT_GT(game.wardenHealthMultiplay, 0);
    EXPECT_EQ(game.EnderanGoldDrop, 5);
    EXPECT_GT(manager.GetConfig<BonusLevelSettingsConfig>().ExitTransitionDuration, 0);
    EXPECT_GT(manager.GetConfig<MetaConfig>().SceneTransitionDuration, 0);
    EXPECT_FALSE(manager.GetConfig<TutorialConfig>().skipTutorial);
    (void)manager.GetConfig<DebugLogConfig>();
    EXPECT_EQ(manager.GetConfig<BuffColorConfig>().Gift, "icon_star");
    // The audio config is looked up by its record type, and the config itself sits in the record's
    // value.
    const AudioConfig& audio = manager.GetConfig<AudioConfigRecord>().value;
    EXPECT_TRUE(audio.buttonSound.clip);
    EXPECT_TRUE(audio.MainThemeMusic());
}

}  // namespace

// Each main level's silver, as its content lays it out with no advert, pays for what its camp offers. The buildings
// and their upgrades reset after every main level while the wallet carries over. Checked here:
// - the silver of the level's villagers' chests (and on the first level the starter stack) buys every building
//   open at the hero level the level starts with, the first bot house only on the first level, as it stays bought;
// - the upgrade steps of those buildings (the armoury's, the golem works'), each on the first level that offers it
//   at its start, are paid from that silver with what the levels before left in the wallet.
// Not checked: the first bot house's upgrades and the later levels' repeats of an upgrade, which the fallen bots'
// silver (one coin each) pays as the battles go; and the gold that takes the hero to a level's cap. The campaign run
// shows that its bot wins every stage with no advert, not that it reaches each cap (it leaves the forest, capped at
// hero level 3, at level 2).
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "engine/engine_test_support.h"
#include "engine/platform/assets.h"
#include "engine/resources/asset_pack.h"
#include "engine/scene/json_document.h"
#include "engine/scene/scene_template.h"
#include "level_map.h"
#include "template_json.h"

namespace {

using content_test::ReadTemplate;
using nlohmann::json;

// One step of a building's upgrade zone: its price and the hero level it opens at.
struct UpgradeStep {
    int price = 0;
    int heroLevel = 0;
};

// A building the camp sells for silver, from its template's first behaviour, with its upgrade zone's steps.
struct Building {
    std::string name;
    int price = 0;
    int heroLevel = 0;
    bool first = false;  // the first bot house, which stays bought from level to level
    std::vector<UpgradeStep> upgrades;
};

// Every object of a tree, depth first.
template <class Visit>
void Walk(const json& object, const Visit& visit) {
    visit(object);
    if (const auto children = object.find("children"); children != object.end() && children->is_array())
        for (const json& child : *children)
            Walk(child, visit);
}

TEST(LevelBudget, EachMainLevelsCoinsPayForWhatItsCampOffers) {
    const auto found = engine::FindAssetsFolder();
    ASSERT_TRUE(found.has_value());
    const std::filesystem::path assets = *found;
    const json config = ReadTemplate(assets / "Configs/Game/GameConfig.json");
    const json rows = ReadTemplate(assets / "Configs/Levels/GameLevelsConfigData.json").at("LevelInfos");
    const int chestSilver = config.at("chestSilverCount").get<int>();

    std::vector<Building> buildings;
    const json camp = ReadTemplate(assets / "templates/base/base_l0_camp.json");
    for (const json& child : camp.at("children")) {
        if (!child.contains("template"))
            continue;
        const json made = ReadTemplate(assets / "templates" / (child.at("template").get<std::string>() + ".json"));
        const json& view = made.at("behaviours").at(0);
        if (!view.contains("price"))
            continue;
        const int level = view.value("targetPlayerLevelForActiveBuild", view.value("targetPlayerLevelForActive", 1));
        Building building{child.at("name").get<std::string>(), view.at("price").get<int>(), level,
                          view.value("firstBuild", false)};
        // The upgrade zone is a template placed inside the building's own.
        Walk(made, [&](const json& object) {
            if (!object.contains("template"))
                return;
            const json zone = ReadTemplate(assets / "templates" / (object.at("template").get<std::string>() + ".json"));
            if (const json* steps = content_test::Behaviour(zone, "UpgradeZoneView"))
                for (std::size_t i = 0; i < steps->at("upgradePrice").size(); ++i)
                    building.upgrades.push_back({steps->at("upgradePrice").at(i).get<int>(),
                                                 steps->at("playerLevelForActive").at(i).get<int>()});
        });
        buildings.push_back(building);
    }
    ASSERT_GE(buildings.size(), 3u) << "the bot house, the armoury and the golem works";
    int zoneSteps = 0;
    for (const Building& building : buildings)
        zoneSteps += building.first ? 0 : static_cast<int>(building.upgrades.size());
    ASSERT_GE(zoneSteps, 3) << "the armoury's two steps and the golem works' one";

    // The chests' silver of each main level, summed over its stages.
    engine::AssetPack pack("levels_android", assets / "levels_android");
    std::map<int, int> chests;
    std::map<int, int> caps;
    for (const json& row : rows) {
        const int number = row.at("LevelNumber").get<int>();
        caps[number] = row.at("MaxPlayerLevel").get<int>();
        int& silver = chests[number];
        Walk(pack.Template(row.at("LevelName").get<std::string>()).document().root, [&](const json& object) {
            const std::string made = object.value("template", "");
            // A caged villager leaves a money chest unless the level makes it a skin chest.
            if (made == "units/villager_caged" && object.dump().find("SkinChest") == std::string::npos)
                silver += chestSilver;
        });
    }

    int wallet = 0;  // what the levels before left over
    for (const auto& [number, chestsSilver] : chests) {
        SCOPED_TRACE("main level " + std::to_string(number));
        const int startLevel = number == 0 ? 1 : caps.at(number - 1);
        const int previousStart = number == 0 ? 0 : (number == 1 ? 1 : caps.at(number - 2));
        int silverOwed = 0;
        int upgradesOwed = 0;
        std::string what;
        std::string upgrades;
        for (const Building& building : buildings) {
            if (building.heroLevel > startLevel || (number != 0 && building.first))
                continue;
            silverOwed += building.price;
            what += " " + building.name;
            for (const UpgradeStep& step : building.upgrades)
                if (!building.first && step.heroLevel <= startLevel && step.heroLevel > previousStart) {
                    upgradesOwed += step.price;
                    upgrades += " " + building.name + "@" + std::to_string(step.heroLevel);
                }
        }
        const int silver = chestsSilver + (number == 0 ? config.at("starterMoneyStackAmount").get<int>() : 0);
        EXPECT_GE(silver, silverOwed) << "the silver of the chests does not buy" << what;
        wallet += silver;
        EXPECT_GE(wallet, silverOwed + upgradesOwed)
            << "the silver of the chests and the wallet does not buy" << what << " and the upgrades" << upgrades;
        wallet -= silverOwed + upgradesOwed;
    }
}

}  // namespace

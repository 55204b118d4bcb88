// Each main level's silver, as its content lays it out with no advert, pays for the buildings its camp offers: the
// camp is rebuilt on every main level, so the silver of the level's villagers' chests (and on the first level the
// starter stack) buys every building open at the hero level the level starts with. Fallen bots' silver and what is
// carried over come on top, for the upgrades. (That each level's gold takes the hero to its cap, the campaign shows:
// its bot reaches the cap on every level.)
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

namespace {

using nlohmann::json;

json Read(const std::filesystem::path& file) {
    return json::parse(engine::testing::ReadFile(file), nullptr, true, true);
}

// A building the camp sells for silver, from its template's first behaviour.
struct Building {
    std::string name;
    int price = 0;
    int heroLevel = 0;
    bool first = false;  // the first bot house, which stays bought from level to level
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
    const json config = Read(assets / "Configs/Game/GameConfig.json");
    const json rows = Read(assets / "Configs/Levels/GameLevelsConfigData.json").at("LevelInfos");
    const int chestSilver = config.at("chestSilverCount").get<int>();

    std::vector<Building> buildings;
    const json camp = Read(assets / "templates/base/base_l0_camp.json");
    for (const json& child : camp.at("children")) {
        if (!child.contains("template"))
            continue;
        const json view =
            Read(assets / "templates" / (child.at("template").get<std::string>() + ".json")).at("behaviours").at(0);
        if (!view.contains("price"))
            continue;
        const int level = view.value("targetPlayerLevelForActiveBuild", view.value("targetPlayerLevelForActive", 1));
        buildings.push_back(
            {child.at("name").get<std::string>(), view.at("price").get<int>(), level, view.value("firstBuild", false)});
    }
    ASSERT_GE(buildings.size(), 3u) << "the bot house, the armoury and the golem works";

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

    for (const auto& [number, chestsSilver] : chests) {
        SCOPED_TRACE("main level " + std::to_string(number));
        const int startLevel = number == 0 ? 1 : caps.at(number - 1);
        int silverOwed = 0;
        std::string what;
        for (const Building& building : buildings)
            if (building.heroLevel <= startLevel && (number == 0 || !building.first)) {
                silverOwed += building.price;
                what += " " + building.name;
            }
        const int silver = chestsSilver + (number == 0 ? config.at("starterMoneyStackAmount").get<int>() : 0);
        EXPECT_GE(silver, silverOwed) << "the silver of the chests does not buy" << what;
    }
}

}  // namespace

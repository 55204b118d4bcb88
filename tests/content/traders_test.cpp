// The traders in the shipped game: each level's last stage has a trader beside its flag (level 3's lays his buffs
// out on pads on the ground, the others sell them from the panel), and the skin trader's stall in the camp opens
// the skin shop to a hero who walks onto it once he is strong enough.
#include <gtest/gtest.h>

#include <string>

#include "core/common/detection_area.h"
#include "driver/driver.h"
#include "driver/returning_player.h"
#include "ecs/contexts.h"
#include "engine/platform/assets.h"
#include "engine/resources/asset_pack.h"
#include "engine/resources/resources.h"
#include "engine/scene/json_document.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/scene_template.h"
#include "engine/scene/world.h"
#include "game/levels/table/level_authoring.h"
#include "game/trade/shop/skin_trader_view.h"
#include "root/driver_test_support.h"

namespace {

bool HasChildFromTemplate(const nlohmann::json& object, const std::string& name) {
    if (!object.contains("children"))
        return false;
    for (const nlohmann::json& child : object["children"])
        if (child.value("template", "") == name)
            return true;
    return false;
}

TEST(Traders, EveryLevelsLastStageHasATraderBesideItsFlag) {
    const auto assets = engine::FindAssetsFolder();
    ASSERT_TRUE(assets.has_value());
    engine::Resources resources(*assets);
    engine::AssetPack pack("levels_android", *assets / "levels_android");
    GameLevelsConfig levels;
    resources.LoadRecord(GameLevelsConfig::kResourceName, levels);
    ASSERT_FALSE(levels.gameLevelStage.empty());
    for (size_t i = 0; i < levels.gameLevelStage.size(); ++i) {
        const std::string& last = levels.gameLevelStage[i].gameLevels.back().LevelView();
        SCOPED_TRACE("level " + std::to_string(i) + ", " + last);
        const nlohmann::json& root = pack.Template(last).document().root;
        const char* flag = i == 3 ? "levels/lvl_winner_flag_pads" : "levels/lvl_winner_flag_trader";
        EXPECT_TRUE(HasChildFromTemplate(root, flag));
        EXPECT_FALSE(HasChildFromTemplate(root, "levels/lvl_winner_flag"));
    }
}

// A new player's camp has the stall but keeps it hidden; saved on level 1 with the hero at level 4, the stall
// stands in the camp and walking onto it opens the shop.
TEST(Traders, TheSkinTradersStallInTheCampOpensTheShop) {
    playtest::Driver driver(playtest::RunSettings{}, driver_test::BootShippedGame);
    ASSERT_TRUE(driver.Boot());
    driver.Do("wait 2s");
    auto* stall = driver.game()->runtime().world().FindBehaviour<SkinUIVendorActivateView>(true);
    ASSERT_NE(stall, nullptr) << "the camp places the stall";
    EXPECT_FALSE(stall->object().activeInHierarchy()) << "hidden on the first level";

    driver_test::RestartOnRow(driver, {.row = 1, .heroLevel = 4});
    if (HasFatalFailure())
        return;
    stall = driver.game()->runtime().world().FindBehaviour<SkinUIVendorActivateView>(true);
    ASSERT_NE(stall, nullptr);
    EXPECT_TRUE(stall->object().activeInHierarchy());
    ASSERT_NE(stall->availableZone.get(), nullptr);
    const engine::Vec3 zone = stall->availableZone->WorldBounds().center;
    driver.Do("steer " + std::to_string(zone.x) + " 0 " + std::to_string(zone.z) + " 0.5");
    driver.Do("wait 1s");
    driver.Do("expect Ui SkinUiVendor VendorUIActivity.Value == true");
    EXPECT_TRUE(driver.ok()) << driver.failureText();
}

}  // namespace

// The bonus levels in the shipped game, by touch: the star button opens the list, a row's play button starts its
// level, the flag of the first cave takes the hero home with its gems, its key chest, health chest and deaths are
// played, and the second cave and the shipwreck are left by their exit buttons after a key has opened a door.
#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <string>

#include "driver/campaign/campaign_bot.h"
#include "driver/driver.h"
#include "ecs/contexts.h"
#include "engine/app/runtime.h"
#include "engine/camera/virtual_camera.h"
#include "engine/ecs/members.h"
#include "engine/platform/assets.h"
#include "engine/platform/platform.h"
#include "engine/render/box_model.h"
#include "engine/resources/asset_pack.h"
#include "engine/scene/json_document.h"
#include "engine/scene/scene_template.h"
#include "engine/scene/world.h"
#include "engine/ui/portrait_sprites.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_text.h"
#include "game/base/money/money_stacks.h"
#include "game/levels/bonus/bonus_entry_views.h"
#include "game/levels/camera/level_camera_framing.h"
#include "game/levels/doors/door_views.h"
#include "game/units/model/unit_services.h"
#include "root/driver_test_support.h"
#include "ui/screens/ui_game_screen.h"

namespace {

using engine::ecs::Matcher;

const char* const kExitYes = "UIRoot/Interface/GameScreen/BonusLevelExitConfirmationWindow/Panel/Yes";

GameContext& Game(playtest::Driver& driver) {
    return driver.game()->contexts().game;
}
engine::World& World(playtest::Driver& driver) {
    return driver.game()->runtime().world();
}
// The exit button, yes in its confirmation window, and the way home.
void LeaveByTheExitButton(playtest::Driver& driver) {
    driver.Do("tap BonusLevelExitButton");
    driver.Do("wait 30");
    driver.Do(std::string("tap ") + kExitYes);
    driver.Do("wait 6s");
}

TEST(BonusLevelsScenario, TheFirstCaveIsEnteredFromTheListAndItsFlagTakesTheHeroHome) {
    playtest::Driver driver(playtest::RunSettings{}, driver_test::BootShippedGame);
    driver_test::StartOnRow(driver, {.row = 1, .heroLevel = 3});
    const int gems = Game(driver).userDataEntity().userDataHardCurrency().value;
    playtest::EnterBonusLevel(driver, 0);
    ASSERT_TRUE(driver.ok()) << driver.failureText();

    GameEntity profile = Game(driver).userDataEntity();
    ASSERT_NE(World(driver).FindObject("lvl_cave_0"), nullptr);
    EXPECT_EQ(profile.userDataLevelType().Value, LevelType::Bonus);
    EXPECT_TRUE(profile.isBonusLevelLaunch());
    EXPECT_EQ(World(driver).FindObject("BonusLevelExitButton"), nullptr) << "the first cave is left by its flag";
    EXPECT_EQ(World(driver).FindObject("BonusLevelEnterButton"), nullptr);
    EXPECT_EQ(MemberCount(Game(driver), units::LivingEnemies()), 7);
    EXPECT_EQ(MemberCount(Game(driver), GameMatcher::Key), 1);
    EXPECT_EQ(MemberCount(Game(driver), GameMatcher::ChestKey), 1);
    EXPECT_EQ(MemberCount(Game(driver), GameMatcher::ChestBonusPack), 2);
    EXPECT_EQ(MemberCount(Game(driver), GameMatcher::BonusLevelTutorialTrigger), 1);
    EXPECT_EQ(MemberCount(Game(driver), GameMatcher::WinnerFlag), 1);

    // The cave's squads fall (the fight itself is the battle's to show); then the hero walks up to the flag.
    for (GameEntity enemy : Members(Game(driver), units::LivingEnemies()))
        enemy.ReplaceHealth(0);
    driver.Do("wait 3s");
    EXPECT_TRUE(Members(Game(driver), GameMatcher::WinnerFlag).front().availableWinnerFlag().value);
    driver.Do("steer 0 0 54 1");
    driver.Do("wait 9s");
    ASSERT_TRUE(driver.ok()) << driver.failureText();
    profile = Game(driver).userDataEntity();
    EXPECT_EQ(profile.userDataHardCurrency().value, gems + 10);
    const auto bonusData = Members(Game(driver), GameMatcher::BonusLevelUserData);
    ASSERT_EQ(bonusData.size(), 1u);
    EXPECT_EQ(bonusData.front().completedBonusLevel().Value, 0);
    // The win ends on the victory screen, whose continue button the reward multiplier shows once the player has
    // chosen; its request is raised here. The button brings the main level back.
    driver.game()->contexts().ui.CreateEntity().AddContinueGameButtonVisibilityChangeRequest(true);
    driver.Do("wait 5");
    driver.Do("tap ContinueButton");
    driver.Do("wait 4s");
    ASSERT_TRUE(driver.ok()) << driver.failureText();

    profile = Game(driver).userDataEntity();
    EXPECT_EQ(profile.userDataLevelType().Value, LevelType::Main);
    EXPECT_FALSE(profile.isBonusLevelLaunch());
    EXPECT_EQ(World(driver).FindObject("lvl_cave_0"), nullptr);
    EXPECT_NE(World(driver).FindObject("lvl_forest_0"), nullptr);
    EXPECT_EQ(profile.userDataGameLevel().value, 1);
    EXPECT_EQ(profile.userDataHardCurrency().value, gems + 10);
    EXPECT_TRUE(driver.ok()) << driver.failureText();
}

// The open list tells its levels apart: each row shows a picture of its own, drawn from one of the game's models.
TEST(BonusLevelsScenario, EachRowOfTheListShowsItsOwnLevelsPicture) {
    playtest::Driver driver(playtest::RunSettings{}, driver_test::BootShippedGame);
    driver_test::StartOnRow(driver, {.row = 1, .heroLevel = 6});
    driver.Do("tap BonusLevelEnterButton");
    driver.Do("wait 30");
    ASSERT_TRUE(driver.ok()) << driver.failureText();
    const auto assets = engine::FindAssetsFolder();
    ASSERT_TRUE(assets.has_value());
    std::set<std::string> pictures;
    for (int row = 0; row < 4; ++row) {
        const engine::SceneObject* element = World(driver).FindObject("BonusLevel_" + std::to_string(row));
        ASSERT_NE(element, nullptr) << row;
        const auto* view = element->GetBehaviour<BonusLevelListElement>();
        ASSERT_NE(view, nullptr);
        ASSERT_TRUE(view->PictureImage && view->PictureImage->sprite) << row;
        const std::string sprite = view->PictureImage->sprite->name();
        ASSERT_TRUE(sprite.starts_with(engine::PortraitSprites::kPrefix)) << row << ": " << sprite;
        EXPECT_NO_THROW(engine::render::LoadBoxModel(
            *assets / "models" / (sprite.substr(engine::PortraitSprites::kPrefix.size()) + ".model")))
            << sprite;
        EXPECT_TRUE(pictures.insert(sprite).second) << "row " << row << " repeats " << sprite;
    }
}

// The first cave's lesson: stepping into its zone stops time and asks for the ability; the prompt goes once Blade
// Fury starts, rather than staying up asking for a tap already made.
TEST(BonusLevelsScenario, TheAbilityLessonsPromptGoesOnceBladeFuryStarts) {
    playtest::Driver driver(playtest::RunSettings{}, driver_test::BootShippedGame);
    driver_test::StartOnRow(driver, {.row = 1, .heroLevel = 3});
    playtest::EnterBonusLevel(driver, 0);
    const auto zones =
        Members(Game(driver), GameMatcher::AllOf({GameMatcher::BonusLevelTutorialTrigger, GameMatcher::Bounds}));
    ASSERT_EQ(zones.size(), 1u) << "the first cave has one lesson zone";
    const engine::Vec3 zone = zones.front().bounds().value.center;
    driver.Do("steer " + std::to_string(zone.x) + " 0 " + std::to_string(zone.z) + " 0.5");
    driver.Do("wait 10");
    const auto* screen = World(driver).FindBehaviour<UIGameScreen>(true);
    ASSERT_NE(screen, nullptr);
    auto promptShows = [&] {
        const engine::SceneObject* prompt = screen->textVillagerScaleGO.get();
        return prompt != nullptr && prompt->activeInHierarchy() && screen->VillagerText.get() != nullptr &&
               screen->VillagerText->text == UIGameScreen::kTapAbility;
    };
    ASSERT_TRUE(promptShows()) << driver.failureText();

    std::string ability;
    for (const std::string& path : driver.TappableButtons())
        if (path.ends_with("/AbilityButton/Face"))
            ability = path;
    ASSERT_FALSE(ability.empty()) << "the lesson shows no ability button";
    driver.Do("tap " + ability);
    driver.Do("wait 10");
    EXPECT_FALSE(promptShows()) << "the prompt stayed up after Blade Fury started";
    EXPECT_TRUE(driver.ok()) << driver.failureText();
}

// The same cave played through by touch alone: the bot fights its squads, takes the flag and answers the victory.
TEST(BonusLevelsScenario, TheFirstCaveIsWonByTouchAlone) {
    playtest::RunSettings settings;
    settings.adverts = "none";
    playtest::Driver driver(settings, driver_test::BootShippedGame);
    driver_test::StartOnRow(driver, {.row = 1, .heroLevel = 3});
    const int gems = Game(driver).userDataEntity().userDataHardCurrency().value;
    playtest::EnterBonusLevel(driver, 0);
    ASSERT_NE(World(driver).FindObject("lvl_cave_0"), nullptr);

    playtest::campaign::CampaignBot bot(driver, {.stages = 1});
    ASSERT_TRUE(bot.Play()) << bot.why();
    ASSERT_EQ(bot.results().size(), 1u);
    EXPECT_TRUE(bot.results()[0].bonus);
    GameEntity profile = Game(driver).userDataEntity();
    EXPECT_EQ(profile.userDataLevelType().Value, LevelType::Main);
    EXPECT_EQ(profile.userDataHardCurrency().value, gems + 10) << "the cave's gems, so it was won, not left";
    EXPECT_EQ(Members(Game(driver), GameMatcher::BonusLevelUserData).front().completedBonusLevel().Value, 0);
    EXPECT_TRUE(driver.ok()) << driver.failureText();
}

// The window that asks before leaving shows the way out: a portrait of the level's own exit portal.
TEST(BonusLevelsScenario, TheExitWindowShowsTheLevelsWayOut) {
    playtest::Driver driver(playtest::RunSettings{}, driver_test::BootShippedGame);
    driver_test::StartOnRow(driver, {.row = 2, .heroLevel = 4});
    playtest::EnterBonusLevel(driver, 1);
    driver.Do("tap BonusLevelExitButton");
    driver.Do("wait 30");
    ASSERT_TRUE(driver.ok()) << driver.failureText();
    // The model the levels' exit portal is drawn with.
    const auto assets = engine::FindAssetsFolder();
    ASSERT_TRUE(assets.has_value());
    std::ifstream file(*assets / "templates/levels/lvl_bonus_exit_portal.json");
    const auto portal = nlohmann::json::parse(file, nullptr, true, true);
    std::string model;
    for (const auto& child : portal.at("children"))
        if (child.value("name", "") == "Arch")
            model = child.at("behaviours").at(0).value("model", "");
    ASSERT_FALSE(model.empty());
    const engine::SceneObject* picture =
        World(driver).FindObject("UIRoot/Interface/GameScreen/BonusLevelExitConfirmationWindow/Panel/Picture/Portal");
    ASSERT_TRUE(picture != nullptr && picture->activeInHierarchy());
    const auto* image = picture->GetBehaviour<engine::UiImage>();
    ASSERT_TRUE(image != nullptr && image->sprite);
    EXPECT_EQ(image->sprite->name(), std::string(engine::PortraitSprites::kPrefix) + model);
}

TEST(BonusLevelsScenario, TheSecondCavesVaultOpensWithAKeyAndItsExitButtonLeadsHome) {
    playtest::Driver driver(playtest::RunSettings{}, driver_test::BootShippedGame);
    driver_test::StartOnRow(driver, {.row = 2, .heroLevel = 4});
    playtest::EnterBonusLevel(driver, 1);
    ASSERT_TRUE(driver.ok()) << driver.failureText();
    ASSERT_NE(World(driver).FindObject("lvl_cave_1"), nullptr);
    EXPECT_NE(World(driver).FindObject("BonusLevelExitButton"), nullptr);
    EXPECT_EQ(MemberCount(Game(driver), units::LivingEnemies()), 9);
    EXPECT_EQ(MemberCount(Game(driver), GameMatcher::AllOf({GameMatcher::Villager, GameMatcher::LockedVillager})), 1);
    EXPECT_EQ(MemberCount(Game(driver), GameMatcher::WinnerFlag), 1);
    EXPECT_EQ(MemberCount(Game(driver), GameMatcher::Key), 2);
    EXPECT_EQ(MemberCount(Game(driver), GameMatcher::ChestBonusPack), 3);

    // A key from the right gallery opens the vault door on the left; the closed door stood in the way.
    driver.Do("steer 11 0 12 0.6");
    driver.Do("wait 0.5s");
    EXPECT_EQ(Game(driver).userDataEntity().userDataKeyInInventory().value, 1);
    driver.Do("steer -2 0 12 1");
    driver.Do("steer -9 0 24 1");
    driver.Do("steer -9 0 28.5 0.4");
    driver.Do("wait 3s");
    GameEntity door = Members(Game(driver), GameMatcher::Door).front();
    EXPECT_TRUE(door.unlockedDoor().value);
    EXPECT_EQ(Game(driver).userDataEntity().userDataKeyInInventory().value, 0);
    driver.Do("wait 2s");
    EXPECT_EQ(World(driver).FindObject("VaultDoor"), nullptr) << "the opened door is gone";

    // Armour found in a cave lasts only while the hero is away from the main levels.
    GameEntity hero = Members(Game(driver), GameMatcher::Player).front();
    hero.ReplaceArmor(50);
    LeaveByTheExitButton(driver);
    ASSERT_TRUE(driver.ok()) << driver.failureText();

    GameEntity profile = Game(driver).userDataEntity();
    EXPECT_EQ(profile.userDataLevelType().Value, LevelType::Main);
    EXPECT_FALSE(profile.isBonusLevelLaunch());
    EXPECT_EQ(World(driver).FindObject("lvl_cave_1"), nullptr);
    EXPECT_NE(World(driver).FindObject("lvl_beach_0"), nullptr);
    EXPECT_EQ(hero.armor().Value, 0);
    EXPECT_LT(driver.game()->heroPosition()->z, 0.0f) << "no portal: the hero starts again in the camp";
    EXPECT_NE(World(driver).FindObject("BonusLevelEnterButton"), nullptr);
    EXPECT_TRUE(driver.ok()) << driver.failureText();
}

// A bonus level hides the camp's starter pile and switches off its attack pad, behind the level's entrance. With
// nothing in hand to spend and the mine's squads still up, the hero's ground arrow hides rather than lead him back
// out of the mine to either.
TEST(BonusLevelsScenario, InTheMineTheArrowNeverLeadsBackToTheCamp) {
    playtest::Driver driver(playtest::RunSettings{}, driver_test::BootShippedGame);
    driver_test::StartOnRow(driver, {.row = 4, .heroLevel = 5});
    playtest::EnterBonusLevel(driver, 1);
    driver.Do("steer 0 0 16 1");
    driver.Do("wait 1s");
    ASSERT_TRUE(driver.ok()) << driver.failureText();
    GameEntity profile = Game(driver).userDataEntity();
    ASSERT_EQ(profile.userDataSilver().value + profile.userDataGold().value, 0);
    ASSERT_GT(MemberCount(Game(driver), units::LivingEnemies()), 0);
    for (GameEntity pile : Members(Game(driver), money::StarterStacks()))
        ASSERT_GT(pile.count().value, 0) << "the pile still holds the coins the level started with";
    for (GameEntity pad : Members(Game(driver), GameMatcher::StartAttackPoint))
        ASSERT_TRUE(pad.startAttackPointSetOffOnBonusLvL().value);
    const auto expectNoArrow = [&](const char* when) {
        int arrows = 0;
        for (GameEntity arrow :
             Members(Game(driver), GameMatcher::AllOf({GameMatcher::ArrowPointer, GameMatcher::ArrowPointerType})))
            if (arrow.arrowPointerType().value == ArrowType::Base) {
                ++arrows;
                EXPECT_FALSE(arrow.arrowPointerEnabled().value) << "the arrow points back into the camp " << when;
            }
        EXPECT_GT(arrows, 0);
    };
    // Empty-handed, the camp's hidden pile or its switched-off pad would be the goal.
    expectNoArrow("with nothing in hand");
    // With silver in hand, as a coin of the level gives, the camp's next purchase would be.
    profile.ReplaceUserDataSilver(3);
    driver.Do("wait 1s");
    ASSERT_GT(MemberCount(Game(driver), units::LivingEnemies()), 0);
    expectNoArrow("with silver in hand");
}

// A game closed in the mine starts again in it: the play button comes after the mine has loaded, and the camp's
// pile stays hidden behind it all the same, the arrow not leading back to it; leaving the mine shows the pile again.
TEST(BonusLevelsScenario, AMineResumedAfterARestartKeepsTheCampsPileHiddenUntilItIsLeft) {
    playtest::Driver driver(playtest::RunSettings{}, driver_test::BootShippedGame);
    driver_test::StartOnRow(driver, {.row = 4, .heroLevel = 5});
    playtest::EnterBonusLevel(driver, 1);
    driver.Do("restart 60");
    driver.Do("wait 4s");
    driver.Do("tap PlayButton");
    driver.Do("wait 3s");
    ASSERT_TRUE(driver.ok()) << driver.failureText();
    ASSERT_TRUE(Game(driver).userDataEntity().isBonusLevelLaunch()) << "the restart came back into the mine";
    const auto piles = Members(Game(driver), money::StarterStacks());
    ASSERT_FALSE(piles.empty());
    for (GameEntity pile : piles) {
        ASSERT_GT(pile.count().value, 0) << "the pile still holds the coins the camp left in it";
        EXPECT_FALSE(pile.setActive().value) << "the camp's pile shows in the mine";
    }
    for (GameEntity arrow :
         Members(Game(driver), GameMatcher::AllOf({GameMatcher::ArrowPointer, GameMatcher::ArrowPointerType})))
        if (arrow.arrowPointerType().value == ArrowType::Base) {
            EXPECT_FALSE(arrow.arrowPointerEnabled().value) << "the arrow points back into the camp";
        }

    LeaveByTheExitButton(driver);
    ASSERT_TRUE(driver.ok()) << driver.failureText();
    ASSERT_FALSE(Game(driver).userDataEntity().isBonusLevelLaunch());
    for (GameEntity pile : Members(Game(driver), money::StarterStacks()))
        EXPECT_TRUE(pile.setActive().value) << "the camp shows its pile again";
}

// The rooms are small: the player's camera follows closer there, by the room's own offset and lens bound, and is
// back at the camp's once the hero is home.
TEST(BonusLevelsScenario, TheCameraComesCloserInABonusRoomAndGoesBackOutInTheCamp) {
    playtest::Driver driver(playtest::RunSettings{}, driver_test::BootShippedGame);
    driver_test::StartOnRow(driver, {.row = 2, .heroLevel = 4});
    ASSERT_TRUE(driver.ok()) << driver.failureText();
    const engine::SceneObject* player = World(driver).FindObject("GameCamera/VirtualCameras/00_Player");
    ASSERT_NE(player, nullptr);
    const auto* camera = player->GetBehaviour<engine::VirtualCamera>();
    ASSERT_NE(camera, nullptr);
    const engine::Vec3 camp = camera->followOffset;
    const float campWidest = camera->lens.maxHorizontalFieldOfView;

    playtest::EnterBonusLevel(driver, 1);
    ASSERT_TRUE(driver.ok()) << driver.failureText();
    const engine::SceneObject* room = World(driver).FindObject("lvl_cave_1");
    ASSERT_NE(room, nullptr);
    const auto* framing = room->GetBehaviour<LevelCameraFraming>();
    ASSERT_NE(framing, nullptr) << "the room asks for its own camera distance";
    EXPECT_EQ(camera->followOffset, framing->followOffset);
    EXPECT_EQ(camera->lens.maxHorizontalFieldOfView, framing->maxHorizontalFieldOfView);
    EXPECT_LT(glm::length(camera->followOffset), glm::length(camp));
    const engine::Vec3 hero = *driver.game()->heroPosition();
    const float near = glm::length(player->transform().position() - hero);
    EXPECT_NEAR(near, glm::length(framing->followOffset), 0.5f) << "the camera has closed in on the hero";

    LeaveByTheExitButton(driver);
    ASSERT_TRUE(driver.ok()) << driver.failureText();
    EXPECT_EQ(World(driver).FindObject("lvl_cave_1"), nullptr);
    EXPECT_EQ(camera->followOffset, camp);
    EXPECT_EQ(camera->lens.maxHorizontalFieldOfView, campWidest);
}

TEST(BonusLevelsScenario, TheShipwrecksCabinOpensWithTheSternKeyAndItsExitButtonLeadsHome) {
    playtest::Driver driver(playtest::RunSettings{}, driver_test::BootShippedGame);
    driver_test::StartOnRow(driver, {.row = 3, .heroLevel = 5});
    playtest::EnterBonusLevel(driver, 2);
    ASSERT_TRUE(driver.ok()) << driver.failureText();
    ASSERT_NE(World(driver).FindObject("lvl_shipwreck"), nullptr);
    EXPECT_NE(World(driver).FindObject("BonusLevelExitButton"), nullptr);
    EXPECT_EQ(MemberCount(Game(driver), units::LivingEnemies()), 10);
    EXPECT_EQ(MemberCount(Game(driver), GameMatcher::Key), 3);
    EXPECT_EQ(MemberCount(Game(driver), GameMatcher::ChestKey), 2);
    EXPECT_EQ(MemberCount(Game(driver), GameMatcher::ChestBonusPack), 3);
    EXPECT_EQ(MemberCount(Game(driver), GameMatcher::WinnerFlag), 1);

    // The key on the stern deck opens the captain's cabin; the hero then walks in for the key that lies inside.
    driver.Do("steer -11 0 8 0.6");
    driver.Do("wait 0.5s");
    EXPECT_EQ(Game(driver).userDataEntity().userDataKeyInInventory().value, 1);
    driver.Do("steer 9 0 9 1");
    driver.Do("steer 9 0 12.5 0.4");
    driver.Do("wait 3s");
    GameEntity door = Members(Game(driver), GameMatcher::Door).front();
    EXPECT_TRUE(door.unlockedDoor().value);
    EXPECT_EQ(Game(driver).userDataEntity().userDataKeyInInventory().value, 0);
    driver.Do("wait 2s");
    EXPECT_EQ(World(driver).FindObject("CabinDoor"), nullptr) << "the opened door is gone";
    driver.Do("steer 9 0 18 0.6");
    driver.Do("steer 5 0 21 0.6");
    driver.Do("wait 0.5s");
    ASSERT_TRUE(driver.ok()) << driver.failureText() << " (the open doorway lets the hero into the cabin)";
    EXPECT_EQ(Game(driver).userDataEntity().userDataKeyInInventory().value, 1);

    LeaveByTheExitButton(driver);
    ASSERT_TRUE(driver.ok()) << driver.failureText();

    GameEntity profile = Game(driver).userDataEntity();
    EXPECT_EQ(profile.userDataLevelType().Value, LevelType::Main);
    EXPECT_FALSE(profile.isBonusLevelLaunch());
    EXPECT_EQ(World(driver).FindObject("lvl_shipwreck"), nullptr);
    EXPECT_EQ(profile.userDataKeyInInventory().value, 0) << "keys stay behind in the wreck";
    EXPECT_NE(World(driver).FindObject("BonusLevelEnterButton"), nullptr);
    EXPECT_TRUE(driver.ok()) << driver.failureText();
}

// The shipwreck's speed chest offers itself in the message panel, which hides the exit button; a tap on the
// panel's button asks for the advert and closes the panel, so the exit button comes back.
TEST(BonusLevelsScenario, TheSpeedChestsMessageClosesOnceItsAdvertIsAskedFor) {
    playtest::Driver driver(playtest::RunSettings{}, driver_test::BootShippedGame);
    driver_test::StartOnRow(driver, {.row = 3, .heroLevel = 5});
    playtest::EnterBonusLevel(driver, 2);
    ASSERT_NE(World(driver).FindObject("lvl_shipwreck"), nullptr);
    const std::string message = "UIRoot/Interface/GameScreen/BonusLevelWidgets/ChestMessage";
    EXPECT_EQ(World(driver).FindObject(message), nullptr);

    driver.Do("steer 11 0 6 0.8");
    driver.Do("wait 0.5s");
    ASSERT_TRUE(driver.ok()) << driver.failureText();
    EXPECT_NE(World(driver).FindObject(message), nullptr) << "standing at the speed chest opens its offer";
    EXPECT_EQ(World(driver).FindObject("BonusLevelExitButton"), nullptr) << "the offer hides the exit button";

    driver.Do("tap " + message + "/Open");
    driver.Do("wait 5s");
    ASSERT_TRUE(driver.ok()) << driver.failureText();
    EXPECT_EQ(World(driver).FindObject(message), nullptr) << "the tap closes the offer";
    EXPECT_NE(World(driver).FindObject("BonusLevelExitButton"), nullptr);
}

// The same offer declined: its close button shuts the panel and asks for no advert.
TEST(BonusLevelsScenario, TheSpeedChestsMessageClosesByItsCloseButtonWithoutAnAdvert) {
    playtest::Driver driver(playtest::RunSettings{}, driver_test::BootShippedGame);
    driver_test::StartOnRow(driver, {.row = 3, .heroLevel = 5});
    playtest::EnterBonusLevel(driver, 2);
    ASSERT_NE(World(driver).FindObject("lvl_shipwreck"), nullptr);
    const std::string message = "UIRoot/Interface/GameScreen/BonusLevelWidgets/ChestMessage";
    driver.Do("steer 11 0 6 0.8");
    driver.Do("wait 0.5s");
    ASSERT_NE(World(driver).FindObject(message), nullptr) << driver.failureText();

    driver.Do("tap " + message + "/Close");
    driver.Do("wait 0.5s");
    ASSERT_TRUE(driver.ok()) << driver.failureText();
    EXPECT_EQ(World(driver).FindObject(message), nullptr);
    EXPECT_NE(World(driver).FindObject("BonusLevelExitButton"), nullptr);
    for (GameEntity chest : Members(Game(driver), GameMatcher::ChestBonusPack))
        EXPECT_FALSE(chest.isWaitAdvResult()) << "no advert was asked for";
}

// A speed chest bought on one visit is closed again on the next: leaving the level resets every opened chest and
// deletes its stored record before the level's objects go.
TEST(BonusLevelsScenario, ASpeedChestBoughtOnOneVisitStandsClosedOnTheNext) {
    playtest::Driver driver(playtest::RunSettings{}, driver_test::BootShippedGame);
    driver_test::StartOnRow(driver, {.row = 3, .heroLevel = 5});
    playtest::EnterBonusLevel(driver, 2);
    ASSERT_NE(World(driver).FindObject("lvl_shipwreck"), nullptr);
    const std::string message = "UIRoot/Interface/GameScreen/BonusLevelWidgets/ChestMessage";
    const auto speedChest = [&driver] {
        for (GameEntity chest : Members(Game(driver), GameMatcher::ChestBonusPack))
            if (chest.chestBonusPackEffect().value == ChestBonusLevelPackType::SpeedBonus)
                return chest;
        return GameEntity{};
    };

    driver.Do("steer 11 0 6 0.8");
    driver.Do("wait 0.5s");
    driver.Do("tap " + message + "/Open");
    driver.Do("wait 5s");
    ASSERT_TRUE(driver.ok()) << driver.failureText();
    ASSERT_TRUE(speedChest().chestBonusActivated().value) << "the watched advert opens the chest";
    ASSERT_TRUE(driver.runtime()->platform().prefs().HasKey("bonuslevelchestSpeedChest"));

    driver.Do("steer 0 0 2 1");  // out of the chest's zone, towards the exit
    LeaveByTheExitButton(driver);
    ASSERT_TRUE(driver.ok()) << driver.failureText();
    ASSERT_EQ(World(driver).FindObject("lvl_shipwreck"), nullptr);
    EXPECT_FALSE(driver.runtime()->platform().prefs().HasKey("bonuslevelchestSpeedChest"))
        << "leaving deletes the opened chest's record";

    // The next visit, after a restart; the main level held the hero's level down, so it is raised again to
    // the shipwreck's.
    driver_test::RestartFromSave(driver, [](GameEntity profile) { profile.ReplaceUserDataPlayerLevel(5); });
    driver.Do("tap PlayButton");
    driver.Do("wait 1s");
    playtest::EnterBonusLevel(driver, 2);
    ASSERT_NE(World(driver).FindObject("lvl_shipwreck"), nullptr) << driver.failureText();
    EXPECT_FALSE(speedChest().chestBonusActivated().value) << "the chest is closed on the next visit";
    driver.Do("steer 11 0 6 0.8");
    driver.Do("wait 0.5s");
    EXPECT_NE(World(driver).FindObject(message), nullptr) << "and offers its ride again";
    EXPECT_TRUE(driver.ok()) << driver.failureText();
}

GameEntity Hero(playtest::Driver& driver) {
    return Members(Game(driver), GameMatcher::AllOf({GameMatcher::Player, GameMatcher::PlayerView})).front();
}

// The first cave's other pieces by touch: its key opens the chest in the far alcove, which throws gold; the health
// chest heals a hurt hero for an advert; a fallen hero comes back for an advert, and the second time, with no
// advert taken, the restart button starts the cave again from its beginning.
TEST(BonusLevelsScenario, TheFirstCavesKeyChestHealthChestAndDeathsByTouch) {
    playtest::Driver driver(playtest::RunSettings{}, driver_test::BootShippedGame);
    driver_test::StartOnRow(driver, {.row = 1, .heroLevel = 3});
    playtest::EnterBonusLevel(driver, 0);
    ASSERT_NE(World(driver).FindObject("lvl_cave_0"), nullptr);
    const int enemies = MemberCount(Game(driver), units::LivingEnemies());
    for (GameEntity enemy : Members(Game(driver), units::LivingEnemies()))
        enemy.ReplaceHealth(0);
    driver.Do("wait 3s");

    driver.Do("steer -9 0 26 0.6");
    driver.Do("wait 0.5s");
    ASSERT_EQ(Game(driver).userDataEntity().userDataKeyInInventory().value, 1) << driver.failureText();
    driver.Do("steer 0 0 30 1");
    driver.Do("steer 11 0 36 1");
    driver.Do("wait 3s");
    GameEntity chest = Members(Game(driver), GameMatcher::ChestKey).front();
    EXPECT_TRUE(chest.hasUnlockedDoor() && chest.unlockedDoor().value) << driver.failureText();
    EXPECT_EQ(Game(driver).userDataEntity().userDataKeyInInventory().value, 0);
    EXPECT_GT(MemberCount(Game(driver), GameMatcher::ChestForKeyMoney), 0) << "the opened chest throws its gold";

    GameEntity hero = Hero(driver);
    const int full = hero.maxHealth().value;
    hero.ReplaceHealth(full / 3);
    driver.Do("steer 10 0 46 1");
    driver.Do("wait 10s");
    EXPECT_EQ(Hero(driver).health().value, full) << "the health chest's advert heals the hero";

    // A fall opens the resurrection window; its advert brings the hero back in the same run of the cave.
    const int continues = Game(driver).userDataEntity().hasUserDataBonusLevelContinueForAd()
                              ? Game(driver).userDataEntity().userDataBonusLevelContinueForAd().value
                              : 0;
    Hero(driver).ReplaceHealth(0);
    driver.Do("wait 1s");
    driver.Do("expect Ui ResurrectionWindow SetActive.value == true");
    driver.Do("tap Revive");
    driver.Do("wait 4s");
    ASSERT_TRUE(driver.ok()) << driver.failureText();
    EXPECT_TRUE(Hero(driver).isAlive());
    EXPECT_EQ(Game(driver).userDataEntity().userDataBonusLevelContinueForAd().value, continues + 1);
    EXPECT_EQ(MemberCount(Game(driver), units::LivingEnemies()), 0) << "the cave goes on as it was";

    // The second fall: after its wait the restart button starts the cave anew, its squads standing again.
    Hero(driver).ReplaceHealth(0);
    driver.Do("wait 4s");
    driver.Do("tap Restart");
    driver.Do("wait 5s");
    ASSERT_TRUE(driver.ok()) << driver.failureText();
    EXPECT_NE(World(driver).FindObject("lvl_cave_0"), nullptr);
    EXPECT_EQ(Game(driver).userDataEntity().userDataLevelType().Value, LevelType::Bonus);
    EXPECT_TRUE(Hero(driver).isAlive());
    EXPECT_LT(driver.game()->heroPosition()->z, 10.0f) << "back at the cave's mouth";
    EXPECT_EQ(MemberCount(Game(driver), units::LivingEnemies()), enemies);
    EXPECT_TRUE(driver.ok()) << driver.failureText();
}

// The fourth bonus level's lesson on the frost vault: the pointer shows the golem key by the entrance, then the
// button in front of the rime room's door, which the hero with the key stands on; once the door opens the
// pointer's entity goes and the lesson ends.
TEST(BonusLevelsScenario, TheFrostVaultsLessonPointsAtTheGolemKeyThenAtItsDoorsButton) {
    playtest::Driver driver(playtest::RunSettings{}, driver_test::BootShippedGame);
    driver_test::StartOnRow(driver, {.row = 10, .heroLevel = 6});
    playtest::EnterBonusLevel(driver, 3);
    ASSERT_TRUE(driver.ok()) << driver.failureText();
    ASSERT_NE(World(driver).FindObject("lvl_frost_vault"), nullptr);
    auto step = [&driver] { return Game(driver).userDataEntity().bonusTutorialCurrentStep().value; };
    auto targets = [&driver] { return Members(Game(driver), GameMatcher::TargetPoint); };
    EXPECT_EQ(step(), 1004);
    ASSERT_EQ(targets().size(), 1u);
    EXPECT_EQ(targets().front().dataKey().value, "golem_key");

    GameEntity door;
    for (GameEntity each : Members(Game(driver), GameMatcher::Door))
        if (each.dataKey().value == "Door")
            door = each;
    ASSERT_FALSE(door.null());
    const engine::SceneObject* button = door.doorView().value->DoorButton();
    ASSERT_NE(button, nullptr);

    driver.Do("steer 2 0 10 0.6");
    driver.Do("wait 0.5s");
    ASSERT_TRUE(driver.ok()) << driver.failureText();
    EXPECT_EQ(Game(driver).userDataEntity().userDataKeyInInventory().value, 1);
    EXPECT_EQ(step(), 1005);
    ASSERT_EQ(targets().size(), 1u) << "the pointer moved from the key to the door's button";
    GameEntity pointer = targets().front();
    ASSERT_TRUE(pointer.hasTransform());
    EXPECT_EQ(pointer.transform().value.get(), &button->transform());
    // The step applied again, as a switch of level kind does, keeps the button's one pointer entity.
    Game(driver).userDataEntity().ReplaceBonusTutorialCurrentStep(1005);
    driver.Do("wait 2");
    ASSERT_EQ(targets().size(), 1u);
    EXPECT_EQ(targets().front(), pointer);

    const engine::Vec3 at = button->transform().position();
    driver.Do("steer " + std::to_string(at.x) + " 0 " + std::to_string(at.z) + " 0.4");
    driver.Do("wait 3s");
    ASSERT_TRUE(driver.ok()) << driver.failureText();
    EXPECT_TRUE(door.unlockedDoor().value);
    EXPECT_EQ(step(), 1007);
    EXPECT_TRUE(Game(driver).userDataEntity().bonusTutorialEnded().value);
    EXPECT_FALSE(pointer.alive()) << "the pointer's entity goes with the lesson";
    EXPECT_TRUE(targets().empty());
}

// The key-and-door lesson of the fourth bonus level on points at a key and a door by their names.
TEST(BonusLevelsContent, FromTheFourthBonusLevelOnAKeyAndADoorCarryTheLessonsNames) {
    const auto assets = engine::FindAssetsFolder();
    ASSERT_TRUE(assets.has_value());
    std::ifstream file(*assets / "Configs/Levels/BonusLevelsConfig.json");
    ASSERT_TRUE(file.good());
    const nlohmann::json rows = nlohmann::json::parse(file, nullptr, true, true).at("BonusLevelData");
    ASSERT_GE(rows.size(), 4u);
    engine::AssetPack pack("levels_android", *assets / "levels_android");
    for (size_t row = 3; row < rows.size(); ++row) {
        const std::string name = rows[row].at("_bonusLevelView").get<std::string>();
        SCOPED_TRACE(name);
        std::string keyTemplate, doorTemplate;
        for (const nlohmann::json& child : pack.Template(name).document().root.at("children")) {
            if (child.value("name", "") == "golem_key")
                keyTemplate = child.value("template", "");
            if (child.value("name", "") == "Door")
                doorTemplate = child.value("template", "");
        }
        EXPECT_EQ(keyTemplate, "levels/lvl_key");
        EXPECT_EQ(doorTemplate, "levels/lvl_door");
    }
}

}  // namespace

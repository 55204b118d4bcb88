// A button's icon says what the button does, so no two buttons of the settings, the trader's panel and the village
// show the same one, nor two of the bonuses down the side of play: a play mark that stood for the sound, the speed, a
// restart and the tavern alike said nothing of any of them, and a coin on the magnet read as a price.
#include <gtest/gtest.h>

#include <fmt/format.h>
#include <fmt/ranges.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "driver/campaign/campaign_bot.h"
#include "driver/tour/tour_helpers.h"
#include "engine/ecs/members.h"
#include "engine/scene/world.h"
#include "engine/ui/sprite.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_text.h"
#include "finger.h"
#include "game/trade/panel/vendor_buff_button_view.h"
#include "meta/scene/buildings/building_views.h"
#include "root/driver_test_support.h"

namespace {

// Which buttons show each icon, by the sprite's name.
using IconUse = std::map<std::string, std::set<std::string>>;

void Note(IconUse& use, const engine::UiImage* image, const std::string& button) {
    ASSERT_NE(image, nullptr) << button << " has no icon";
    ASSERT_NE(image->sprite.get(), nullptr) << button << " shows no sprite";
    use[image->sprite->name()].insert(button);
}

const engine::UiImage* IconOf(playtest::Driver& driver, const std::string& path) {
    const engine::SceneObject* object = playtest::tour::Find(driver, path);
    return object == nullptr ? nullptr : object->GetBehaviour<engine::UiImage>();
}

// The forest's stage: the settings opened in play, then the trader's panel once the bot walks onto his rug, then the
// village.
TEST(ButtonIcons, EachButtonOfTheSettingsTheTraderTheVillageAndTheBonusesHasItsOwnIcon) {
    playtest::Driver driver(playtest::RunSettings{}, driver_test::BootShippedGame);
    driver_test::StartOnRow(driver, {.row = 1, .heroLevel = 3, .gold = 60});
    if (HasFatalFailure())
        return;
    engine::World& world = driver.runtime()->world();
    IconUse use;

    ASSERT_TRUE(finger::TapWhenShown(driver, "SettingsButton/Button", 5)) << "the settings never opened";
    driver.RunFrames(30);
    const engine::SceneObject* settings = playtest::tour::Find(driver, "SettingsScreen/Window");
    ASSERT_NE(settings, nullptr);
    int rows = 0;
    for (int i = 0; i < settings->transform().childCount(); ++i) {
        const engine::SceneObject& row = settings->transform().child(i).object();
        const engine::SceneTransform* icon = row.transform().Find("Icon");
        if (icon == nullptr || !row.activeInHierarchy())
            continue;
        Note(use, icon->object().GetBehaviour<engine::UiImage>(), "the settings' " + row.name());
        ++rows;
    }
    EXPECT_GE(rows, 5) << "the settings show fewer rows than sound, vibration, rating, menu and restart";
    // The strikes and boosts down the side of play: each its own icon among them (the aura and the magnet may
    // share theirs with the trader's offers of the same name).
    IconUse column;
    const engine::SceneObject* bonuses = playtest::tour::Find(driver, "PlayerBonusCanvas/BonusColumn");
    ASSERT_NE(bonuses, nullptr);
    for (int i = 0; i < bonuses->transform().childCount(); ++i) {
        const engine::SceneObject& bonus = bonuses->transform().child(i).object();
        if (const engine::SceneTransform* mark = bonus.transform().Find("Body/Face/Mark"))
            Note(column, mark->object().GetBehaviour<engine::UiImage>(), "the bonus " + bonus.name());
    }
    EXPECT_GE(column.size(), 5u) << "the side of play shows fewer bonuses than it has";
    for (const auto& [sprite, buttons] : column)
        EXPECT_EQ(buttons.size(), 1u) << sprite << " stands for " << fmt::format("{}", fmt::join(buttons, ", "));

    ASSERT_TRUE(finger::TapWhenShown(driver, "SettingsScreen/Window/Close", 2));
    driver.RunFrames(30);

    playtest::campaign::CampaignBot bot(driver, {});
    ASSERT_TRUE(driver_test::PlayUntilTraderPanel(driver, bot))
        << "the bot never opened the trader's panel: " << bot.why();
    std::vector<VendorBuffButtonView*> offers;
    world.FindBehaviours(offers);
    int shownOffers = 0;
    for (const VendorBuffButtonView* offer : offers) {
        if (!offer->object().activeInHierarchy())
            continue;
        const std::string name = offer->DescriptionText ? offer->DescriptionText->text : offer->object().name();
        Note(use, offer->ItemIcon.get(), "the trader's " + name);
        ++shownOffers;
    }
    EXPECT_GE(shownOffers, 3) << "the trader offers fewer than the speed, the magnet and the aura";

    driver.game()->contexts().state.appStateEntity().isMeta(true);  // what the game screen's village button does
    for (int i = 0; i < 120 && MemberCount(driver.game()->contexts().meta, MetaMatcher::BuildingLevel) < 7; ++i)
        driver.RunFrames(5);
    driver.RunFrames(30);
    std::vector<MetaBuildingInterface*> signs;
    world.FindBehaviours(signs);
    ASSERT_EQ(signs.size(), 7u) << "the village shows a sign for each of its seven buildings";
    for (const MetaBuildingInterface* sign : signs)
        Note(use, sign->IconImage.get(), "the village's " + (sign->NameText ? sign->NameText->text : "sign"));
    for (const char* button : {"IncomeButton", "RewardsButton"})
        Note(use, IconOf(driver, fmt::format("VillageInterface/{}/Button/Icon", button)),
             fmt::format("the village's {}", button));

    for (const auto& [sprite, buttons] : use)
        EXPECT_EQ(buttons.size(), 1u) << sprite << " stands for " << fmt::format("{}", fmt::join(buttons, ", "));
    EXPECT_TRUE(driver.ok()) << driver.failureText();
}

}  // namespace

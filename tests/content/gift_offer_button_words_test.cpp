// The quick skin offer's advert button says what it asks in one line beside the advert mark, as the other advert
// buttons do: "WATCH AD" (or "WATCH 2 ADS"), never a "WATCH" over a "1 AD" that reads as a slip.
#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

#include "driver/driver.h"
#include "driver/tour/tour_helpers.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/sprite.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_text.h"
#include "root/driver_test_support.h"
#include "skin_chest_gift.h"

namespace {

// The lines of words the button shows, in the order of its children.
std::vector<std::string> ShownLines(const engine::SceneObject& button) {
    std::vector<std::string> lines;
    for (int i = 0; i < button.transform().childCount(); ++i) {
        const engine::SceneObject& child = button.transform().child(i).object();
        const auto* text = child.GetBehaviour<engine::UiText>();
        if (text == nullptr || !child.activeInHierarchy() || text->text.empty())
            continue;
        lines.push_back(text->text);
    }
    return lines;
}

TEST(GiftOfferButtonWords, TheSkinGiftsAdvertButtonReadsWatchAdBesideTheAdvertMark) {
    playtest::RunSettings settings;
    playtest::Driver driver(settings, driver_test::BootShippedGame);
    std::string why;
    const GameEntity gift = skin_chest_gift::PlayToTheGift(driver, why);
    ASSERT_FALSE(gift.null()) << "no skin chest let out its gift: " << why;
    skin_chest_gift::TakeTheGift(driver, gift);
    const std::string path = "SkinFastOffer/Sheet/LockedButtons";
    for (int frame = 0; frame < 3 * 60 && !playtest::tour::Shown(driver, path); frame += 5)
        driver.RunFrames(5);
    const engine::SceneObject* button = playtest::tour::Find(driver, path);
    ASSERT_NE(button, nullptr);
    ASSERT_TRUE(button->activeInHierarchy()) << "the offer showed no advert button";
    // Which gift the chest lets out, and so how many adverts it asks, depends on the play before it.
    const std::vector<std::string> lines = ShownLines(*button);
    ASSERT_EQ(lines.size(), 1u) << "the words stand on one line";
    EXPECT_TRUE(std::regex_match(lines.front(), std::regex("WATCH (AD|[2-9] ADS)"))) << lines.front();
    const engine::SceneObject* mark = playtest::tour::Find(driver, path + "/ADSButton/Play");
    ASSERT_NE(mark, nullptr);
    const auto* image = mark->GetBehaviour<engine::UiImage>();
    ASSERT_TRUE(image != nullptr && image->sprite != nullptr);
    EXPECT_TRUE(mark->activeInHierarchy());
    EXPECT_EQ(image->sprite->name(), "icon_advert") << "the button carries the advert mark";
    EXPECT_TRUE(driver.ok()) << driver.failureText();
}

}  // namespace

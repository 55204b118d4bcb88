// The quick skin offer's advert button says what it asks in one line beside the advert mark, as the other advert
// buttons do: "WATCH AD", never a "WATCH" over a "1 AD" that reads as a slip.
#include <gtest/gtest.h>

#include <string>

#include "driver/driver.h"
#include "driver/tour/tour_helpers.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/sprite.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_text.h"
#include "root/driver_test_support.h"
#include "skin_chest_gift.h"

namespace {

// The words the button shows, in the order of its children, one space apart.
std::string ShownWords(const engine::SceneObject& button) {
    std::string words;
    for (int i = 0; i < button.transform().childCount(); ++i) {
        const engine::SceneObject& child = button.transform().child(i).object();
        const auto* text = child.GetBehaviour<engine::UiText>();
        if (text == nullptr || !child.activeInHierarchy() || text->text.empty())
            continue;
        words += (words.empty() ? "" : " ") + text->text;
    }
    return words;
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
    EXPECT_EQ(ShownWords(*button), "WATCH AD");
    const engine::SceneObject* mark = playtest::tour::Find(driver, path + "/ADSButton/Play");
    ASSERT_NE(mark, nullptr);
    const auto* image = mark->GetBehaviour<engine::UiImage>();
    ASSERT_TRUE(image != nullptr && image->sprite != nullptr);
    EXPECT_TRUE(mark->activeInHierarchy());
    EXPECT_EQ(image->sprite->name(), "icon_advert") << "the button carries the advert mark";
    EXPECT_TRUE(driver.ok()) << driver.failureText();
}

}  // namespace

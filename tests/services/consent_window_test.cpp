// The consent window as the player sees it: the logos, the fonts and sizes of the device's language, the Hindi
// block, right-to-left descriptions and the debug build's hidden language code.
#include <gtest/gtest.h>

#include <ostream>

#include "engine/app/runtime.h"
#include "engine/scene/scene_loader.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/world.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/sprite.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_text.h"
#include "root/app_test_support.h"
#include "services/consent/gdpr_window_controller.h"

namespace {

using Lumbrel::GDPRWindowController;

// A first start on a device of that language, up to the consent window.
struct AskingBoot {
    explicit AskingBoot(const std::string& locale) {
        ApplicationOptions options;
        options.runtime.dataFolder = app_test::FreshFolder("consent-window-" + locale);
        options.runtime.locale = locale;
        app = app_test::HeadlessApp(std::move(options));
        if (app == nullptr)
            return;
        app->Boot();
        for (int i = 0; i < 120 && window == nullptr; ++i) {
            app->RunFrame();
            window = app->runtime().world().FindBehaviour<GDPRWindowController>();
        }
    }
    std::unique_ptr<Application> app;
    GDPRWindowController* window = nullptr;
};

std::vector<engine::UiText*> Texts(GDPRWindowController& w) {
    return {w.headerText.get(), w.descriptionText.get(),  w.termsText.get(),           w.privacyText.get(),
            w.acceptText.get(), w.languageCodeText.get(), w.hindiDescriptionText.get()};
}

struct LanguageCase {
    std::string locale;
    std::string font;  // of every text; empty for the interface font
    bool hindiBlock;
    friend void PrintTo(const LanguageCase& c, std::ostream* out) { *out << c.locale; }
};

class ConsentWindowLanguage : public ::testing::TestWithParam<LanguageCase> {};

TEST_P(ConsentWindowLanguage, TheDevicesLanguageChoosesFontsAndBlocks) {
    const LanguageCase& c = GetParam();
    AskingBoot boot(c.locale);
    ASSERT_NE(boot.window, nullptr);
    GDPRWindowController& w = *boot.window;
    for (engine::UiText* text : Texts(w)) {
        ASSERT_NE(text, nullptr);
        EXPECT_EQ(text->fontName, c.font) << text->object().name();
    }
    EXPECT_EQ(w.hindiBlock->activeSelf(), c.hindiBlock);
    EXPECT_EQ(w.descriptionText->object().activeSelf(), !c.hindiBlock);
    EXPECT_FALSE(w.headerText->text.empty());
    if (c.hindiBlock) {
        EXPECT_EQ(w.hindiCompanyNameText->text, "Flagstead");
        EXPECT_NE(w.hindiDescriptionText->text.find("Flagstead"), std::string::npos);
        EXPECT_TRUE(w.hindiCompanyNameText->fontName.empty());  // a Latin name in the interface font
    }
    // The company logo is shown; the shipped settings name no second one, so its image is hidden.
    ASSERT_TRUE(w.logoImage && w.logoImage->sprite);
    EXPECT_EQ(w.logoImage->sprite->name(), "flagstead_logo");
    EXPECT_TRUE(w.logoImage->object().activeSelf());
    EXPECT_FALSE(w.secondLogoImage->object().activeSelf());
    EXPECT_EQ(w.logoRow->columns, 1);                        // the one logo stands in the middle
    EXPECT_TRUE(w.languageCodeText->object().activeSelf());  // a player's build
}

INSTANTIATE_TEST_SUITE_P(Shipped, ConsentWindowLanguage,
                         ::testing::Values(LanguageCase{"en-US", "", false},
                                           LanguageCase{"hi-IN", "Lohit-Devanagari.ttf", true},
                                           LanguageCase{"th-TH", "Loma-Bold.otf", false}));

TEST(ConsentWindow, ThaiCapsItsSizesAndSetsTheLinksToTheirs) {
    AskingBoot boot("th-TH");
    ASSERT_NE(boot.window, nullptr);
    GDPRWindowController& w = *boot.window;
    EXPECT_LE(w.headerText->fontSize, GDPRWindowController::kThaiHeaderSize);
    EXPECT_LE(w.descriptionText->fontSize, GDPRWindowController::kThaiDescriptionSize);
    EXPECT_LE(w.acceptText->fontSize, GDPRWindowController::kThaiAcceptSize);
    EXPECT_EQ(w.termsText->fontSize, GDPRWindowController::kThaiLinkSize);
    EXPECT_EQ(w.privacyText->fontSize, GDPRWindowController::kThaiLinkSize);
}

// The shipped window set up by hand, for cases the shipped settings and languages do not reach.
struct HandMadeWindow {
    HandMadeWindow() : app(app_test::HeadlessApp(app_test::FreshFolder("consent-window-hand"))) {
        engine::SceneObject& object = app->runtime().scenes().Instantiate("ads/ads_consent_window");
        window = object.GetBehaviourInChildren<GDPRWindowController>(true);
    }
    std::unique_ptr<Application> app;
    GDPRWindowController* window = nullptr;
};

TEST(ConsentWindow, ASecondLogoShowsWhenNamedAndAnUnknownPictureHidesItsImage) {
    HandMadeWindow hand;
    ASSERT_NE(hand.window, nullptr);
    Lumbrel::GdprWindowSetup setup;
    setup.texts.header = "Header";
    setup.companyLogo = "no_such_picture";
    setup.secondLogo = "flagstead_logo";
    setup.debugBuild = true;
    hand.window->Initialize(setup, [] {}, {});
    EXPECT_FALSE(hand.window->logoImage->object().activeSelf());
    EXPECT_TRUE(hand.window->secondLogoImage->object().activeSelf());
    EXPECT_EQ(hand.window->secondLogoImage->sprite->name(), "flagstead_logo");
    setup.companyLogo = "flagstead_logo";
    HandMadeWindow both;
    both.window->Initialize(setup, [] {}, {});
    EXPECT_EQ(both.window->logoRow->columns, 2);
    EXPECT_FALSE(hand.window->languageCodeText->object().activeSelf());  // hidden in a debug build
}

TEST(ConsentWindow, RightToLeftDescriptionsKeepTheirOwnLinesAndOthersWrap) {
    for (auto [script, wraps] :
         {std::pair{Lumbrel::ConsentScript::Hebrew, false}, std::pair{Lumbrel::ConsentScript::Arabic, false},
          std::pair{Lumbrel::ConsentScript::Plain, true}}) {
        HandMadeWindow hand;
        ASSERT_NE(hand.window, nullptr);
        Lumbrel::GdprWindowSetup setup;
        setup.texts.script = script;
        hand.window->Initialize(setup, [] {}, {});
        EXPECT_EQ(hand.window->descriptionText->wrap, wraps) << static_cast<int>(script);
        for (engine::UiText* text : Texts(*hand.window))
            EXPECT_TRUE(text->fontName.empty());  // the interface font
    }
}

}  // namespace

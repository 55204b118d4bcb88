// The consent flow: the window once per installation, the platform's wait, and the texts' language.
#include <gtest/gtest.h>

#include "engine/platform/preference_store.h"
#include "engine/resources/resources.h"
#include "root/app_test_support.h"
#include "services/consent/user_consent_manager.h"

namespace {

std::filesystem::path Assets() {
    static const std::filesystem::path assets = app_test::ShippedAssets();
    return assets;
}

struct Flow {
    explicit Flow(engine::PreferenceStore& prefs)
        : resources(Assets()), manager(Lumbrel::UserConsentManager::Services{prefs, resources}) {}
    // Runs the flow to its end or until `frames` have passed.
    bool Run(int frames = 600) {
        // The flow may finish after Run has returned, so its flag lives as long as the flow.
        finished = false;
        manager.StartFlow([this] { finished = true; });
        for (int i = 0; i < frames && !finished; ++i) {
            manager.Tick(1.0f / 60.0f);
            if (manager.windowShowing())
                sawWindow = true;
            if (manager.windowShowing() && acceptAfter-- <= 0)
                manager.AcceptWindow();
        }
        return finished;
    }
    engine::Resources resources;
    Lumbrel::UserConsentManager manager;
    bool sawWindow = false;
    bool finished = false;
    int acceptAfter = 30;
};

TEST(ConsentFlow, AFreshInstallShowsTheWindowUntilAcceptedAndNeverAgain) {
    auto prefs = engine::PreferenceStore::InMemory();
    {
        Flow first(*prefs);
        first.acceptAfter = 1000;
        EXPECT_FALSE(first.Run(120));  // the flow waits for the player
        EXPECT_TRUE(first.sawWindow);
        first.manager.AcceptWindow();
        for (int i = 0; i < 60; ++i)
            first.manager.Tick(1.0f / 60.0f);
        EXPECT_FALSE(first.manager.running());
        EXPECT_TRUE(first.manager.GdprConsent());
        EXPECT_EQ(prefs->GetInt("cons"), 1);
        // Outside the platform's countries its consents are granted after a short wait.
        EXPECT_TRUE(first.manager.revenueConsentsGranted());
    }
    Flow second(*prefs);
    EXPECT_TRUE(second.Run());
    EXPECT_FALSE(second.sawWindow);
    EXPECT_FALSE(second.manager.IsGdprShownThisTime());
}

TEST(ConsentFlow, TheCmpButtonNeedsAReadyStatus) {
    auto prefs = engine::PreferenceStore::InMemory();
    Flow flow(*prefs);
    EXPECT_FALSE(flow.manager.NeedShowCmpButton());
}

TEST(ConsentFlow, ASecondSettingsRequestWhileOneIsPendingReturnsAtOnce) {
    auto prefs = engine::PreferenceStore::InMemory();
    Flow flow(*prefs);
    int done = 0;
    flow.manager.ShowCmpFromSettings([&done] { ++done; });
    flow.manager.ShowCmpFromSettings([&done] { ++done; });
    EXPECT_EQ(done, 1);  // the second, turned away
    flow.manager.AcceptWindow();
    EXPECT_EQ(done, 2);
    EXPECT_EQ(prefs->GetInt("conscmp"), 1);
}

struct LocaleCase {
    std::vector<std::string> entries;
    std::string device;
    std::string picked;
};

class ConsentLanguageTest : public ::testing::TestWithParam<LocaleCase> {};

TEST_P(ConsentLanguageTest, TheDeviceLocalePicksItsEntry) {
    Lumbrel::UserConsentLocalization localization;
    for (const std::string& iso : GetParam().entries)
        localization.localizations.push_back({iso, iso, "", "", "", ""});
    const Lumbrel::UserConsentLanguage* picked = localization.Pick(GetParam().device);
    ASSERT_NE(picked, nullptr);
    EXPECT_EQ(picked->languageIso, GetParam().picked);
}

INSTANTIATE_TEST_SUITE_P(Locales, ConsentLanguageTest,
                         ::testing::Values(LocaleCase{{"en-US", "pt-PT", "pt-BR"}, "pt-BR", "pt-BR"},
                                           LocaleCase{{"en-US", "pt-PT"}, "pt_BR", "pt-PT"},
                                           LocaleCase{{"fr-FR", "en-US"}, "ja-JP", "en-US"},
                                           LocaleCase{{"en-US", "de-DE"}, "de-DE-x-test", "de-DE"}));

TEST(ConsentFlow, LongButtonTextsBreakAtTheirLastSpace) {
    EXPECT_EQ(Lumbrel::BreakLongButtonText("Terms of service ok"), "Terms of service\nok");
    EXPECT_EQ(Lumbrel::BreakLongButtonText("Privacy policy"), "Privacy policy");
    EXPECT_EQ(Lumbrel::BreakLongButtonText("123456789 12345678"), "123456789\n12345678");
}

}  // namespace

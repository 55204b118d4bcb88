// The testers' interstitial panel in a debug run of the shipped game: the reward config's switch shows it and ties
// it to the schedule, whose timer it then shows; with the switch off, as shipped, it stays hidden and deaf.
#include <fstream>
#include <string>

#include "engine/ui/ui_text.h"
#include "root/app_test_support.h"
#include "ui/debug/debug_views.h"

using namespace app_test;

namespace {

std::unique_ptr<Application> DebugRun(const std::string& name, bool panelSwitch) {
    ApplicationOptions options;
    options.runtime.dataFolder = FreshFolder(name);
    options.debug = true;
    if (panelSwitch) {
        options.runtime.assetsFolder = CopyOfAssets(name + "-assets");
        const auto file = options.runtime.assetsFolder / "Configs" / "Ads" / "RewardConfig.json";
        std::string text = ReadFile(file);
        const std::string off = "\"debugInterstitial\": false";
        const auto at = text.find(off);
        EXPECT_NE(at, std::string::npos);
        if (at != std::string::npos)
            text.replace(at, off.size(), "\"debugInterstitial\": true");
        WriteFile(file, text);
    }
    return BootToMenu(std::move(options));
}

TEST(InterstitialPanel, TheSwitchShowsThePanelWhichFollowsTheTimer) {
    for (const bool panelSwitch : {true, false}) {
        SCOPED_TRACE(panelSwitch ? "switch on" : "switch off");
        auto app = DebugRun(panelSwitch ? "interstitial-panel-on" : "interstitial-panel-off", panelSwitch);
        ASSERT_NE(app, nullptr);
        auto* panel = app->runtime().world().FindBehaviour<AdvDebugScreen>(true);
        ASSERT_NE(panel, nullptr) << "a debug run has the panel";
        ASSERT_TRUE(panel->InterstitialPanel && panel->AdvDebugButton && panel->TimerValue);
        EXPECT_EQ(panel->InterstitialPanel->activeSelf(), panelSwitch);
        EXPECT_EQ(panel->AdvDebugButton->activeSelf(), panelSwitch);
        const std::string before = panel->TimerValue->text;
        app->contexts().game.interstitialEntity().ReplaceInterstitialTimer(65.5f);
        app->RunFrame();
        EXPECT_EQ(panel->TimerValue->text, panelSwitch ? "01:05" : before);
    }
}

}  // namespace

#pragma once
// The advert, analytics, reward and interstitial lists over one set of contexts, a frame clock and the local
// services, stepped a 1/60 s frame at a time: each frame runs the lists and the game's event and clean-up tables,
// then delivers the local answers that are due, as the application does between frames.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "ads/interstitial/interstitial_systems.h"
#include "ads/rewarded/player_bonus_systems.h"
#include "ads/rewarded/reward_config.h"
#include "ads/rewarded/reward_systems.h"
#include "ecs/contexts.h"
#include "engine/time/frame_clock.h"
#include "services/advertising/ad_mediation_config.h"
#include "services/advertising/adv_systems.h"
#include "services/analytics/analytic_systems.h"
#include "services/analytics/analytics_config.h"
#include "services/local_services.h"

namespace offers_test {

inline std::filesystem::path FreshFolder(const std::string& name) {
    auto folder =
        std::filesystem::temp_directory_path() /
        ("flagstead_offers_" + name + "_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()));
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    return folder;
}

struct OffersWorld {
    using Extras = std::function<void(Contexts&, engine::ecs::Systems&)>;
    explicit OffersWorld(LocalAdvertAnswer answer = LocalAdvertAnswer::Watch, bool withGameplay = true,
                         std::string rewardedId = "test-rewarded", Extras extras = {})
        : folder(FreshFolder(::testing::UnitTest::GetInstance()->current_test_info()->name())), local(folder, answer) {
        adConfig.sdkKey = "test-key";
        adConfig.bannerId = "test-banner";
        adConfig.interstitialId = "test-interstitial";
        adConfig.rewardedId = std::move(rewardedId);
        contexts = std::make_unique<Contexts>();
        contexts->game.isStaticCurrentGame(true);
        contexts->game.CreateEntity().isUserData(true);
        contexts->state.CreateEntity().isStaticAppState(true);
        systems.Add<AdvSystems>(*contexts, AdvSettings{adConfig, local.ads, clock, "player", {}});
        systems.Add<AnalyticSystems>(
            *contexts,
            AnalyticSettings{local.log, eventConfig, nullptr, nullptr, "player", [] { return false; }, {}, {}});
        if (withGameplay) {
            systems.Add<PlayerBonusSystems>(*contexts, PlayerBonusSettings{rewardConfig, clock, nullptr, 30.0f, 20});
            systems.Add<RewardSystems>(*contexts, rewardConfig, clock);
            systems.Add<InterstitialSystems>(*contexts, InterstitialSettings{rewardConfig, 0.0f});
        }
        // Watchers of the frame see it before the event and clean-up tables, which end the list as in the game.
        if (extras)
            extras(*contexts, systems);
        AddContextTables(systems, *contexts);
        systems.Initialize();
    }
    ~OffersWorld() {
        systems.TearDown();
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    }

    void Frame(double seconds = 1.0 / 60.0) {
        clock.BeginFrame(seconds);
        systems.Execute();
        systems.Cleanup();
        local.Deliver(clock.unscaledTime());
    }
    void Run(double seconds) {
        const int frames = static_cast<int>(seconds * 60.0 + 0.5);
        for (int i = 0; i < frames; ++i)
            Frame();
    }
    AdvEntity rewarded() { return contexts->adv.advRewardedEntity(); }
    AdvState rewardedState() { return rewarded().advState().value; }
    // Runs until the rewarded advert is loaded.
    void UntilReady() {
        for (int i = 0; i < 60 * 30 && !(rewarded().hasAdvState() && rewardedState() == AdvState::Ready); ++i)
            Frame();
        ASSERT_EQ(rewardedState(), AdvState::Ready);
    }
    // The lines of the analytics log, parsed.
    std::vector<nlohmann::json> Log() {
        std::vector<nlohmann::json> lines;
        std::ifstream in(local.log.path());
        for (std::string line; std::getline(in, line);)
            if (!line.empty())
                lines.push_back(nlohmann::json::parse(line));
        return lines;
    }
    // "name:placement:result" of each advert funnel event, in order.
    std::vector<std::string> Funnel() {
        std::vector<std::string> out;
        for (const auto& line : Log()) {
            const std::string name = line["name"];
            if (name.rfind("video_ads_", 0) != 0)
                continue;
            out.push_back(name + ":" + line["params"][1][1].get<std::string>() + ":" +
                          line["params"][2][1].get<std::string>());
        }
        return out;
    }

    std::filesystem::path folder;
    LocalServices local;
    AdMediationConfig adConfig;
    EventAnalyticsConfig eventConfig;
    RewardConfig rewardConfig;
    engine::FrameClock clock;
    std::unique_ptr<Contexts> contexts;
    engine::ecs::Systems systems;
};

}  // namespace offers_test

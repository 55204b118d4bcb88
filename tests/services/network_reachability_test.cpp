// The advert funnel's events say whether the device could reach a network, as the device itself answers: the
// simulated device of a headless run has none unless it is given one.
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/platform/device.h"
#include "engine/platform/platform.h"
#include "root/app_test_support.h"
#include "services/advertising/rewarded_advert.h"
#include "services/local_services.h"

using namespace app_test;

namespace {

// The connection the first "video_ads_available" event for `placement` reports; nothing when there is none.
std::optional<bool> ReportedConnection(const LocalServices& local, const std::string& placement) {
    std::ifstream in(local.log.path());
    for (std::string line; std::getline(in, line);) {
        if (line.empty())
            continue;
        const nlohmann::json event = nlohmann::json::parse(line);
        if (event["name"] != "video_ads_available")
            continue;
        std::optional<bool> connection;
        bool ours = false;
        for (const auto& param : event["params"]) {
            if (param[0] == "placement")
                ours = param[1] == placement;
            if (param[0] == "connection")
                connection = param[1].get<bool>();
        }
        if (ours)
            return connection;
    }
    return std::nullopt;
}

TEST(NetworkReachability, TheAdvertOfferReportsWhatTheDeviceSays) {
    for (const bool reachable : {false, true}) {
        SCOPED_TRACE(reachable ? "a network" : "no network");
        auto app = BootToMenu(FreshFolder(reachable ? "reachability-on" : "reachability-off"));
        ASSERT_NE(app, nullptr);
        auto* device = dynamic_cast<engine::SimulatedDevice*>(&app->runtime().platform().device());
        ASSERT_NE(device, nullptr);
        device->SetNetworkReachable(reachable);
        ReportAdvertRequest(app->contexts().analytic, "reachability_probe", "rewarded");
        RunUntil(
            *app, [] { return false; }, 30);
        const auto& local = app->runtime().world().service<LocalServices>();
        EXPECT_EQ(ReportedConnection(local, "reachability_probe"), std::optional<bool>(reachable));
    }
}

}  // namespace

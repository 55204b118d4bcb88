// Asking for an advert: the funnel mark every request leaves, and the rewarded advert asked for.
#include <gtest/gtest.h>

#include "ecs/contexts.h"
#include "engine/ecs/members.h"
#include "services/advertising/rewarded_advert.h"

namespace {

std::size_t RewardedAsks(Contexts& c) {
    return Members(c.adv, AdvMatcher::AdvShowRewarded).size();
}

TEST(AdvertRequest, TheFunnelCarriesThePlacementAndTypeOfTheLastRequest) {
    Contexts c;
    c.analytic.isADSAnalyticInformationReward(true);
    RequestRewardedAdvert(c.analytic, c.adv, "warden_reward");
    AnalyticEntity funnel = c.analytic.aDSAnalyticInformationRewardEntity();
    EXPECT_TRUE(funnel.isADSStartSendAnalyticEvent());
    EXPECT_EQ(funnel.aDSPlacement().value, "warden_reward");
    EXPECT_EQ(funnel.aDSType().value, "rewarded");
    EXPECT_EQ(RewardedAsks(c), 1u);

    // A report alone asks for nothing, and an interstitial's report names its own type.
    ReportAdvertRequest(c.analytic, "timer", "interstitial");
    EXPECT_EQ(funnel.aDSPlacement().value, "timer");
    EXPECT_EQ(funnel.aDSType().value, "interstitial");
    EXPECT_EQ(RewardedAsks(c), 1u);
}

TEST(AdvertRequest, BeforeTheFunnelIsMadeTheAdvertIsStillAskedFor) {
    Contexts c;
    RequestRewardedAdvert(c.analytic, c.adv, "resurrection_window");
    ReportAdvertRequest(c.analytic, "timer", "interstitial");
    EXPECT_TRUE(c.analytic.aDSAnalyticInformationRewardEntity().null());
    EXPECT_EQ(RewardedAsks(c), 1u);
}

}  // namespace

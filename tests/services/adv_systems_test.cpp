// The advertising systems over the local mediation: set-up, load and retry, show and its answers.
#include "engine/ecs/members.h"
#include "offers_fixture.h"
#include "services/advertising/ad_mediation_service.h"

namespace offers_test {
namespace {

// Runs the advertising systems frame by frame against a local mediation whose answer each test
// picks, and reads the rewarded advert's state and retry time from the adv context. A show is
// asked for by an entity carrying the request, and its outcome comes back as an entity with
// AdvReward; the request counts only when the advert is Ready, so tests wait for that first. One
// test leaves the systems out and calls the mediation service directly, delivering the platform's
// answers by hand.
TEST(AdvSystems, BannerAndInterstitialAreSwitchedOffAndTheRewardedAdvertLoadsAndStaysReady) {
    OffersWorld w(LocalAdvertAnswer::Watch, false);
    w.Frame();
    EXPECT_FALSE(w.contexts->adv.isAdvBanner());
    EXPECT_FALSE(w.contexts->adv.isAdvInterstitial());
    EXPECT_EQ(w.rewardedState(), AdvState::Undefine);
    w.UntilReady();
    w.Run(30);
    EXPECT_EQ(w.rewardedState(), AdvState::Ready);
    EXPECT_EQ(w.local.ads.loads(AdFormat::Interstitial), 0u);
    EXPECT_EQ(w.local.ads.shows(AdFormat::Interstitial), 0u);
}

TEST(AdvSystems, SixLoadFailuresWaitLongerEachTimeUpToThirtyTwoSeconds) {
    OffersWorld w(LocalAdvertAnswer::None, false);
    std::vector<float> waits;
    // The sixth failure comes after five waits, 2 + 4 + 8 + 16 + 32 = 62 seconds, plus the loads
    // themselves. The cap on frames ends the loop if the retries stop coming.
    for (int frame = 0; frame < 60 * 200 && waits.size() < 6; ++frame) {
        const bool had = w.rewarded().hasAdvRetryAttemptTime();
        w.Frame();
        // A failure is counted in the frame the retry time appears, not in each frame it stays.
        // The component holds a moment on the unscaled clock, so the present time is taken off to
        // get the wait.
        if (!had && w.rewarded().hasAdvRetryAttemptTime())
            waits.push_back(w.rewarded().advRetryAttemptTime().value - static_cast<float>(w.clock.unscaledTime()));
    }
    ASSERT_EQ(waits.size(), 6u);
    // Doubles from 2 and stops at 32: the sixth wait would otherwise be 64.
    const float expected[] = {2, 4, 8, 16, 32, 32};
    for (std::size_t i = 0; i < 6; ++i)
        EXPECT_NEAR(waits[i], expected[i], 0.05f) << "failure " << i + 1;
}

TEST(AdvSystems, RetriesRunWhileGameTimeStandsStill) {
    OffersWorld w(LocalAdvertAnswer::None, false);
    w.clock.SetTimeScale(0);
    // The first retry is due 2 seconds after the failure, so a second load fits well inside this
    // run, provided the wait follows unscaled time.
    w.Run(12);
    EXPECT_GE(w.local.ads.loads(AdFormat::Rewarded), 2u);
}

struct ShowCase {
    LocalAdvertAnswer answer;
    bool ok;
    // Whether the state is seen at Close or Empty on the way to the result. A closed advert passes
    // there though it earns nothing; a failed display does not.
    bool passesThroughClose;
};

class AdvShowTest : public ::testing::TestWithParam<ShowCase> {};

TEST_P(AdvShowTest, AShownAdvertEndsInExactlyOneResultAndReloads) {
    const ShowCase c = GetParam();
    OffersWorld w(c.answer, false);
    w.UntilReady();
    w.contexts->adv.CreateEntity().requestAdvShowRewarded(true);
    engine::ecs::MemberList<AdvEntity> results;
    bool sawClose = false;
    for (int i = 0; i < 60 * 5; ++i) {
        w.Frame();
        // Gathered over all the frames, as the state may have moved on by the time the result
        // appears.
        sawClose = sawClose || w.rewardedState() == AdvState::Close || w.rewardedState() == AdvState::Empty;
        results = Members(w.contexts->adv, AdvMatcher::AdvReward);
        if (!results.empty())
            break;
    }
    ASSERT_EQ(results.size(), 1u);
    EXPECT_EQ(results[0].isAdvRewardOk(), c.ok);
    EXPECT_EQ(results[0].isAdvRewardRejected(), !c.ok);
    EXPECT_EQ(sawClose, c.passesThroughClose);
    // The reload: the format has to become ready again without a new request.
    w.UntilReady();
}

INSTANTIATE_TEST_SUITE_P(Answers, AdvShowTest,
                         ::testing::Values(ShowCase{LocalAdvertAnswer::Watch, true, true},
                                           ShowCase{LocalAdvertAnswer::Close, false, true},
                                           ShowCase{LocalAdvertAnswer::Fail, false, false}));

// A show asked for while nothing is loaded used to leave the format Live with no answer to come.
TEST(AdvSystems, AShowRequestIsIgnoredUnlessTheAdvertIsReady) {
    OffersWorld w(LocalAdvertAnswer::None, false);
    w.Run(6);
    // Checks the premise: with an advert ready, the request below would be a proper one and prove
    // nothing.
    ASSERT_NE(w.rewardedState(), AdvState::Ready);
    w.contexts->adv.CreateEntity().requestAdvShowRewarded(true);
    w.Frame();
    EXPECT_NE(w.rewardedState(), AdvState::Live);
}

// With nothing loaded the adapter answers as a failed display, between frames, so the asker hears a refusal.
TEST(AdMediationService, AShowWithNothingLoadedFailsTheDisplayBetweenFrames) {
    LocalAdMediation platform;
    AdMediationConfig config;
    config.rewardedId = "r";
    Adapters::AdMediation::AdMediationService service(config, platform, "p");
    int failed = 0;
    std::vector<bool> hidden;
    service.Initialize(nullptr, nullptr);
    service.CreateRewardedAd(
        nullptr, nullptr, nullptr, [&](bool earned) { hidden.push_back(earned); }, [&] { ++failed; }, nullptr, nullptr);
    service.ShowRewardedAd();
    // The state changes within the call, but the callback waits for Deliver, so the asker is not
    // called back from inside its own show.
    EXPECT_EQ(failed, 0);
    EXPECT_EQ(service.rewardedState, Adapters::AdMediation::AdState::FailedDisplay);
    platform.Deliver(0);
    EXPECT_EQ(failed, 1);

    // A watched advert reports the reward once; the next one starts from nothing earned.
    service.LoadRewardedAd();
    service.LoadRewardedAd();  // a load in flight makes no second call
    platform.Deliver(1);
    service.ShowRewardedAd();
    platform.Deliver(1);
    platform.Deliver(10);
    // Changed between the two shows: the first is watched and reports true, the second is closed
    // early and must report false. An earned flag carried over would make both true.
    platform.SetAnswer(LocalAdvertAnswer::Close);
    service.LoadRewardedAd();
    platform.Deliver(11);
    service.ShowRewardedAd();
    platform.Deliver(11);
    platform.Deliver(20);
    EXPECT_EQ(hidden, (std::vector<bool>{true, false}));
    // Three calls to load, two loads: the repeated call made while the first was in flight is not
    // passed on.
    EXPECT_EQ(platform.loads(AdFormat::Rewarded), 2u);
}

TEST(AdvSystems, AnEmptyRewardedIdLeavesTheFormatUndefined) {
    OffersWorld w(LocalAdvertAnswer::Watch, false, "");
    w.Run(8);
    EXPECT_EQ(w.rewardedState(), AdvState::Undefine);
    EXPECT_EQ(w.local.ads.loads(AdFormat::Rewarded), 0u);
}

}  // namespace
}  // namespace offers_test

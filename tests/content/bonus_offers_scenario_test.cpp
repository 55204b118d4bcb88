// The bonus column of the shipped game: on a level past the magnet's gate the magnet is offered once its wait is
// over, and a tap on it watches an advert that pays the buff, which then runs on its clock with its ring of sparks
// around the hero.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "driver/driver.h"
#include "ecs/contexts.h"
#include "engine/ecs/members.h"
#include "engine/particles/particle_effect.h"
#include "engine/scene/scene_object.h"
#include "game/player/view/player_view.h"
#include "root/driver_test_support.h"
#include "services/advertising/rewarded_advert.h"

namespace {

bool Shown(UiEntity button) {
    return OfferRewardShown(button) && OfferRewardReady(button);
}

bool LogHas(const std::filesystem::path& log, const std::string& text) {
    std::ifstream in(log);
    for (std::string line; std::getline(in, line);)
        if (line.find(text) != std::string::npos)
            return true;
    return false;
}

TEST(BonusOffersScenario, TheMagnetIsOfferedAfterItsWaitAndATapWatchesTheAdvertThatPaysIt) {
    playtest::Driver driver(playtest::RunSettings{}, driver_test::BootShippedGame);
    driver_test::StartOnRow(driver, {.row = 3});
    if (HasFatalFailure())
        return;
    Contexts& contexts = driver.game()->contexts();
    ASSERT_EQ(MemberCount(contexts.ui, UiMatcher::UiPlayerBonusMagnet), 1);
    UiEntity magnet = FirstMember(contexts.ui, UiMatcher::UiPlayerBonusMagnet);
    EXPECT_FALSE(Shown(magnet));

    driver.Do("wait 62s");  // the no-move group waits a minute from the tap to start
    ASSERT_TRUE(Shown(magnet));
    ASSERT_TRUE(driver.Do("tap Magnet")) << driver.failureText();
    driver.Do("wait 3s");

    GameEntity hero = FirstMember(contexts.game, GameMatcher::Player);
    ASSERT_TRUE(hero.hasMagnetBuffActive());
    EXPECT_TRUE(hero.magnetBuffActive().value);
    // The ring has grown to its full size around the hero and plays, its bolts with it.
    const PlayerView* view = hero.playerView().value.get();
    ASSERT_NE(view, nullptr);
    const engine::ParticleEffect* ring = view->magnetParticle.get();
    ASSERT_NE(ring, nullptr);
    EXPECT_TRUE(ring->object().activeInHierarchy());
    EXPECT_TRUE(ring->isPlaying());
    EXPECT_NEAR(ring->transform().localScale().x, 1.0f, 0.01f);
    ASSERT_GT(ring->transform().childCount(), 0);
    const auto* bolts = ring->transform().child(0).object().GetBehaviour<engine::ParticleEffect>();
    ASSERT_NE(bolts, nullptr);
    EXPECT_TRUE(bolts->isPlaying());
    ASSERT_TRUE(magnet.hasUIBuffTimer());
    EXPECT_LT(magnet.uIBuffTimer().value, 120.0f);
    EXPECT_GT(magnet.uIBuffTimer().value, 110.0f);
    const auto log = driver.dataFolder() / "analytics.jsonl";
    EXPECT_TRUE(LogHas(log, R"("video_ads_watch","params":[["ad_type","rewarded"],["placement","magnet_reward"],)"
                            R"(["result","watched"])"));
    EXPECT_TRUE(driver.ok()) << driver.failureText();
}

}  // namespace

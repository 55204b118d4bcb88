// A trader's pad the hero has paid goes away in a puff of dust and gold sparks and its potion leaps from where it
// stood to the hero: the puff and the potion hang under the pad in the template, so the shipped level must show them
// even though the pad is hidden. The potion comes down on the hero where he is, also once he has walked on.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "core/common/entity_position.h"
#include "driver/campaign/campaign_bot.h"
#include "driver/driver.h"
#include "driver/tour/tour_helpers.h"
#include "ecs/contexts.h"
#include "engine/ecs/members.h"
#include "engine/particles/particle_effect.h"
#include "engine/scene/scene_object.h"
#include "game/trade/trader/trader_views.h"
#include "root/driver_test_support.h"

namespace {

TEST(TraderPadPotion, APaidPadGoesAndItsPotionShowsWhereItStood) {
    playtest::Driver driver(playtest::RunSettings{}, driver_test::BootShippedGame);
    // Level 3's last stage, where the trader lays his pads out once it is cleared.
    driver_test::StartOnRow(driver, {.row = 6, .heroLevel = 8, .silver = 150, .gold = 60});
    if (HasFatalFailure())
        return;
    GameContext& game = driver.game()->contexts().game;
    auto laidOut = [&] {
        std::vector<GameEntity> pads;
        for (GameEntity pad : Members(game, GameMatcher::TraderBuffButton))
            if (pad.traderBuffButtonActive().value && pad.buffChoosenForButton().value)
                pads.push_back(pad);
        return pads;
    };
    playtest::campaign::CampaignBot bot(driver, {});
    ASSERT_TRUE(playtest::tour::PlayUntil(
        driver, bot, [&] { return !laidOut().empty(); }, 400))
        << "the trader never laid out his pads: " << bot.why();
    auto pads = laidOut();
    GameEntity pad = *std::ranges::min_element(pads, {}, [](GameEntity p) { return p.buffPrice().value; });
    const TraderBuffButtonView* view = nullptr;
    std::vector<TraderBuffButtonView*> views;
    driver.game()->runtime().world().FindBehaviours(views);
    const engine::SceneTransform* at = TransformOf(pad);
    ASSERT_NE(at, nullptr);
    for (const TraderBuffButtonView* candidate : views)
        if (&candidate->object() == &at->object())
            view = candidate;
    ASSERT_NE(view, nullptr);
    ASSERT_TRUE(view->Potion);
    ASSERT_TRUE(view->PuffForPurchasedBuff);
    EXPECT_FALSE(view->Potion->activeInHierarchy()) << "no potion before the pad is paid";

    playtest::tour::Walk(driver, pad.bounds().value.center, 0.3f, 20);
    ASSERT_TRUE(playtest::tour::WaitUntil(
        driver, [&] { return pad.buffPurchased().value; }, 20))
        << "standing on the cheapest pad never paid it";
    driver.RunFrames(10);
    const engine::ParticleEffect& puff = *view->PuffForPurchasedBuff.get();
    EXPECT_TRUE(puff.object().activeInHierarchy() && puff.particleCount() > 0) << "a puff where the pad stood";
    // Gold sparks burst out with the dust, so the pad reads as bought rather than merely gone.
    std::vector<engine::ParticleEffect*> inPuff;
    puff.object().GetBehavioursInChildren(inPuff);
    EXPECT_TRUE(std::ranges::any_of(inPuff, [&](const engine::ParticleEffect* each) {
        const engine::Color gold = each->settings().startColor;
        return each != &puff && each->particleCount() > 0 && gold.r > 0.9f && gold.g > 0.6f && gold.b < 0.5f;
    })) << "gold sparks in the puff";
    const engine::Vec3 puffAt = puff.transform().position();
    EXPECT_LT(glm::distance(engine::Vec3(puffAt.x, 0, puffAt.z), engine::Vec3(at->position().x, 0, at->position().z)),
              0.1f);
    // Paid up, the hero walks back off the pad's place towards the camera, as a player does, and stops there.
    const engine::Vec3 paidFrom = *driver.game()->heroPosition();
    const engine::Vec3 steppedBack = paidFrom + engine::Vec3(0, 0, -2.5f);
    const std::int64_t walkedOff = driver.frames() + 30;
    playtest::tour::SteerUntil(
        driver, steppedBack, [&] { return driver.frames() >= walkedOff; }, 1);
    EXPECT_FALSE(view->object().activeInHierarchy()) << "the paid pad goes away";
    EXPECT_TRUE(view->Potion->activeInHierarchy()) << "its potion pops out";
    const auto flat = [](engine::Vec3 v) { return engine::Vec3(v.x, 0, v.z); };
    const engine::Vec3 hero = *driver.game()->heroPosition();
    ASSERT_GT(glm::distance(flat(hero), flat(paidFrom)), 1.0f) << "the hero walked off the pad's place";
    EXPECT_LT(glm::distance(flat(view->Potion->transform().position()), flat(at->position())),
              glm::distance(flat(hero), flat(at->position())) + 0.1f)
        << "on its way from where the pad stood to the hero";
    const float midLeap = view->Potion->transform().position().y;
    EXPECT_GT(midLeap, at->position().y + 4.0f) << "arcing high over the hero's head, not hidden at his feet";
    // The leap takes 1.7 s and ends on the hero where he now stands, not where he paid; the potion is hidden a
    // little after.
    driver.RunFrames(55);
    EXPECT_TRUE(view->Potion->activeInHierarchy()) << "still in the air near the end of its leap";
    const engine::Vec3 landing = *driver.game()->heroPosition();
    EXPECT_LT(glm::distance(flat(view->Potion->transform().position()), flat(landing)), 0.3f)
        << "the potion comes down on the hero";
    EXPECT_LT(view->Potion->transform().position().y, midLeap - 2.0f) << "falling at the end of its leap";
    driver.RunFrames(3 * playtest::tour::kFramesPerSecond);
    EXPECT_FALSE(view->Potion->activeInHierarchy()) << "and is gone a moment later";
    EXPECT_TRUE(driver.ok()) << driver.failureText();
}

}  // namespace

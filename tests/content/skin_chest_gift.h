#pragma once
// The jungle's second stage (row 14, level 6) cages a villager on the upper terrace who leaves a skin chest; its gift
// opens the quick skin offer once the hero stands on it. Played here by the campaign bot, as a player reaches it.

#include <gtest/gtest.h>

#include <fmt/format.h>

#include <string>

#include "driver/campaign/campaign_bot.h"
#include "driver/driver.h"
#include "driver/returning_player.h"
#include "ecs/contexts.h"
#include "engine/ecs/members.h"
#include "root/driver_test_support.h"

namespace skin_chest_gift {

// A returning player started on that stage and played until the chest's gift has landed: the gift, or a null
// entity with the bot's account in `why`.
inline GameEntity PlayToTheGift(playtest::Driver& driver, std::string& why) {
    driver_test::StartOnRow(driver, {.row = 14, .heroLevel = 7});
    if (testing::Test::HasFatalFailure())
        return {};
    GameContext& game = driver.game()->contexts().game;
    playtest::campaign::CampaignBot bot(driver, {.stages = 1});
    for (int tick = 0; tick < 2400 && driver.ok(); ++tick) {
        bot.PlayFrames(10);
        for (GameEntity g : Members(game, GameMatcher::AllOf({GameMatcher::ObjectForChest, GameMatcher::Bounds})))
            if (g.hasLinkedChestEntity())
                return g;
    }
    why = driver.ok() ? bot.why() : driver.failureText();
    return {};
}

// The hero walks onto the gift and stands there for a second.
inline void TakeTheGift(playtest::Driver& driver, GameEntity gift) {
    const engine::Vec3 at = gift.bounds().value.center;
    ASSERT_TRUE(driver.Do(fmt::format("steer {} 0 {} 0.3", at.x, at.z))) << driver.failureText();
    driver.LiftFinger();
    driver.RunFrames(60);
}

}  // namespace skin_chest_gift

// The bots and golems that come to the winner flag after the win wait away from the trader's pads beside it: the
// crowd round a waiting place spreads a metre or two, and with a place next to the pads a bot stood on the third
// pad and in front of it, where the hero walks to pay, from every standpoint of a tall phone.
#include <gtest/gtest.h>

#include <fmt/format.h>

#include <string>
#include <vector>

#include "engine/scene/scene_loader.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/world.h"
#include "root/app_test_support.h"

namespace {

struct Spot {
    std::string name;
    engine::Vec3 at;
};

std::vector<Spot> ChildrenOf(engine::SceneObject& root, const char* path) {
    std::vector<Spot> spots;
    engine::SceneTransform* holder = root.transform().Find(path);
    EXPECT_NE(holder, nullptr) << path;
    if (holder == nullptr)
        return spots;
    for (int i = 0; i < holder->childCount(); ++i) {
        engine::SceneTransform& child = holder->child(i);
        spots.push_back({child.object().name(), child.position()});
    }
    return spots;
}

TEST(TraderPadsClearOfBots, TheFlagsWaitingPlacesLieWellAwayFromThePadsAndWhereTheHeroPays) {
    auto app = app_test::HeadlessApp(app_test::FreshFolder("trader-pads-clear-of-bots"));
    ASSERT_NE(app, nullptr);
    app->Boot();
    engine::SceneObject& flag = app->runtime().scenes().Instantiate("levels/lvl_winner_flag_pads", nullptr);
    const std::vector<Spot> pads = ChildrenOf(flag, "Trader/Pads");
    const std::vector<Spot> waiting = ChildrenOf(flag, "BotFinish");
    ASSERT_GE(pads.size(), 3u);
    ASSERT_GE(waiting.size(), 4u);
    // Half a pad, the spread of a few bots round their place and a bot's own breadth.
    constexpr float kFarEnough = 4.0f;
    // The hero pays standing a couple of steps in front of the pads, on the camera's side.
    std::vector<Spot> kept = pads;
    for (const Spot& pad : pads)
        kept.push_back({pad.name + "'s front", pad.at + engine::Vec3{0, 0, -1.8f}});
    for (const Spot& place : waiting)
        for (const Spot& spot : kept) {
            const engine::Vec3 apart = place.at - spot.at;
            const float distance = glm::length(engine::Vec2{apart.x, apart.z});
            EXPECT_GE(distance, kFarEnough)
                << fmt::format("{} waits {:.1f} m from {}", place.name, distance, spot.name);
        }
}

}  // namespace

// The shipped game scene builds the base: the camp's pad and border, the starter stack, and coins made from the
// shipped templates.
#include "core/common/level_profile.h"
#include "engine/ecs/members.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/world.h"
#include "game/base/money/money_stacks.h"
#include "game/base/money/money_view.h"
#include "root/app_test_support.h"

namespace {

TEST(ShippedBase, TheGameSceneBuildsTheCampAndMakesCoinsFromItsTemplates) {
    auto app = app_test::HeadlessApp(app_test::FreshFolder("shipped-base"), {}, "Main");
    app->Boot();
    for (int i = 0; i < 3; ++i)
        app->RunFrame();
    GameContext& game = app->contexts().game;
    EXPECT_FALSE(FirstMember(game, GameMatcher::Base).null());
    EXPECT_FALSE(FirstMember(game, GameMatcher::BotLogicArea).null());
    GameEntity border = FirstMember(game, GameMatcher::FrontBorder);
    ASSERT_FALSE(border.null());
    EXPECT_FLOAT_EQ(border.frontBorderLine().value, 0.0f);
    GameEntity pad = FirstMember(game, GameMatcher::StartAttackPoint);
    ASSERT_FALSE(pad.null());
    EXPECT_GT(pad.bounds().value.extents.x, 0.5f);
    EXPECT_LT(pad.bounds().value.center.z, 0.0f) << "the pad stands inside the base";
    GameEntity stack = FirstMember(game, money::StarterStacks());
    ASSERT_FALSE(stack.null());
    EXPECT_FALSE(stack.setActive().value) << "hidden until play starts";

    GameEntity request = game.CreateEntity();
    request.isRequestMoney(true);
    request.isGold(true);
    request.AddPosition({1, 0.2f, -8});
    app->RunFrame();
    // The scene's first bot house already filled the starter stack with silver; the gold coin is the request's.
    const auto coins = Members(game, GameMatcher::AllOf({GameMatcher::Money, GameMatcher::Gold}));
    ASSERT_EQ(coins.size(), 1u);
    MoneyView* view = coins[0].moneyView().value.get();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->object().transform().parent()->object().name(), "-money");
    EXPECT_NE(view->object().GetBehaviourInChildren<engine::render::MeshRenderer>(), nullptr) << "a box coin";
}

}  // namespace

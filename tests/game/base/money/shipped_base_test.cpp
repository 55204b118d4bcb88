// The shipped game scene builds the base: the camp's pad and border, the starter stack, and coins made from the
// shipped templates.
#include "core/common/level_profile.h"
#include "engine/ecs/members.h"
#include "engine/particles/particle_effect.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/world.h"
#include "game/base/money/money_stacks.h"
#include "game/base/money/money_view.h"
#include "game/base/money/starter_money_stack_view.h"
#include "game/base/zones/start_attack_point_view.h"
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

// A coin the hero takes flies to the wallet trailing sparks: while it flies, the sparks lie strung out behind it
// along the way it came, and as it lands on the hero's back the streak goes with it. Gold and silver alike.
TEST(ShippedBase, AFlyingCoinLeavesAStreakOfSparksThatGoesWhenItLands) {
    auto app = app_test::HeadlessApp(app_test::FreshFolder("shipped-trail"), {}, "Main");
    app->Boot();
    for (int i = 0; i < 3; ++i)
        app->RunFrame();
    GameContext& game = app->contexts().game;
    for (const bool gold : {true, false}) {
        SCOPED_TRACE(gold ? "gold" : "silver");
        GameEntity request = game.CreateEntity();
        request.isRequestMoney(true);
        gold ? request.isGold(true) : request.isSilver(true);
        const engine::Vec3 from{1, 0.2f, -8};
        request.AddPosition(from);
        app->RunFrame();
        GameEntity coin;
        for (GameEntity each : Members(game, GameMatcher::AllOf({GameMatcher::Money, GameMatcher::UnStackedMoney})))
            if (each.hasPosition() && glm::length(each.position().value - from) < 1e-3f)
                coin = each;
        ASSERT_FALSE(coin.null());
        MoneyView* view = coin.moneyView().value.get();
        ASSERT_NE(view, nullptr);
        ASSERT_NE(view->flightTrail.get(), nullptr) << "the shipped coin has a trail";
        EXPECT_FALSE(view->flightTrail->isPlaying()) << "a coin lying on the ground leaves no sparks";

        const engine::Vec3 to = from + engine::Vec3{8, 6, 0};
        coin.isUnStackedMoney(false);
        coin.ReplaceRelocatingTweenAnimationToPosition(to);
        for (int frame = 0; frame < 15; ++frame)
            app->RunFrame();
        const engine::Vec3 at = view->object().transform().position();
        ASSERT_GT(glm::length(at - from), 2.0f) << "the coin is on its way";
        const auto& sparks = view->flightTrail->vertices();
        ASSERT_GE(sparks.size(), 5u);
        float farthestBack = 0;
        for (const engine::ParticleVertex& spark : sparks) {
            EXPECT_LT(glm::length(spark.position - from), glm::length(at - from) + 0.5f) << "no spark ahead of it";
            farthestBack = std::max(farthestBack, glm::length(spark.position - at));
        }
        EXPECT_GT(farthestBack, 1.0f) << "the sparks are strung out behind the coin, not a glow round it";

        for (int frame = 0; frame < 60 && !coin.isStackedMoney(); ++frame)
            app->RunFrame();
        ASSERT_TRUE(coin.isStackedMoney()) << "the coin has landed";
        EXPECT_FALSE(view->flightTrail->isEmitting());
        EXPECT_EQ(view->flightTrail->particleCount(), 0) << "the streak is gone with the coin, none left at the corner";
    }
}

// The lowest and highest alpha a shadow's look shows over about one and a half of its pulses. Its scale pulses on
// the same clock, from a rest of its own to `smallest` as the alpha goes from 1 to `lowest`: the rest worked out
// from each frame's scale and alpha is the same in every frame.
std::pair<float, float> ShadowAlphaRange(Application& app, engine::SceneObject& shadow, float seconds, float smallest,
                                         float lowest) {
    float low = 1, high = 0;
    float rest = -1;
    for (int frame = 0; frame < static_cast<int>(seconds * 60); ++frame) {
        app.RunFrame();
        const auto* renderer = shadow.GetBehaviour<engine::render::MeshRenderer>();
        const float a = renderer->drawnMaterial()->color().a;
        low = std::min(low, a);
        high = std::max(high, a);
        const float way = (a - 1) / (lowest - 1);
        if (way > 0.9f)
            continue;  // the rest is not found well where the scale stands near its smallest
        const float restNow = (shadow.transform().localScale().x - smallest * way) / (1 - way);
        if (rest < 0)
            rest = restNow;
        EXPECT_NEAR(restNow, rest, 1e-3f) << "frame " << frame;
    }
    return {low, high};
}

// The shipped game booted to its main scene with one hovering gold coin asked for in the camp; null on failure.
MoneyView* OneHoveringGoldCoin(Application& app) {
    app.Boot();
    for (int i = 0; i < 3; ++i)
        app.RunFrame();
    GameContext& game = app.contexts().game;
    GameEntity request = game.CreateEntity();
    request.isRequestMoney(true);
    request.isGold(true);
    request.isLevitateMoney(true);
    request.AddPosition({1, 0.2f, -8});
    app.RunFrame();
    const auto coins = Members(game, GameMatcher::AllOf({GameMatcher::Money, GameMatcher::Gold}));
    if (coins.size() != 1 || !coins[0].isLevitateMoney())
        return nullptr;
    return coins[0].moneyView().value.get();
}

// A hovering coin's shadow and the starter stack's fade to their shadowAlpha and back while they hover.
TEST(ShippedBase, HoveringShadowsFadeToTheirAlphaAndBack) {
    auto app = app_test::HeadlessApp(app_test::FreshFolder("shipped-shadows"), {}, "Main");
    MoneyView* coin = OneHoveringGoldCoin(*app);
    ASSERT_NE(coin, nullptr) << "one hovering gold coin";
    GameContext& game = app->contexts().game;
    const auto [coinLow, coinHigh] = ShadowAlphaRange(*app, *coin->shadow, coin->shadowScalingTweenDuration * 3,
                                                      coin->shadowScalingSize.x, coin->shadowAlpha);
    EXPECT_NEAR(coinLow, coin->shadowAlpha, 0.05f);
    EXPECT_NEAR(coinHigh, 1.0f, 0.05f);

    GameEntity stack = FirstMember(game, money::StarterStacks());
    auto* view = app->runtime().world().FindBehaviour<StarterMoneyStackView>(true);
    ASSERT_NE(view, nullptr);
    ASSERT_EQ(view->gameEntity(), stack);
    stack.ReplaceSetActive(true);
    stack.ReplaceStarterMoneyAppear(true);
    const auto [pileLow, pileHigh] = ShadowAlphaRange(*app, *view->shadow, view->shadowScalingTweenDuration * 3,
                                                      view->shadowScalingSize.x, view->shadowAlpha);
    EXPECT_NEAR(pileLow, view->shadowAlpha, 0.05f);
    EXPECT_NEAR(pileHigh, 1.0f, 0.05f);
}

// A hovering coin's look bobs up to its levitatePower in the world and back, on its shadow's clock: high as the
// shadow fades, low as it comes back. The rest height worked out from each frame's height and the shadow's alpha is
// the same in every frame.
TEST(ShippedBase, AHoveringCoinBobsOnItsShadowsClock) {
    auto app = app_test::HeadlessApp(app_test::FreshFolder("shipped-bob"), {}, "Main");
    MoneyView* coin = OneHoveringGoldCoin(*app);
    ASSERT_NE(coin, nullptr) << "one hovering gold coin";
    ASSERT_NE(coin->moneySpriteGO.get(), nullptr);
    const engine::SceneTransform& look = coin->moneySpriteGO->transform();
    const auto* shadow = coin->shadow->GetBehaviour<engine::render::MeshRenderer>();
    float highest = -1, rest = -1;
    for (int frame = 0; frame < static_cast<int>(coin->levitateDuration * 3 * 60); ++frame) {
        app->RunFrame();
        const float way = (shadow->drawnMaterial()->color().a - 1) / (coin->shadowAlpha - 1);
        const float y = look.position().y;
        highest = std::max(highest, y);
        if (way > 0.9f)
            continue;
        const float restNow = (y - coin->levitatePower * way) / (1 - way);
        if (rest < 0)
            rest = restNow;
        EXPECT_NEAR(restNow, rest, 1e-3f) << "frame " << frame;
    }
    EXPECT_NEAR(highest, coin->levitatePower, 0.02f);
    EXPECT_LT(rest, coin->levitatePower - 0.1f) << "the coin bobs";
}

// While every wait point is taken the pad's two rings pulse outwards in turn, each fading in and out as it grows;
// freed again, they go back to their start, unseen.
TEST(ShippedBase, ThePadsRingsFadeInTurnWhileEveryWaitPointIsTaken) {
    auto app = app_test::HeadlessApp(app_test::FreshFolder("shipped-pad-rings"), {}, "Main");
    app->Boot();
    for (int i = 0; i < 3; ++i)
        app->RunFrame();
    auto* pad = app->runtime().world().FindBehaviour<StartAttackPointView>(true);
    ASSERT_NE(pad, nullptr);
    engine::SceneObject* rings[] = {pad->animationObjectOne.get(), pad->animationObjectTwo.get()};
    auto alpha = [](engine::SceneObject* ring) {
        return ring->GetBehaviour<engine::render::MeshRenderer>()->drawnMaterial()->color().a;
    };
    for (engine::SceneObject* ring : rings)
        EXPECT_EQ(alpha(ring), 0.0f) << "unseen while a wait point is free";

    pad->gameEntity().ReplaceALLPointBusy(true);
    const float d = pad->fullPointAnimationDuration;
    float firstSeen[2] = {-1, -1}, highest[2] = {0, 0};
    for (int frame = 0; frame < static_cast<int>(d * 2 * 60); ++frame) {
        app->RunFrame();
        for (int i = 0; i < 2; ++i) {
            const float a = alpha(rings[i]);
            highest[i] = std::max(highest[i], a);
            if (a > 0.1f && firstSeen[i] < 0)
                firstSeen[i] = static_cast<float>(frame) / 60;
        }
    }
    for (int i = 0; i < 2; ++i)
        EXPECT_GT(highest[i], 0.95f) << "ring " << i;
    EXPECT_NEAR(firstSeen[1] - firstSeen[0], d * 0.5f, 0.1f) << "the second ring follows half a pulse later";

    pad->gameEntity().ReplaceALLPointBusy(false);
    app->RunFrame();
    for (engine::SceneObject* ring : rings)
        EXPECT_EQ(alpha(ring), 0.0f);
}

}  // namespace

#include "engine/tween/tween_builders.h"

#include <gtest/gtest.h>

namespace engine::test {
namespace {

// The render and UI layers plug in through plain functions; these stand in for a label, an image and a material.
struct Widget {
    float alpha = 1;
    float fill = 0;
    Vec2 anchored{0};
    Color color{1, 1, 1, 1};
};

TEST(TweenBuildersTest, SetterDrivenValuesReachTheirEnds) {
    TweenManager tweens;
    Widget w;
    tweens::Fade(
        tweens, [&] { return w.alpha; }, [&](float a) { w.alpha = a; }, 0, 1, Ease::Linear);
    tweens::Fill(
        tweens, [&] { return w.fill; }, [&](float f) { w.fill = f; }, 0.5f, 1, Ease::Linear);
    tweens::MoveAnchored(
        tweens, [&] { return w.anchored; }, [&](Vec2 p) { w.anchored = p; }, {0, 50}, 1, Ease::Linear);
    tweens::Colour(
        tweens, [&] { return w.color; }, [&](Color c) { w.color = c; }, {1, 0, 0, 1}, 1, Ease::Linear);
    tweens.Update(0.5f, 0.5f);
    EXPECT_FLOAT_EQ(w.alpha, 0.5f);
    EXPECT_FLOAT_EQ(w.fill, 0.25f);
    EXPECT_EQ(w.anchored, Vec2(0, 25));
    EXPECT_EQ(w.color, (Color{1, 0.5f, 0.5f, 1}));
    tweens.Update(0.5f, 0.5f);
    EXPECT_FLOAT_EQ(w.alpha, 0);
    EXPECT_EQ(tweens.LiveCount(), 0u);
}

TEST(TweenBuildersTest, GradientRunsThroughItsKeys) {
    TweenManager tweens;
    Color seen;
    tweens::Gradient(
        tweens, {{1, {0, 0, 1, 1}}, {0, {1, 0, 0, 1}}, {0.5f, {0, 1, 0, 1}}}, [&](Color c) { seen = c; }, 1,
        Ease::Linear);
    tweens.Update(0.25f, 0);
    EXPECT_EQ(seen, (Color{0.5f, 0.5f, 0, 1}));
    tweens.Update(0.75f, 0);
    EXPECT_EQ(seen, (Color{0, 0, 1, 1}));
}

TEST(TweenBuildersTest, CountingLabelRetargetsFromTheLastShownValue) {
    // A currency label counts to each new total from what it shows, over the same time.
    TweenManager tweens;
    int shown = 0;
    Tween count = tweens.Value<float>(0, 100, 2, Ease::Linear, [&](float v) { shown = static_cast<int>(v + 0.5f); })
                      .SetAutoKill(false)
                      .SetUnscaled(true);
    tweens.Update(0, 1);
    EXPECT_EQ(shown, 50);
    count.ChangeValues(static_cast<float>(shown), 20.0f);
    tweens.Update(0, 1);
    EXPECT_EQ(shown, 35);
    tweens.Update(0, 1);
    EXPECT_EQ(shown, 20);
}

}  // namespace
}  // namespace engine::test

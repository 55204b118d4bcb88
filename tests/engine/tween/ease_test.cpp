/*
 * Checks the easing functions, which map a share of the duration to a share of the way. One loop
 * holds every ease up to kLast to the common rules; the other tests pin single shapes, the flash
 * family with its count of visits, and eases given as a curve.
 */
#include "engine/tween/ease.h"

#include <gtest/gtest.h>

namespace engine::test {
namespace {

// The loop below casts each integer from 0 to this value, so an ease declared after it goes
// untested until this line changes.
constexpr Ease kLast = Ease::InOutFlash;

TEST(EaseTest, EveryEaseStartsAtZeroEndsAtOneAndHasAName) {
    for (int i = 0; i <= static_cast<int>(kLast); ++i) {
        auto ease = static_cast<Ease>(i);
        SCOPED_TRACE(std::string(EaseName(ease)));
        EXPECT_NEAR(EvaluateEase(ease, 0), 0, 1e-5f);
        EXPECT_NEAR(EvaluateEase(ease, 1), 1, 1e-5f);
        // Parsing the name must give the same ease back, so two eases cannot share a name.
        EXPECT_EQ(ParseEase(EaseName(ease)), ease);
    }
    EXPECT_EQ(ParseEase("Sideways"), std::nullopt);
}

TEST(EaseTest, ShapesAtTheirTellingPoints) {
    struct Case {
        Ease ease;
        float t, expected;
    };
    // The points are chosen for round results: OutSine at 1/3 is sin 30° = 0.5, InExpo at 0.9 is
    // 2^-1, and OutBounce first touches 1 at 1/2.75.
    for (Case c :
         {Case{Ease::Linear, 0.3f, 0.3f}, Case{Ease::InQuad, 0.5f, 0.25f}, Case{Ease::OutQuad, 0.5f, 0.75f},
          Case{Ease::InOutQuad, 0.25f, 0.125f}, Case{Ease::InCubic, 0.5f, 0.125f}, Case{Ease::OutCubic, 0.5f, 0.875f},
          Case{Ease::InOutSine, 0.5f, 0.5f}, Case{Ease::OutSine, 1.0f / 3, 0.5f}, Case{Ease::InExpo, 0.9f, 0.5f},
          Case{Ease::OutBounce, 1 / 2.75f, 1}}) {
        SCOPED_TRACE(std::string(EaseName(c.ease)));
        EXPECT_NEAR(EvaluateEase(c.ease, c.t), c.expected, 1e-4f);
    }
}

TEST(EaseTest, BackOvershootsAndBounceStaysInside) {
    EXPECT_LT(EvaluateEase(Ease::InBack, 0.2f), 0);
    EXPECT_GT(EvaluateEase(Ease::OutBack, 0.8f), 1);
    for (float t = 0; t <= 1; t += 0.01f) {
        EXPECT_GE(EvaluateEase(Ease::OutBounce, t), -1e-5f);
        EXPECT_LE(EvaluateEase(Ease::OutBounce, t), 1 + 1e-5f);
    }
}

TEST(EaseTest, FlashVisitsTheEndValueRepeatedly) {
    EaseSpec flash(Ease::Flash, 3);  // three visits: 0 -> 1 -> 0 -> 1 -> 0 -> 1
    // Three visits make five legs of 0.2 each: up at 0.2, 0.6 and 1, down at 0.4 and 0.8.
    EXPECT_NEAR(EvaluateEase(flash, 0.2f), 1, 1e-5f);
    EXPECT_NEAR(EvaluateEase(flash, 0.4f), 0, 1e-5f);
    EXPECT_NEAR(EvaluateEase(flash, 0.6f), 1, 1e-5f);
    EaseSpec in(Ease::InFlash, 3);  // the visits grow towards the end
    EXPECT_LT(EvaluateEase(in, 0.2f), EvaluateEase(in, 0.6f));
    EaseSpec out(Ease::OutFlash, 3);  // the dips shrink towards the end
    EXPECT_GT(EvaluateEase(out, 0.8f), EvaluateEase(out, 0.4f));
}

TEST(EaseTest, CurveEaseFollowsTheCurve) {
    // The middle key lies at 2, so a curve may leave the range 0 to 1 without being clamped.
    EaseSpec spec(Curve({{0, 0, 0, 0}, {0.5f, 2, 0, 0}, {1, 1, 0, 0}}));
    EXPECT_FLOAT_EQ(EvaluateEase(spec, 0.5f), 2);
    EXPECT_FLOAT_EQ(EvaluateEase(spec, 1), 1);
}

}  // namespace
}  // namespace engine::test

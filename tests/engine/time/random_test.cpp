/*
 * Checks the seeded generator: its exact output, the bounds of its integer and float ranges, and
 * the spread of its points in and on circles and spheres. Each test seeds its own generator, so
 * even the statistical checks give the same result on every run.
 */
#include "engine/time/random.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>

namespace engine {
namespace {

// The generator's first outputs for seed 42 are fixed for good: saved games and recorded runs replay only if every
// build draws the same numbers.
TEST(Random, SameSeedSameNumbersOnEveryBuild) {
    Random random(42);
    const std::uint32_t expected[] = {1776835114U, 4165204688U, 17111135U, 2317295270U, 2792088233U, 2554630222U};
    for (std::uint32_t value : expected)
        EXPECT_EQ(random.NextUInt32(), value);

    Random a(7), b(7), c(8);
    bool differs = false;
    for (int i = 0; i < 100; ++i) {
        float fa = a.Value();
        EXPECT_EQ(fa, b.Value());
        // One differing pair is enough; after it the short circuit stops drawing from c.
        differs = differs || fa != c.Value();
    }
    EXPECT_TRUE(differs);
}

TEST(Random, IntRangeExcludesMaxAndCoversTheRest) {
    struct Case {
        int min, max;
    };
    // The first bound is included and the second excluded, in either order: {5, 1} yields 2, 3, 4
    // and 5.
    const Case cases[] = {{0, 5}, {-3, 2}, {10, 11}, {5, 1}};
    for (const Case& c : cases) {
        Random random(3);
        std::set<int> seen;
        for (int i = 0; i < 2000; ++i) {
            int v = random.Range(c.min, c.max);
            if (c.min < c.max) {
                EXPECT_GE(v, c.min);
                EXPECT_LT(v, c.max);
            } else {
                EXPECT_GT(v, c.max);
                EXPECT_LE(v, c.min);
            }
            seen.insert(v);
        }
        // Counting distinct values shows that none is skipped: {-3, 2} must give all five of -3 to
        // 1.
        EXPECT_EQ(seen.size(), static_cast<std::size_t>(std::abs(c.max - c.min))) << c.min << ".." << c.max;
    }
    Random random(1);
    // Equal bounds leave a half-open range empty, so the bound itself is returned.
    EXPECT_EQ(random.Range(4, 4), 4);
    // The widest span must neither overflow nor get stuck.
    for (int i = 0; i < 100; ++i)
        EXPECT_LT(random.Range(INT32_MIN, INT32_MAX), INT32_MAX);
}

TEST(Random, FloatRangeIncludesBothEndsInEitherOrder) {
    Random random(5);
    double sum = 0;
    for (int i = 0; i < 20000; ++i) {
        float v = random.Value();
        ASSERT_GE(v, 0.0f);
        ASSERT_LE(v, 1.0f);
        sum += v;
        float r = random.Range(0.15f, 0.3f);
        ASSERT_GE(r, 0.15f);
        ASSERT_LE(r, 0.3f);
        float reversed = random.Range(2.0f, -2.0f);
        ASSERT_GE(reversed, -2.0f);
        ASSERT_LE(reversed, 2.0f);
    }
    // The mean of 20,000 uniform draws strays by about 0.29 / sqrt(20000) = 0.002, so 0.01 leaves
    // ample room.
    EXPECT_NEAR(sum / 20000, 0.5, 0.01);
    EXPECT_EQ(random.Range(1.5f, 1.5f), 1.5f);
}

TEST(Random, CircleAndSpherePoints) {
    Random random(9);
    // Sums the surface points. For 5,000 even directions the mean has a length of about 1 /
    // sqrt(5000) = 0.014, well below the limit of 0.05, while a lopsided spread would exceed it.
    Vec3 mean{0};
    for (int i = 0; i < 5000; ++i) {
        Vec2 c = random.InsideUnitCircle();
        ASSERT_LE(c.x * c.x + c.y * c.y, 1.0f);
        Vec3 in = random.InsideUnitSphere();
        ASSERT_LE(glm::dot(in, in), 1.0f);
        Vec3 on = random.OnUnitSphere();
        ASSERT_NEAR(glm::length(on), 1.0f, 1e-5f);
        mean += on;
    }
    // Uniform directions average out near the centre.
    EXPECT_LT(glm::length(mean / 5000.0f), 0.05f);
}

}  // namespace
}  // namespace engine

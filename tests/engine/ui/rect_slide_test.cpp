// Panels sliding sideways: a restarted slide takes over from the one running, and a slide outlives its rectangle.
#include "engine/ui/rect_slide.h"

#include <gtest/gtest.h>

#include "engine/scene/world.h"

namespace engine::test {
namespace {

class RectSlideTest : public ::testing::Test {
protected:
    World world;
    TweenManager tweens{7};
    SceneObject& panel = world.CreateObject("panel");
    Ref<UiRect> rect{&panel.AddBehaviour<UiRect>()};

    void Step(float seconds) { tweens.Update(seconds, seconds); }
    float X() const { return rect->anchoredPosition().x; }
};

TEST_F(RectSlideTest, ARestartedSlideStopsTheRunningOneAndEndsWhereItWasSent) {
    RestartSlideAnchoredX(tweens, rect, 100, 4, Ease::Linear);
    Step(1);
    EXPECT_NEAR(X(), 25, 1e-3f);
    RestartSlideAnchoredX(tweens, rect, -75, 1, Ease::Linear);
    Step(0.5f);
    EXPECT_NEAR(X(), -25, 1e-3f);  // halfway from where the first one stood
    Step(0.5f);
    EXPECT_NEAR(X(), -75, 1e-3f);
    Step(1);  // the first one's time is not up yet: it must not pull the panel back
    EXPECT_NEAR(X(), -75, 1e-3f);
}

TEST_F(RectSlideTest, ASlideLeavesADestroyedRectangleAlone) {
    SlideAnchoredX(tweens, rect, 100, 1, Ease::Linear);
    Step(0.25f);
    world.Destroy(panel);
    world.EndFrame();
    EXPECT_FALSE(rect);
    Step(1);  // no write through the lost rectangle
}

}  // namespace
}  // namespace engine::test

// The interface's confetti: shown, it showers bright scraps that fall, spin and turn over, on unscaled time so that
// it goes on while the game stands still; hidden or over, it draws nothing.
#include "engine/ui/ui_confetti.h"

#include <gtest/gtest.h>

#include "engine/scene/world.h"
#include "engine/tween/tween_manager.h"
#include "engine/ui/ui_rect.h"

namespace engine::test {
namespace {

TEST(UiConfetti, ShowersWhenShownOnUnscaledTimeAndEndsWhenHidden) {
    World world;
    TweenManager tweens;
    world.SetService<TweenManager>(&tweens);
    SceneObject& object = world.CreateObject("Confetti");
    object.SetActive(false);
    object.AddBehaviour<UiRect>();
    UiConfetti& confetti = object.AddBehaviour<UiConfetti>();
    confetti.duration = 2.0f;
    EXPECT_FALSE(confetti.isPlaying());
    EXPECT_FALSE(confetti.HitTest({0, 0}));

    object.SetActive(true);
    EXPECT_TRUE(confetti.isPlaying()) << "a shown shower starts at once";
    tweens.Update(0.0f, 1.0f);
    EXPECT_NEAR(confetti.progress(), 0.5f, 1e-3f) << "the game's paused clock does not hold it";
    object.SetActive(false);
    EXPECT_FALSE(confetti.isPlaying()) << "hidden, it is over";
    object.SetActive(true);
    EXPECT_FLOAT_EQ(confetti.progress(), 0.0f) << "shown again, from the start";
    tweens.Update(0.0f, 2.1f);
    EXPECT_FALSE(confetti.isPlaying());
}

}  // namespace
}  // namespace engine::test

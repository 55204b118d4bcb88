// The interface's puff: it plays once on the game clock, starts again from its first moment on every Play, and a
// stop ends it at once.
#include "engine/ui/ui_burst.h"

#include <gtest/gtest.h>

#include "engine/scene/world.h"
#include "engine/tween/tween_manager.h"
#include "engine/ui/ui_rect.h"

namespace engine::test {
namespace {

TEST(UiBurst, PlaysOnceStartsAgainOnEachPlayAndStopsAtOnce) {
    World world;
    TweenManager tweens;
    world.SetService<TweenManager>(&tweens);
    SceneObject& object = world.CreateObject("Puff");
    object.AddBehaviour<UiRect>();
    UiBurst& puff = object.AddBehaviour<UiBurst>();
    puff.duration = 0.6f;
    EXPECT_FALSE(puff.isPlaying()) << "nothing shows before the first play";
    EXPECT_FALSE(puff.HitTest({0, 0}));

    puff.Play();
    tweens.Update(0.3f, 0.3f);
    EXPECT_NEAR(puff.progress(), 0.5f, 1e-3f);
    puff.Play();  // again while under way: from the start
    EXPECT_TRUE(puff.isPlaying());
    EXPECT_FLOAT_EQ(puff.progress(), 0.0f);
    tweens.Update(0.3f, 0.3f);
    EXPECT_NEAR(puff.progress(), 0.5f, 1e-3f);
    tweens.Update(0.0f, 0.3f);
    EXPECT_TRUE(puff.isPlaying()) << "a stopped game holds the puff";
    tweens.Update(0.31f, 0.31f);
    EXPECT_FALSE(puff.isPlaying());

    puff.Play();
    tweens.Update(0.1f, 0.1f);
    puff.Stop();
    EXPECT_FALSE(puff.isPlaying());
    tweens.Update(0.1f, 0.1f);
    EXPECT_FALSE(puff.isPlaying()) << "a stopped puff stays over";
}

}  // namespace
}  // namespace engine::test

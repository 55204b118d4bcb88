// In the real game a shown advert puts up its stand-in, which holds game time until the advert ends.
#include "engine/app/runtime.h"
#include "engine/ecs/members.h"
#include "engine/scene/world.h"
#include "engine/time/frame_clock.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_rect.h"
#include "root/app_test_support.h"
#include "services/advertising/fake_adv_canvas.h"

namespace {

using Adapters::AdMediation::FakeAdvCanvas;

TEST(FakeAdvert, AShownAdvertCoversTheGameHoldsTimeAndPaysAtTheEnd) {
    auto app = app_test::HeadlessApp(app_test::FreshFolder("fake-advert"));
    app->Boot();
    AdvContext& adv = app->contexts().adv;
    // At most 720 frames are run. The checks go from the entity to its state to the value, so
    // nothing is read before it exists.
    for (int i = 0; i < 60 * 12 && !(adv.isAdvRewarded() && adv.advRewardedEntity().hasAdvState() &&
                                     adv.advRewardedEntity().advState().value == AdvState::Ready);
         ++i)
        app->RunFrame();
    // The loop also ends when its frames run out, so this tells a loaded advert from a timeout.
    ASSERT_EQ(adv.advRewardedEntity().advState().value, AdvState::Ready);

    adv.CreateEntity().requestAdvShowRewarded(true);
    for (int i = 0; i < 10; ++i)
        app->RunFrame();
    EXPECT_NE(app->runtime().world().FindBehaviour<FakeAdvCanvas>(), nullptr);
    EXPECT_EQ(app->runtime().clock().timeScale(), 0.0f);
    // Like an advert, the stand-in hides the whole game: no button of the HUD shows around its card.
    const engine::SceneObject* back = app->runtime().world().FindObject("FakeAdvCanvas/Back");
    ASSERT_NE(back, nullptr);
    const auto* rect = back->GetBehaviour<engine::UiRect>();
    const auto* image = back->GetBehaviour<engine::UiImage>();
    ASSERT_TRUE(rect != nullptr && image != nullptr);
    // Anchors at (0,0) and (1,1) stretch the rect over its whole parent, and alpha 1 lets nothing
    // show through.
    EXPECT_EQ(rect->anchorMin(), engine::Vec2(0, 0));
    EXPECT_EQ(rect->anchorMax(), engine::Vec2(1, 1));
    EXPECT_EQ(image->color.a, 1.0f);

    bool paid = false;
    // Time scale was 0 just above, so the payment has to come without game time moving on.
    for (int i = 0; i < 60 * 4 && !paid; ++i) {
        app->RunFrame();
        const auto results = Members(adv, AdvMatcher::AdvRewardOk);
        paid = !results.empty();
    }
    EXPECT_TRUE(paid);
    app->RunFrame();
    app->RunFrame();
    EXPECT_EQ(app->runtime().world().FindBehaviour<FakeAdvCanvas>(), nullptr);
    EXPECT_EQ(app->runtime().clock().timeScale(), 1.0f);
}

}  // namespace

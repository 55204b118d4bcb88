// The offers' views mirror their entities: the interstitial warning and a bonus button's tap lock.
#include "ads/interstitial/interstitial_count_down.h"
#include "ads/rewarded/player_bonus_views.h"
#include "ads/rewarded/reward_config.h"
#include "core/common/core_test_support.h"
#include "engine/ui/ui_text.h"

namespace core_test {
namespace {

class OfferViewsTest : public CoreTest {};

// Drives the view through its entity alone: the timer component's presence decides whether the
// object is active, and its value decides the text.
TEST_F(OfferViewsTest, TheWarningShowsItsSecondsWhileItsEntityCountsDown) {
    engine::Canvas& canvas = MakeCanvas();
    engine::SceneObject& object = world.CreateObject("CountDown", &canvas.transform());
    object.AddBehaviour<engine::UiRect>();
    engine::SceneObject& label = world.CreateObject("Label", &object.transform());
    label.AddBehaviour<engine::UiRect>();
    auto& text = label.AddBehaviour<engine::UiText>();
    auto& view = object.AddBehaviour<InterstitialCountDown>();
    view.InterCountDownText = engine::Ref<engine::UiText>(&text);
    // The object starts inactive, so the later activeSelf check proves that the view switched it
    // on.
    object.SetActive(false);
    UiEntity e = contexts.ui.CreateEntity();
    view.Init(e);
    // The list is empty: the frame has no rules to run, so what changes comes from the view.
    engine::ecs::Systems none;

    e.ReplaceInterstitialCountDownTimer(5.7f);
    Frame(none);
    EXPECT_TRUE(object.activeSelf());
    // 5.7 seconds is cut down to 5, not rounded up to 6.
    EXPECT_EQ(text.text, "0:05");
    e.RemoveInterstitialCountDownTimer();
    Frame(none);
    EXPECT_FALSE(object.activeSelf());
}

TEST_F(OfferViewsTest, OneTapLocksEveryBonusButtonForASecondOfRealTime) {
    engine::Canvas& canvas = MakeCanvas();
    RewardConfig config;
    // Both buttons share this one lock, which is how a tap on the aura also refuses the sword.
    auto lock = std::make_shared<BonusTapLock>();
    auto& aura = world.CreateObject("Aura", &canvas.transform()).AddBehaviour<PlayerBonusItemAura>();
    auto& sword = world.CreateObject("Sword", &canvas.transform()).AddBehaviour<PlayerBonusItemSword>();
    aura.Ctor(config, 30.0f, 185.0f, lock);
    sword.Ctor(config, 30.0f, 185.0f, lock);
    EXPECT_EQ(aura.entity().uIRewardName().value, "aura_reward");
    EXPECT_FLOAT_EQ(aura.entity().uIBuffTime().value, 60.0f);

    engine::ecs::Systems none;
    clock.SetTimeScale(0);  // the lock runs out on real time, also while the game stands still
    EXPECT_TRUE(aura.TryClick());
    EXPECT_FALSE(sword.TryClick());
    for (int i = 0; i < 30; ++i)
        Frame(none);
    // After 30 frames the second is not over. This refused tap must not start the lock anew, or
    // the last tap would come just 32 frames into a fresh lock and be refused too.
    EXPECT_FALSE(sword.TryClick());
    for (int i = 0; i < 32; ++i)
        Frame(none);
    // 30 and 32 frames make 62 since the aura's tap, enough for the lock to have run out.
    EXPECT_TRUE(sword.TryClick());
}

}  // namespace
}  // namespace core_test

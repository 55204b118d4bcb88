// Motion of the shipped game as the player meets it: the tweens that are meant to run at an even pace do so, a
// pop-up plays the same way each time, a pressed badge squashes to half its height, and the trader greets the hero.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>

#include "ads/rewarded/player_bonus_views.h"
#include "driver/driver.h"
#include "engine/app/runtime.h"
#include "engine/audio/audio_system.h"
#include "engine/ecs/members.h"
#include "engine/feedback/feedback_item.h"
#include "engine/feedback/feedback_player.h"
#include "engine/resources/resources.h"
#include "engine/scene/scene_loader.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/world.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/ui_burst.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_rect.h"
#include "engine/ui/ui_text.h"
#include "game/levels/bonus/bonus_chest_views.h"
#include "game/levels/doors/door_views.h"
#include "game/levels/flag/offered_money_window_view.h"
#include "game/levels/flag/winner_flag_view.h"
#include "game/player/ability/ability_button.h"
#include "game/player/warden/warden_dungeon_view.h"
#include "game/trade/panel/vendor_buff_button_view.h"
#include "game/trade/panel/vendor_panel_views.h"
#include "game/trade/shop/animal_offer_views.h"
#include "game/trade/trader/trader_views.h"
#include "root/driver_test_support.h"

namespace {

class ShippedMotion : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(driver.Boot());
        driver.Do("wait 2s");
        driver.Do("tap PlayButton");
        driver.Do("wait 2s");
        ASSERT_TRUE(driver.ok()) << driver.failureText();
    }
    engine::World& world() { return driver.game()->runtime().world(); }
    template <class V>
    V& Find() {
        V* view = world().FindBehaviour<V>(true);
        EXPECT_NE(view, nullptr);
        return *view;
    }
    void Frames(int n) { driver.Do("wait " + std::to_string(n)); }
    // A tween just started that changes a value by `total` in `frames` frames: an even pace moves it as far in each
    // span of frames as in the next, where an eased one slows down or speeds up.
    template <class Read>
    void ExpectEvenSteps(Read read, float total, int frames) {
        const int span = frames / 4;
        Frames(1);
        const float a = read();
        Frames(span);
        const float b = read();
        Frames(span);
        const float c = read();
        const float step = total * static_cast<float>(span) / static_cast<float>(frames);
        EXPECT_NEAR(b - a, step, std::abs(total) * 0.02f);
        EXPECT_NEAR(c - b, step, std::abs(total) * 0.02f);
    }
    // A level's piece as the shipped template has it, placed in the running game.
    template <class V>
    V& Place(const char* templateName) {
        engine::Runtime& runtime = driver.game()->runtime();
        V* view = runtime.scenes().Instantiate(runtime.resources().Template(templateName)).GetBehaviour<V>();
        EXPECT_NE(view, nullptr) << templateName;
        return *view;
    }

    playtest::Driver driver{playtest::RunSettings{}, driver_test::BootShippedGame};
};

// Halfway through, an even-paced tween has gone half the way; the engine's ease-out would have gone three quarters.
constexpr float kHalfway = 0.5f;
constexpr float kPace = 0.06f;

TEST_F(ShippedMotion, TheMoneyOfferOpensAndItsBackdropFadesInAtAnEvenPace) {
    auto& offer = Find<OfferedMoneyWindowView>();
    ASSERT_TRUE(offer.scaledRoot && offer.backGround);
    offer.uiEntity().ReplaceVendorUIActivity(true);
    Frames(6);  // 0.2 s is 12 frames
    EXPECT_NEAR(offer.scaledRoot->transform().localScale().x, kHalfway, kPace);
    EXPECT_NEAR(offer.backGround->alpha(), 0.35f * kHalfway, 0.35f * kPace);
}

TEST_F(ShippedMotion, TheFlagSinksAndRisesAtAnEvenPace) {
    auto& flag = Find<WinnerFlagView>();
    ASSERT_TRUE(flag.flagView);
    const float top = flag.flagView->transform().localPosition().y;
    const float bottom = flag.endMoveDownValue;
    const int frames = static_cast<int>(std::lround(flag.moveAnimDuration() * 60.0f));
    ASSERT_GT(frames, 4);
    flag.gameEntity().ReplaceCapturingWinnerFlag(true);
    Frames(1 + frames / 2);
    const float expected = top + (bottom - top) * (static_cast<float>(frames / 2) / static_cast<float>(frames));
    EXPECT_NEAR(flag.flagView->transform().localPosition().y, expected, std::abs(bottom - top) * kPace);
}

// Standing at a door's lock or a bonus chest presses its button to half its height in 0.2 s at an even pace, and
// stepping off lets it back up.
TEST_F(ShippedMotion, ADoorsAndABonusChestsButtonPressAtAnEvenPace) {
    struct Press {
        const char* what;
        engine::SceneObject* button;
        std::function<void(bool)> stand;
    };
    auto& door = Place<DoorView>("levels/lvl_door");
    auto& chest = Place<HealthChestBonusPackView>("levels/lvl_health_chest");
    for (const Press& press :
         {Press{"door", door.button.get(), [&](bool v) { door.OnPlayerInsideDoorDetectionArea(GameEntity{}, v); }},
          Press{"chest", chest.button.get(), [&](bool v) { chest.OnButtonOfChestBonusPressed(GameEntity{}, v); }}}) {
        SCOPED_TRACE(press.what);
        ASSERT_NE(press.button, nullptr);
        engine::SceneTransform& button = press.button->transform();
        const float up = button.localScale().y;
        press.stand(true);
        Frames(6);
        EXPECT_NEAR(button.localScale().y, up * (1.0f - 0.5f * kHalfway), up * kPace);
        Frames(8);
        EXPECT_NEAR(button.localScale().y, 0.5f, 1e-4f);
        press.stand(false);
        Frames(14);
        EXPECT_NEAR(button.localScale().y, up, 1e-4f);
    }
}

// Near the flag its marker shrinks away in 0.2 s; when the flag of a level's last stage comes up, its portal grows
// back in 0.5 s; both at an even pace.
TEST_F(ShippedMotion, TheFlagsMarkerAndPortalScaleAtAnEvenPace) {
    auto& flag = Find<WinnerFlagView>();
    ASSERT_TRUE(flag.uiMarkerGO && flag.PortalObject);
    engine::SceneTransform& marker = flag.uiMarkerGO->transform();
    const float full = marker.localScale().x;
    ASSERT_GT(full, 0.0f);
    flag.gameEntity().ReplacePlayerInFlagDistance(true);
    ExpectEvenSteps([&] { return marker.localScale().x; }, -full, 12);

    ASSERT_TRUE(flag.gameEntity().thisPortal().value) << "the first level has a single stage";
    engine::SceneTransform& portal = flag.PortalObject->transform();
    ASSERT_EQ(portal.localScale().x, 0.0f) << "the portal waits shrunk until the flag comes up";
    flag.gameEntity().ReplaceAvailableWinnerFlag(true);
    ExpectEvenSteps([&] { return portal.localScale().x; }, 1.0f, 30);
}

// The animal revival window pops open and its backdrop darkens to half in 0.2 s, evenly, on real time: the two
// move together, so their sum (the opacity counted twice) moves evenly as well.
TEST_F(ShippedMotion, TheAnimalRevivalWindowOpensAtAnEvenPace) {
    auto& revival = Find<UIAnimalResurrectionView>();
    ASSERT_TRUE(revival.window && revival.background);
    revival.uiEntity().ReplaceSetActive(true);
    ExpectEvenSteps([&] { return revival.window->transform().localScale().x + 2.0f * revival.background->color.a; },
                    2.0f, 12);
}

// The column of bonus buttons slides out of sight by a cell and its gap in 0.2 s at an even pace.
TEST_F(ShippedMotion, TheBonusColumnSlidesAwayAtAnEvenPace) {
    auto& column = Find<PlayerBonusItemSet>();
    ASSERT_TRUE(column._rectTransform && column._gridLayoutGroup);
    engine::UiRect& rect = *column._rectTransform;
    const float start = rect.anchoredPosition().x;
    const float shift = (column._gridLayoutGroup->cellSize.x + 15.0f) * static_cast<float>(column.moveSign());
    column.uiEntity().ReplaceUIHideGrid(true);
    ExpectEvenSteps([&] { return rect.anchoredPosition().x; }, shift, 12);
    Frames(12);
    EXPECT_NEAR(rect.anchoredPosition().x, start + shift, 1e-3f);
}

// Standing on the warden's pad presses its badge to half its height at an even pace; the badge keeps its size on
// the world and is never stretched into a column.
TEST_F(ShippedMotion, TheWardenPadsBadgePressesToHalfItsHeight) {
    auto& pad = Find<WardenDungeonView>();
    ASSERT_TRUE(pad.button);
    engine::SceneTransform& badge = pad.button->transform();
    const engine::Vec3 before = badge.lossyScale();
    pad.gameEntity().ReplaceWardenDungeonPlayerInside(true);
    Frames(1 + 6);
    EXPECT_NEAR(badge.localScale().y, 1.0f - 0.5f * kHalfway, kPace);
    Frames(12);
    EXPECT_NEAR(badge.lossyScale().y, 0.5f * before.y, 0.05f * before.y);
    EXPECT_NEAR(badge.lossyScale().x, before.x, 1e-6f);
    pad.gameEntity().ReplaceWardenDungeonPlayerInside(false);
    Frames(20);
    EXPECT_NEAR(badge.lossyScale().y, before.y, 1e-6f);
}

// The "+1" after a level-up and the "+3" after an advert rise from the same place and fade the same way every time.
TEST_F(ShippedMotion, TheChargePopUpRisesTheSecondTimeAsTheFirst) {
    auto& button = Find<AbilityButton>();
    ASSERT_TRUE(button.AbilityCounterPopUp);
    engine::UiText& label = *button.AbilityCounterPopUp;
    auto* rect = label.object().GetBehaviour<engine::UiRect>();
    ASSERT_NE(rect, nullptr);
    const float start = rect->anchoredPosition().y;
    ASSERT_LT(start, 45.0f) << "the label starts below where it rises to";
    for (bool levelUp : {true, false}) {
        SCOPED_TRACE(levelUp ? "+1" : "+3");
        button.uiEntity().ReplaceAbilityCounterPopUpAfterPlayerLvLUp(levelUp);
        Frames(1 + 60);
        EXPECT_TRUE(label.object().activeSelf());
        EXPECT_EQ(label.text, levelUp ? "+1" : "+3");
        EXPECT_GT(rect->anchoredPosition().y, start + 5.0f) << "halfway up";
        EXPECT_LT(rect->anchoredPosition().y, 49.0f) << "not yet at the top";
        EXPECT_LT(label.color.a, 0.9f);
        Frames(70);
        EXPECT_FALSE(label.object().activeSelf()) << "gone once faded";
        EXPECT_FLOAT_EQ(label.color.a, 1.0f);
    }
}

// While charged, each circle grows and fades its whole way: the last of the three is not cut short when the pulse
// starts over.
TEST_F(ShippedMotion, TheChargedButtonsCirclesEachFadeAllTheWay) {
    auto& button = Find<AbilityButton>();
    ASSERT_TRUE(button.WhiteCircleFade2);
    button.uiEntity().ReplaceAbilityReloadPercentage(1.0f);
    float faintest = 1.0f;
    for (int frame = 0; frame < 240; ++frame) {
        Frames(1);
        faintest = std::min(faintest, button.WhiteCircleFade2->color.a);
    }
    EXPECT_TRUE(button.isPulsing());
    EXPECT_NEAR(faintest, button._circleFadeEndValue, 0.05f);
}

// The trader greets the hero whenever he shows himself, through the sound switch of the settings.
TEST_F(ShippedMotion, TheTraderGreetsTheHeroUnlessTheSoundIsOff) {
    auto& trader = Find<TraderNewView>();
    ASSERT_TRUE(trader.TraderFeedback) << "the trader has a greeting";
    auto* voice = trader.TraderFeedback->FirstItem<engine::SoundItem>();
    ASSERT_NE(voice, nullptr);
    const engine::FeedbackServices services{&world().service<engine::AudioSystem>()};
    GameEntity feedbacks;
    for (GameEntity e : Members(driver.game()->contexts().game, GameMatcher::SoundsFeedbackActivity))
        feedbacks = e;
    ASSERT_TRUE(feedbacks.alive());
    for (bool sound : {false, true}) {
        SCOPED_TRACE(sound ? "sound on" : "sound off");
        feedbacks.ReplaceSoundsFeedbackActivity(sound);
        trader.gameEntity().ReplaceTraderActive(false);
        Frames(1);
        trader.gameEntity().ReplaceTraderActive(true);
        Frames(1);
        EXPECT_EQ(voice->isPlaying(services), sound);
    }
}

// A bought buff puffs and its level label rises with the button's own ease; a second purchase plays both again from
// the start.
TEST_F(ShippedMotion, ABoughtBuffsLevelLabelRisesWithItsEaseEachTime) {
    Find<VendorUIView>().uiEntity().ReplaceVendorUIActivity(true);
    Frames(2);
    auto& button = Find<VendorBuffButtonView>();
    ASSERT_TRUE(button.LevelUpVFX);
    ASSERT_EQ(button.EaseMode, engine::Ease::OutCubic) << "the panel gives its buttons their ease";
    ASSERT_TRUE(button.PuffForPurchasedBuff) << "the panel gives its buttons their puff";
    engine::UiBurst& puff = *button.PuffForPurchasedBuff;
    engine::UiRect& label = *button.LevelUpVFX;
    const float start = label.anchoredPosition().y;
    const float end = button.EndPositionYTween;
    const int frames = static_cast<int>(std::lround(button.DurationForTween * 60.0f));
    for (int purchase = 0; purchase < 2; ++purchase) {
        SCOPED_TRACE(purchase == 0 ? "first purchase" : "second purchase");
        button.uiEntity().ReplaceUiBuffPurchased(true);
        Frames(1);
        EXPECT_TRUE(label.object().activeSelf());
        EXPECT_NEAR(label.anchoredPosition().y, start, std::abs(end - start) * 0.1f) << "starts from its place";
        EXPECT_TRUE(puff.isPlaying());
        EXPECT_LT(puff.progress(), 0.2f) << "the puff starts with the label";
        Frames(frames / 2 - 1);
        const float eased = start + (end - start) * engine::EvaluateEase(engine::Ease::OutCubic, 0.5f);
        EXPECT_NEAR(label.anchoredPosition().y, eased, std::abs(end - start) * kPace);
        Frames(frames);
        EXPECT_FALSE(label.object().activeSelf()) << "gone at the top";
        EXPECT_FALSE(puff.isPlaying());
        button.uiEntity().ReplaceUiBuffPurchased(false);
        Frames(1);
    }
}

}  // namespace

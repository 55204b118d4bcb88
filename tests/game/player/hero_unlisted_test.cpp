// The hero's pieces that no list of the game runs: the rest on an interstitial's start, the ability's enable
// count-down and the floating money label. Their tests show what each would do.
#include "engine/camera/camera.h"
#include "engine/ecs/members.h"
#include "engine/scene/world.h"
#include "engine/ui/ui_rect.h"
#include "engine/ui/ui_text.h"
#include "game/levels/camera/game_camera_view.h"
#include "game/player/ability/ability_enable_timer_system.h"
#include "game/player/hero_test_support.h"
#include "game/player/movement/interstitial_rest_system.h"
#include "game/player/view/player_personal_ui.h"

namespace hero_test {
namespace {

// A separate system list holds just this one system, so the check sees its effect alone. The
// request is a plain entity carrying the interstitial flag; no advert has to be set up.
TEST_F(HeroTest, AnInterstitialsStartBringsTheWalkToRestAndLeavesTheVelocity) {
    Boot();
    engine::ecs::Systems unlisted;
    unlisted.Add<PlayerZeroVelocityIfInterstitialStartedReactSystem>(contexts.game);
    Steer({0, 1}, 0);
    // Guards the test: with a ratio already at zero the later check would pass without the system
    // doing anything.
    ASSERT_GT(hero().velocityRatio().value, 0.0f);
    const engine::Vec3 velocity = hero().velocity().value;
    contexts.game.CreateEntity().requestShowInterstitial(true);
    unlisted.Execute();
    EXPECT_EQ(hero().velocityRatio().value, 0.0f);
    // Compared with the copy taken before the request, because just the ratio is cleared and the
    // vector must stay as the walk left it.
    EXPECT_EQ(hero().velocity().value, velocity);
}

// The timer is built directly and driven by hand, so no other system moves the clock or consumes
// the marker between runs.
TEST_F(HeroTest, TheEnableCountDownSignalsOnceAfterThreeGameSecondsAndAPauseHoldsIt) {
    AbilityWillBeEnableAfterTimerExecuteSystem timer(contexts.ui, clock);
    // Counts the marked UI entities, so a second signal raised on a new entity would show as 2.
    auto signals = [&] {
        const auto found = Members(contexts.ui, UiMatcher::AbilityActivateAfterTimer);
        return found.size();
    };
    // Moves the clock and the timer together, frame by frame. The small slack stops a rounding
    // remainder in the sum from adding one frame too many.
    auto run = [&](float seconds) {
        for (float t = 0; t < seconds - 1e-4f; t += kFrame) {
            clock.BeginFrame(kFrame);
            timer.Execute();
        }
    };
    // Counted time is 1.0 + 1.9 = 2.9 seconds, just short of three, though 7.9 were run. The next
    // 0.2 crosses the limit. Had the five paused seconds counted, the signal would already be
    // there at the first check.
    run(1.0f);
    clock.SetTimeScale(0.0f);
    run(5.0f);
    clock.SetTimeScale(1.0f);
    run(1.9f);
    EXPECT_EQ(signals(), 0u) << "paused time does not count";
    run(0.2f);
    EXPECT_EQ(signals(), 1u);
    run(4.0f);
    EXPECT_EQ(signals(), 1u) << "it signals once";
}

// Builds the widget by hand below the hero's view, with its fields filled in before Initialize is
// called by the test.
class PersonalLabelTest : public HeroTest {
protected:
    PersonalLabelTest() {
        engine::SceneObject& cameraObject = world.CreateObject("GameCamera");
        auto& gameCamera = cameraObject.AddBehaviour<GameCameraView>();
        gameCamera._camera = &cameraObject.AddBehaviour<engine::Camera>();
        // A turn of 45 degrees about the x axis (cosine and sine of 22.5). A camera left unturned
        // would let the facing check pass even if the widget never turned.
        cameraObject.transform().SetRotation(engine::Quat(0.9238795f, 0.3826834f, 0, 0));
        engine::SceneObject& widget = world.CreateObject("Personal", &view->transform());
        widget.AddBehaviour<engine::UiRect>();
        label = &widget.AddBehaviour<engine::UiText>();
        ui = &widget.AddBehaviour<PlayerPersonalUI>();
        ui->moneyLabel = label;
        ui->scaleFactor = 2.0f;
        // Falls from 1 at time 0 to 0 at time 2, the same span as MaxTime, which keeps the
        // expected fade values easy to work out.
        ui->fadeCurve = engine::Curve::Linear(0, 1, 2, 0);
        ui->MaxTime = 2.0f;
    }
    engine::UiText* label = nullptr;
    PlayerPersonalUI* ui = nullptr;
};

TEST_F(PersonalLabelTest, TheLabelShowsAPositiveAmountAndFadesAndShrinksFacingTheCamera) {
    ui->Initialize();
    EXPECT_FALSE(label->object().activeSelf());
    EXPECT_NE(ui->camera(), nullptr);
    EXPECT_NE(ui->labelRect(), nullptr);
    // Zero counts as nothing to show, so the label stays hidden; a positive amount both activates
    // it and writes the number.
    ui->RedrawValue(0);
    EXPECT_FALSE(ui->active()) << "nothing to show yet";
    ui->RedrawValue(25);
    EXPECT_TRUE(ui->active());
    EXPECT_TRUE(label->object().activeSelf());
    EXPECT_EQ(label->text, "25");

    // The argument behaves as time left: 1.5 of 2 seconds left is 0.5 along the curve, giving 1 -
    // 0.5 / 2 = 0.75. That is the alpha, and times the scale factor of 2 it is the scale of 1.5.
    ui->RedrawFade(1.5f);
    EXPECT_FLOAT_EQ(label->alpha(), 0.75f);
    EXPECT_FLOAT_EQ(label->transform().localScale().x, 1.5f);
    // Two unit quaternions with a dot product of 1 describe the same rotation, so this says the
    // widget is turned exactly as the camera is.
    EXPECT_NEAR(glm::dot(ui->transform().rotation(), ui->camera()->transform().rotation()), 1.0f, 1e-5f);
    ui->ActivateState(false);
    EXPECT_FALSE(label->object().activeSelf());
}

}  // namespace
}  // namespace hero_test

/*
 * Plays small clips and controllers, written inline as JSON, through an Animator and checks the
 * outcome on scene transforms, state info and events. The fixture loads clips into a library,
 * builds a controller from them and adds an animator to a figure; tests then set parameters and
 * step the manager, which advances the animator and poses its parts. A parameter set by a test
 * therefore shows in state and pose only after the next update. Other tests cover loader errors,
 * the shipped assets, posing by view and a rig with many parts.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <fmt/format.h>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/anim/animation_assets.h"
#include "engine/anim/animator.h"
#include "engine/anim/animator_manager.h"
#include "engine/anim/asset_reader.h"
#include "engine/core/rotation.h"
#include "engine/scene/world.h"

using namespace engine;

namespace {

// Sixty steps a second, so the expected values below can be counted in whole frames: a 0.5 s clip
// is 30 updates.
constexpr float kFrame = 1.0f / 60.0f;

// A figure with one animated part, "Body/Arm", and a library of three clips and one controller:
// Idle (loops) -> Attack on the trigger, back to Idle at its end; any state -> Die (holds) on "Die".
class AnimatorTest : public ::testing::Test {
protected:
    // Order matters: the manager is made a service before the animator is added, and the clips are
    // loaded before the controller, because a state that names a clip not yet loaded is an error.
    void SetUp() override {
        world.SetService<AnimatorManager>(&manager);
        library.LoadClip(R"({"name": "idle", "loop": true, "length": 1,
            "tracks": [{"path": "Body/Arm", "property": "position", "keys": [[0, [0, 0, 0]], [1, [0, 1, 0]]]}]})",
                         "idle.clip.json");
        library.LoadClip(R"({"name": "attack", "length": 0.5,
            "tracks": [{"path": "Body/Arm", "property": "position", "keys": [[0, [2, 0, 0]], [0.5, [4, 0, 0]]]}],
            "events": [{"time": 0.25, "name": "hit"}]})",
                         "attack.clip.json");
        library.LoadClip(R"({"name": "die", "length": 2,
            "tracks": [{"path": "Body/Arm", "property": "rotation", "keys": [[0, [0, 0, 0]], [2, [90, 0, 0]]]}]})",
                         "die.clip.json");
        controller = library.LoadController(R"({"name": "fighter",
            "parameters": [{"name": "Attack", "type": "trigger"}, {"name": "Die", "type": "trigger"},
                           {"name": "Move", "type": "float", "default": 0.5}, {"name": "Open", "type": "bool"}],
            "states": [
              {"name": "Idle", "clip": "idle", "transitions": [{"to": "Attack", "when": [["Attack"]], "duration": 0}]},
              {"name": "Attack", "clip": "attack", "transitions": [{"to": "Idle", "exitTime": 1, "duration": 0.2}]},
              {"name": "Die", "clip": "die"}],
            "anyState": [{"to": "Die", "when": [["Die"]], "duration": 0}]})",
                                            "fighter.controller.json");
        // Track paths are relative to the object that holds the animator, so "Body/Arm" needs
        // exactly this chain of names below the figure.
        figure = &world.CreateObject("figure");
        SceneObject& body = world.CreateObject("Body", &figure->transform());
        arm = &world.CreateObject("Arm", &body.transform());
        animator = &figure->AddBehaviour<Animator>(controller);
    }

    // The small tolerance keeps rounding in the summed time from adding a frame: 0.25 s gives 15
    // updates, not 16. Scaled and unscaled time get the same step, so nothing here depends on
    // which one the animator follows.
    void Run(float seconds) {
        for (float t = 0; t < seconds - 1e-5f; t += kFrame)
            manager.Update(kFrame, kFrame);
    }
    Vec3 armPosition() const { return arm->transform().localPosition(); }

    World world;
    AnimatorManager manager;
    AnimationLibrary library;
    std::shared_ptr<const AnimatorController> controller;
    // These point at objects that live in the world; a test that destroys one must not read
    // through its pointer afterwards.
    SceneObject* figure = nullptr;
    SceneObject* arm = nullptr;
    Animator* animator = nullptr;
};

}  // namespace

TEST_F(AnimatorTest, ClipLengthsAndLoopingAreReadableAndSampled) {
    EXPECT_FLOAT_EQ(animator->FindClip("attack")->length(), 0.5f);
    EXPECT_FALSE(animator->FindClip("attack")->loop());
    EXPECT_TRUE(animator->FindClip("idle")->loop());
    // A clip without a given length lasts to its last key or event.
    auto implicit = library.LoadClip(R"({"name": "x", "tracks": [{"property": "scale", "keys": [[0.75, [1, 1, 1]]]}],
        "events": [{"time": 1.25, "name": "end"}]})",
                                     "x.clip.json");
    // With no "length" the clip takes the later of its last key, 0.75, and its last event, 1.25.
    EXPECT_FLOAT_EQ(implicit->length(), 1.25f);

    // Idle lifts the arm from y 0 to y 1 in one second, so after 15 frames it stands at 0.25.
    Run(0.25f);
    EXPECT_NEAR(armPosition().y, 0.25f, 1e-3f);
    Run(1.0f);  // 1.25 s into a 1 s loop
    EXPECT_NEAR(armPosition().y, 0.25f, 1e-3f);
    AnimatorStateInfo info = animator->currentStateInfo();
    EXPECT_TRUE(info.IsName("Idle"));
    // Unlike the pose, which wraps, normalized time goes on counting whole loops: 1.25 means one
    // full pass and a quarter of the next.
    EXPECT_NEAR(info.normalizedTime, 1.25f, 1e-3f);
    EXPECT_TRUE(info.loop);
}

TEST_F(AnimatorTest, PositionTracksMoveAPartFromWhereItRests) {
    SceneObject& raised = world.CreateObject("raised");
    SceneObject& body = world.CreateObject("Body", &raised.transform());
    SceneObject& raisedArm = world.CreateObject("Arm", &body.transform());
    // A rest position other than zero shows that the clip's value is added to it: 2.0 at rest plus
    // 0.25 from the clip gives 2.25. A clip that replaced the position would leave y at 0.25 and x
    // at 0.
    raisedArm.transform().SetLocalPosition({0.5f, 2.0f, 0});
    raised.AddBehaviour<Animator>(controller);
    Run(0.25f);
    EXPECT_NEAR(raisedArm.transform().localPosition().y, 2.25f, 1e-3f);
    EXPECT_NEAR(raisedArm.transform().localPosition().x, 0.5f, 1e-4f) << "an axis the clip keeps at zero stays put";
}

TEST_F(AnimatorTest, TriggerLatchesUntilATransitionConsumesIt) {
    // Die holds no transition on "Attack", so a trigger set there stays latched.
    ASSERT_TRUE(animator->SetTrigger("Die"));
    // The any-state transition has duration 0, so one update both consumes the trigger and makes
    // Die the current state, with no blend in between.
    manager.Update(kFrame, kFrame);
    ASSERT_TRUE(animator->currentStateInfo().IsName("Die"));
    EXPECT_FALSE(animator->GetTrigger("Die")) << "the any-state transition consumed it";
    animator->SetTrigger("Attack");
    // The attack trigger waits through all these frames because only Idle has a transition on it,
    // and the any-state transition asks for "Die" alone.
    Run(1.0f);
    EXPECT_TRUE(animator->GetTrigger("Attack"));
    EXPECT_TRUE(animator->currentStateInfo().IsName("Die"));

    // From Idle the trigger fires once: the attack plays and returns, and a second attack needs a second trigger.
    animator->Play("Idle");
    // The trigger latched during Die is still set, so the first update after the return to Idle
    // takes it.
    manager.Update(kFrame, kFrame);
    EXPECT_TRUE(animator->currentStateInfo().IsName("Attack"));
    EXPECT_FALSE(animator->GetTrigger("Attack"));
    // Long enough for the 0.5 s clip and the 0.2 s blend back, 0.7 s in all.
    Run(0.8f);
    EXPECT_TRUE(animator->currentStateInfo().IsName("Idle"));
    // A further second in Idle would start another attack if the trigger had survived its first
    // use.
    Run(1.0f);
    EXPECT_TRUE(animator->currentStateInfo().IsName("Idle"));

    // A reset trigger is forgotten.
    animator->SetTrigger("Attack");
    // Set and reset fall between two updates, so no transition gets to see the trigger.
    animator->ResetTrigger("Attack");
    manager.Update(kFrame, kFrame);
    EXPECT_TRUE(animator->currentStateInfo().IsName("Idle"));
}

TEST_F(AnimatorTest, ParametersOfTheWrongNameOrTypeAreRefused) {
    EXPECT_FLOAT_EQ(animator->GetFloat("Move"), 0.5f) << "default from the controller";
    // A parameter can be addressed by its hash as well as by its name; both must reach the same
    // value.
    EXPECT_TRUE(animator->SetFloat(AnimatorHash("Move"), 0.75f));
    EXPECT_FLOAT_EQ(animator->GetFloat("Move"), 0.75f);
    EXPECT_TRUE(animator->SetBool("Open", true));
    EXPECT_TRUE(animator->GetBool("Open"));
    // "Open" is a bool, "Move" a float and "Missing" is not declared. A refused call answers false
    // rather than throwing, so a caller that ignores the result notices nothing.
    EXPECT_FALSE(animator->SetFloat("Open", 1));
    EXPECT_FALSE(animator->SetTrigger("Move"));
    EXPECT_FALSE(animator->SetBool("Missing", true));
    EXPECT_FALSE(animator->Play("NoSuchState"));
}

TEST_F(AnimatorTest, CrossFadeBlendsAndEndsExactlyOnTheDestination) {
    animator->SetTrigger("Attack");
    manager.Update(kFrame, kFrame);  // into Attack
    // The update that enters Attack adds no time to it, so counting starts at zero and 30 further
    // steps of 1/60 s reach the end. The limit of 100 keeps a transition that never comes from
    // hanging the test.
    int frames = 0;
    while (!animator->inTransition() && frames < 100) {
        manager.Update(kFrame, kFrame);
        ++frames;
    }
    EXPECT_EQ(frames, 30) << "exit time 1 of a 0.5 s clip comes on the 30th frame";
    manager.Update(kFrame, kFrame);
    ASSERT_TRUE(animator->inTransition());
    EXPECT_TRUE(animator->nextStateInfo().IsName("Idle"));
    // One update into a 0.2 s blend, about a twelfth of the way, the arm lies between the attack's
    // last x of 4 and idle's 0. The wide bounds only ask for a mixture, not for a particular blend
    // curve.
    float during = armPosition().x;
    EXPECT_GT(during, 0.5f);
    EXPECT_LT(during, 4.0f);
    Run(0.2f);
    ASSERT_FALSE(animator->inTransition());
    EXPECT_TRUE(animator->currentStateInfo().IsName("Idle"));
    // Near zero this comparison leaves practically no slack, so even a tiny weight still left on
    // the attack pose would fail it.
    EXPECT_FLOAT_EQ(armPosition().x, 0.0f) << "no trace of the attack pose is left";

    // A cross-fade asked for by name behaves the same.
    ASSERT_TRUE(animator->CrossFade("Die", 0.3f));
    Run(0.3f);
    EXPECT_FALSE(animator->inTransition());
    EXPECT_TRUE(animator->currentStateInfo().IsName("Die"));
}

TEST_F(AnimatorTest, DeathClipEndsByItselfAndHoldsItsLastPose) {
    animator->SetTrigger("Die");
    // Three seconds run past the 2 s clip. With no loop and no transition out of Die, normalized
    // time reaches at least 1 while the arm keeps the last key's 90 degrees.
    Run(3.0f);
    AnimatorStateInfo info = animator->currentStateInfo();
    EXPECT_TRUE(info.IsName("Die"));
    EXPECT_GE(info.normalizedTime, 1.0f);
    EXPECT_FALSE(info.loop);
    EXPECT_NEAR(arm->transform().localEulerAngles().x, 90.0f, 0.01f);
}

TEST_F(AnimatorTest, ReactivatedObjectStartsAfresh) {
    animator->SetFloat("Move", 0.9f);
    animator->SetTrigger("Die");
    Run(1.0f);
    ASSERT_TRUE(animator->currentStateInfo().IsName("Die"));
    figure->SetActive(false);
    manager.Update(kFrame, kFrame);  // not stepped while inactive
    figure->SetActive(true);
    // Read without an update in between, so the activation itself must have restored the default
    // state, time zero, the controller's 0.5 for "Move" and an unset trigger.
    AnimatorStateInfo info = animator->currentStateInfo();
    EXPECT_TRUE(info.IsName("Idle"));
    EXPECT_FLOAT_EQ(info.normalizedTime, 0.0f);
    EXPECT_FLOAT_EQ(animator->GetFloat("Move"), 0.5f);
    EXPECT_FALSE(animator->GetTrigger("Die"));
    // Going inactive and active again must leave the animator with the manager once; a second
    // entry would step it twice a frame.
    EXPECT_EQ(manager.count(), 1);
}

TEST_F(AnimatorTest, ControllerSwapRebindsAndStartsTheNewDefault) {
    library.LoadClip(R"({"name": "ride", "loop": true, "length": 1,
        "tracks": [{"path": "Body/Arm", "property": "scale", "keys": [[0, [2, 2, 2]]]}]})",
                     "ride.clip.json");
    auto riding = library.LoadController(R"({"name": "riding", "states": [{"name": "Ride", "clip": "ride"}]})",
                                         "riding.controller.json");
    animator->SetTrigger("Attack");
    // The first of these six updates enters Attack and five play it, which puts the arm near x
    // 2.33, so the swap happens while the old clip holds it away from rest.
    Run(0.1f);
    animator->SetController(riding);
    manager.Update(kFrame, kFrame);
    EXPECT_TRUE(animator->currentStateInfo().IsName("Ride"));
    EXPECT_EQ(arm->transform().localScale(), Vec3(2));
    // Ride has only a scale track and never writes a position, so the arm comes back to zero only
    // if the swap restores it.
    EXPECT_EQ(armPosition(), Vec3(0)) << "the part the old controller moved is back at rest";
    // Parameters belong to the controller, and the riding one declares none.
    EXPECT_FALSE(animator->SetTrigger("Attack"));
}

TEST_F(AnimatorTest, ClipEventsFireOncePerPass) {
    std::vector<std::string> events;
    animator->SetEventHandler([&](const ClipEvent& e) { events.push_back(e.name); });
    animator->SetTrigger("Attack");
    // One second covers the hit at 0.25 s, the end of the clip and the blend back to Idle; neither
    // the held last pose nor the fade may send the event again.
    Run(1.0f);
    EXPECT_EQ(events, std::vector<std::string>{"hit"});
}

TEST_F(AnimatorTest, BlendStateWeighsItsMotionsByTheParameter) {
    library.LoadClip(R"({"name": "low", "loop": true, "length": 1,
        "tracks": [{"path": "Body/Arm", "property": "position", "keys": [[0, [0, 0, 0]]]}]})",
                     "low.clip.json");
    library.LoadClip(R"({"name": "high", "loop": true, "length": 1,
        "tracks": [{"path": "Body/Arm", "property": "position", "keys": [[0, [0, 0, 10]]]}]})",
                     "high.clip.json");
    // The motions are listed from high to low on purpose: the weights must follow the thresholds,
    // not the order in the text.
    animator->SetController(library.LoadController(R"({"name": "walker",
        "parameters": [{"name": "Move", "type": "float"}],
        "states": [{"name": "Locomotion", "blend": {"parameter": "Move", "motions": [["high", 1], ["low", 0]]}}]})",
                                                   "walker.controller.json"));
    // At 0.25 the weights are 0.75 of low and 0.25 of high, so z is 0.75 * 0 + 0.25 * 10 = 2.5. A
    // value of 3 lies beyond the top threshold and is held there, giving 10.
    for (auto [move, z] : std::vector<std::pair<float, float>>{{0, 0}, {0.25f, 2.5f}, {1, 10}, {3, 10}}) {
        animator->SetFloat("Move", move);
        manager.Update(kFrame, kFrame);
        EXPECT_NEAR(armPosition().z, z, 1e-4f) << "Move " << move;
    }
}

TEST(AnimationAssets, ErrorsNameTheFileAndThePlace) {
    AnimationLibrary library;
    // Cases that use "idle" need this clip loaded, otherwise they would stop at the clip name
    // before reaching the mistake they are about.
    library.LoadClip(R"({"name": "idle"})", "idle.clip.json");
    struct Case {
        const char* text;
        const char* expected;
    };
    // Each message gives the path to the faulty value, with array places counted from zero. The
    // texts are searched for as parts of the message, so only the first case pins the file name
    // too.
    for (const Case& c : std::vector<Case>{
             {R"({"name": "a", "states": [{"name": "S", "clip": "idel"}]})",
              "a.json: /states/0/clip: expected the name of a loaded clip"},
             {R"({"name": "a", "states": [{"name": "S", "clip": "idle", "transitions": [{"to": "T"}]}]})",
              "/states/0/transitions/0/to: expected the name of a state"},
             {R"({"name": "a", "states": [{"name": "S", "colour": 1}]})", "/states/0/colour: expected no such key"},
             {R"({"name": "a", "parameters": [{"name": "Go", "type": "trigger"}],
                  "states": [{"name": "S", "transitions": [{"to": "S", "when": [["Go", ">", 1]]}]}]})",
              "/states/0/transitions/0/when/0: expected a bool or trigger condition"},
             {R"({"name": "a", "states": []})", "/states: expected at least one state"},
             {R"({"name": "a", "states": [{"name": 3}]})", "/states/0/name: expected a text"},
         }) {
        try {
            // A load that succeeds falls through to the failure below; without that line a case
            // that no longer throws would pass unnoticed.
            library.LoadController(c.text, "a.json");
            ADD_FAILURE() << "loaded: " << c.text;
        } catch (const AssetError& e) {
            EXPECT_NE(std::string(e.what()).find(c.expected), std::string::npos) << e.what();
        }
    }
    EXPECT_THROW(
        library.LoadClip(R"({"name": "b", "tracks": [{"property": "colour", "keys": [[0, [1, 1, 1]]]}]})", "b.json"),
        AssetError);
    // Text that is not JSON at all must surface as the same error type as a wrong value, so
    // callers have one type to catch.
    EXPECT_THROW(library.LoadClip("{not json", "c.json"), AssetError);
}

TEST(AnimationAssets, ShippedClipsAndControllersLoad) {
    AnimationLibrary library;
    // The folder is found from this source file's own path, three levels up, so the test does not
    // depend on the working directory but does need the source tree in place.
    library.LoadFolder(std::filesystem::path(__FILE__).parent_path() / "../../../assets/clips");
    EXPECT_GT(library.clipCount(), 0);
    auto knight = library.FindController("knight");
    ASSERT_NE(knight, nullptr);
    // The names that gameplay code drives must exist.
    for (const char* parameter : {"Move", "Attack", "AttackWithTwoWeapons", "Die", "BladeFury", "None"})
        EXPECT_GE(knight->FindParameter(parameter), 0) << parameter;
    // Lookups answer an index, and 0 is a valid one, which is why the check is for not negative.
    EXPECT_GE(knight->FindState("Normal"), 0);
    EXPECT_FALSE(library.FindClip("knight_death")->loop()) << "a death ends by itself";
}

TEST_F(AnimatorTest, LoopingStateOffersItsExitOnceEachLoop) {
    // Idle (1 s loop) may leave for Attack at half of each loop while "Open" holds.
    animator->SetController(library.LoadController(R"({"name": "gated",
        "parameters": [{"name": "Open", "type": "bool"}],
        "states": [{"name": "Idle", "clip": "idle",
                    "transitions": [{"to": "Attack", "when": [["Open"]], "exitTime": 0.5, "duration": 0}]},
                   {"name": "Attack", "clip": "attack"}]})",
                                                   "gated.controller.json"));
    // This passes the exit point at 0.5 s with "Open" still false, so that loop's chance is spent.
    Run(0.6f);
    EXPECT_TRUE(animator->currentStateInfo().IsName("Idle")) << "the gate was shut at 0.5";
    // Already past this loop's exit point, opening the gate must not let the state leave at once:
    // the condition counts only when the time crosses 0.5 of a pass.
    animator->SetBool("Open", true);
    Run(0.8f);  // 1.4 s: the next chance is at 1.5
    EXPECT_TRUE(animator->currentStateInfo().IsName("Idle"));
    // 1.55 s in all, so the crossing at 1.5 s happens with the gate open.
    Run(0.15f);
    EXPECT_TRUE(animator->currentStateInfo().IsName("Attack"));
}

TEST_F(AnimatorTest, PausedGameHoldsAnimatorsOnScaledTimeOnly) {
    // The first argument is scaled time and the second is real time; a paused game passes zero for
    // the first while the second goes on.
    manager.Update(0, 0.25f);
    EXPECT_FLOAT_EQ(animator->currentStateInfo().normalizedTime, 0.0f);
    animator->unscaledTime = true;
    // The same call now moves the animator by its second argument: 0.25 s of the 1 s idle clip.
    manager.Update(0, 0.25f);
    EXPECT_NEAR(animator->currentStateInfo().normalizedTime, 0.25f, 1e-5f);
}

// Parts below the figure are written straight while its hierarchy stands; a part moved out of it is still driven
// through its handle, and one destroyed is let go rather than written after it is gone.
TEST_F(AnimatorTest, PartMovedOutIsStillDrivenAndOneDestroyedIsLetGo) {
    Run(0.25f);
    // Below no parent the arm no longer answers to the path "Body/Arm", yet the animator must go
    // on moving the same object.
    arm->transform().SetParent(nullptr, false);
    Run(0.25f);
    EXPECT_NEAR(armPosition().y, 0.5f, 0.02f) << "half way through the idle loop";
    world.Destroy(*arm);
    world.EndFrame();
    // Only the animator's state is checked afterwards, because the arm's pointer is no longer
    // valid; the updates themselves must get by without the part.
    Run(0.25f);
    EXPECT_TRUE(animator->currentStateInfo().IsName("Idle"));
}

// A looping state plays on a time wrapped into its pass: after an hour its pose and its events keep the beat of the
// first minute.
TEST_F(AnimatorTest, LoopingStateKeepsItsTimingThroughAnHour) {
    library.LoadClip(R"({"name": "tick", "loop": true, "length": 1,
        "tracks": [{"path": "Body/Arm", "property": "position", "keys": [[0, [0, 0, 0]], [1, [0, 1, 0]]]}],
        "events": [{"time": 0.5, "name": "tick"}]})",
                     "tick.clip.json");
    animator->SetController(library.LoadController(R"({"name": "clock", "states": [{"name": "Tick", "clip": "tick"}]})",
                                                   "clock.controller.json"));
    int ticks = 0;
    animator->SetEventHandler([&](const ClipEvent&) { ++ticks; });
    // The extra 15 frames end the run a quarter into a pass, short of the event at 0.5, so 3600
    // full passes give exactly 3600 ticks.
    const int frames = 3600 * 60 + 15;  // an hour and a quarter of a second
    for (int i = 0; i < frames; ++i)
        manager.Update(kFrame, kFrame);
    // Uses the float step's real value, since its tiny excess over 1/60 adds up to about 0.0002 s
    // over the run. Near 3600 floats lie about 0.00024 apart, so a float clock that was never
    // wrapped would round every step and drift.
    const double played = static_cast<double>(kFrame) * frames;
    EXPECT_EQ(ticks, 3600);
    EXPECT_NEAR(armPosition().y, played - std::floor(played), 5e-3);
    EXPECT_NEAR(animator->currentStateInfo().normalizedTime, played, 1e-2);
}

// Given the extent its parts are drawn in, an animator that no view of the manager sees keeps its time and events
// and leaves its parts as they stand; once a view sees it after the cameras moved, it is posed in that frame.
TEST_F(AnimatorTest, UnseenAnimatorKeepsTimeAndEventsAndIsPosedOnceSeen) {
    // Without an extent the manager has nothing to test against its views; the tests above give
    // none and are posed on every update.
    animator->SetDrawnExtent(Bounds{Vec3(0), Vec3(1)});
    int hits = 0, latePoses = 0;
    animator->SetEventHandler([&](const ClipEvent& e) { hits += e.name == "hit"; });
    animator->SetLatePosedHandler([&] { ++latePoses; });
    // Covers x from 100 to 110, well away from the figure at the origin, while the second
    // projection surrounds it.
    const glm::mat4 elsewhere = glm::ortho(100.0f, 110.0f, -5.0f, 5.0f, -5.0f, 5.0f);
    const glm::mat4 here = glm::ortho(-5.0f, 5.0f, -5.0f, 5.0f, -5.0f, 5.0f);
    manager.AddView(elsewhere, LayerMask{~0U});
    animator->SetTrigger("Attack");
    // 24 updates, the first of which enters Attack, leave it 23/60 s in, about 0.38 s: past the
    // hit at 0.25 and short of the end at 0.5.
    Run(0.4f);
    EXPECT_EQ(hits, 1) << "the attack's blow fell unseen";
    EXPECT_TRUE(animator->currentStateInfo().IsName("Attack"));
    EXPECT_FALSE(animator->posed());
    EXPECT_EQ(armPosition(), Vec3(0)) << "the arm waits at rest";

    manager.ClearViews();
    manager.AddView(here, LayerMask{~0U});
    // Stands for the point in a frame after the cameras have moved; it takes no time step, so it
    // poses from the state the last update left.
    manager.PoseThoseComingIntoView();
    EXPECT_TRUE(animator->posed());
    EXPECT_EQ(latePoses, 1);
    // The attack's x goes from 2 to 4 over the clip, hence 2 + 2n. After 23 of 30 frames n is
    // about 0.77 and x about 3.53.
    EXPECT_NEAR(armPosition().x, 2 + 2 * animator->currentStateInfo().normalizedTime, 1e-3f)
        << "the arm shows the attack where it is now";
    manager.PoseThoseComingIntoView();
    EXPECT_EQ(latePoses, 1) << "one posed already is left alone";

    manager.ClearViews();
    manager.AddView(here, LayerMask{0});
    // One update is enough to clear the posed mark again, since it is decided anew by the views
    // present in that update.
    Run(kFrame);
    EXPECT_FALSE(animator->posed()) << "a view that leaves out the figure's layer does not see it";
}

// More parts than one block of the pose write's lanes: each part ends on its own clip's turn, not a neighbour's,
// and a part that the playing state leaves alone goes back to how it rested, in whichever block it falls.
TEST(AnimatorPose, EveryPartOfALargeRigTakesItsOwnTurn) {
    constexpr int kParts = 11;
    World world;
    AnimatorManager manager;
    world.SetService<AnimatorManager>(&manager);
    AnimationLibrary library;
    std::string tracks;
    // Part i is held at 7 * (i + 1) degrees about x, from 7 for Part0 to 77 for Part10, so a turn
    // written to the wrong part shows. Both keys are equal, which makes the pose independent of
    // time.
    for (int i = 0; i < kParts; ++i)
        tracks +=
            fmt::format(R"({}{{"path": "Part{}", "property": "rotation", "keys": [[0, [{}, 0, 0]], [1, [{}, 0, 0]]]}})",
                        i ? ", " : "", i, 7 * (i + 1), 7 * (i + 1));
    library.LoadClip(R"({"name": "hold", "loop": true, "length": 1, "tracks": [)" + tracks + "]}", "hold.clip.json");
    library.LoadClip(R"({"name": "wave", "loop": true, "length": 1,
        "tracks": [{"path": "Spare", "property": "rotation", "keys": [[0, [0, 45, 0]], [1, [0, 45, 0]]]}]})",
                     "wave.clip.json");
    auto controller = library.LoadController(R"({"name": "rig",
        "parameters": [{"name": "Wave", "type": "trigger"}],
        "states": [{"name": "Hold", "clip": "hold", "transitions": [{"to": "Wave", "when": [["Wave"]], "duration": 0}]},
                   {"name": "Wave", "clip": "wave"}]})",
                                             "rig.controller.json");
    SceneObject& figure = world.CreateObject("figure");
    std::vector<SceneObject*> parts;
    for (int i = 0; i < kParts; ++i)
        parts.push_back(&world.CreateObject(fmt::format("Part{}", i), &figure.transform()));
    // Only the wave clip moves this part, and the "Wave" trigger is never set, so the controller
    // knows the part while the playing state leaves it alone.
    SceneObject& spare = world.CreateObject("Spare", &figure.transform());
    const Quat spareRest = QuatFromEulerDegrees({0, 0, 30});
    // Set before the animator is added, so this turn is what the part rests at; it is not zero, so
    // a reset to no rotation would be caught.
    spare.transform().SetLocalRotation(spareRest);
    figure.AddBehaviour<Animator>(controller);

    // A quaternion and its negative are the same rotation, hence the absolute value. The limit
    // allows about 0.16 degrees, far below the 7 degrees between neighbouring parts.
    const auto same = [](const Quat& a, const Quat& b) { return std::abs(glm::dot(a, b)) > 1 - 1e-6f; };
    for (int frame = 0; frame < 3; ++frame)
        manager.Update(kFrame, kFrame);
    for (int i = 0; i < kParts; ++i)
        EXPECT_TRUE(same(parts[static_cast<std::size_t>(i)]->transform().localRotation(),
                         QuatFromEulerDegrees({7.0f * static_cast<float>(i + 1), 0, 0})))
            << "part " << i;
    EXPECT_TRUE(same(spare.transform().localRotation(), spareRest)) << "the part no playing clip turns rests";
    // Turned away by hand, it is put back on the next pose.
    spare.transform().SetLocalRotation(QuatFromEulerDegrees({0, 90, 0}));
    // Hold's pose has not changed since the last update, yet the rest turn must be written again;
    // skipping parts whose own value stayed the same would leave the hand-made turn standing.
    manager.Update(kFrame, kFrame);
    EXPECT_TRUE(same(spare.transform().localRotation(), spareRest));
}

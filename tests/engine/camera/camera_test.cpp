/*
 * Exercises cameras inside a real World with a CameraManager as its service, without a renderer.
 * One half checks a Camera's own geometry: the conversions between world, viewport and screen, the
 * matrices, rays and frustum planes, which answer as soon as a lens or pose is set. The other half
 * checks virtual cameras: each manager.LateUpdate places them, lets the CameraBrain choose the
 * live one and blend, and writes the result to the output camera. A change of priority or target
 * therefore shows only after the next LateUpdate.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/camera/camera.h"
#include "engine/camera/camera_brain.h"
#include "engine/camera/camera_manager.h"
#include "engine/camera/impulse.h"
#include "engine/camera/virtual_camera.h"
#include "engine/scene/world.h"

using namespace engine;

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// Compares each axis by itself, so the distance between the points may be somewhat more than the
// tolerance, and a failure shows which axis is off.
void ExpectNear(Vec3 a, Vec3 b, float tolerance, const char* what = "") {
    EXPECT_NEAR(a.x, b.x, tolerance) << what;
    EXPECT_NEAR(a.y, b.y, tolerance) << what;
    EXPECT_NEAR(a.z, b.z, tolerance) << what;
}

// Each test gets a fresh world and manager, so no camera, blend or impulse carries over from one
// to the next.
class CameraTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Comes before any camera is made, since this service is the only tie between the world's
        // cameras and this manager.
        world.SetService<CameraManager>(&manager);
        // A portrait screen; the pixel values expected below, such as the centre at (270, 480),
        // come from it.
        manager.SetScreenSize(540, 960);
    }
    Camera& MakeCamera(Vec3 position, Vec3 eulerDegrees) {
        SceneObject& o = world.CreateObject("Main Camera");
        o.transform().SetPosition(position);
        o.transform().SetEulerAngles(eulerDegrees);
        return o.AddBehaviour<Camera>();
    }
    // The name matters beyond messages: SetBlend picks its pair of cameras by name.
    VirtualCamera& MakeVirtual(const char* name, Vec3 position, int priority = 0) {
        SceneObject& o = world.CreateObject(name);
        o.transform().SetPosition(position);
        auto& v = o.AddBehaviour<VirtualCamera>();
        v.SetPriority(priority);
        return v;
    }
    void Run(float seconds) {
        // Rounds to the nearest frame. 0.5 / kFrame may come out a hair under 30, and plain
        // truncation would then run 29 frames and leave a blend short of its end.
        int frames = static_cast<int>(seconds / kFrame + 0.5f);
        for (int i = 0; i < frames; ++i)
            manager.LateUpdate(kFrame, kFrame);
    }

    World world;
    CameraManager manager;
};

}  // namespace

TEST_F(CameraTest, ProjectionRoundTripsForBothLensesAndTargets) {
    Camera& camera = MakeCamera(Vec3(2, 12, -14), Vec3(40, 15, 0));
    std::vector<Vec3> points = {Vec3(0, 0, 0), Vec3(3, 1, 5), Vec3(-6, 0, 20), Vec3(8, 4, -2)};
    for (bool ortho : {false, true}) {
        for (int target : {0, 7}) {
            camera.lens.orthographic = ortho;
            camera.lens.orthographicSize = 9;
            camera.SetTargetTexture(target, 256, 128);
            // Target 0 is the screen, tested with a viewport that covers only part of it; target 7
            // is a texture, tested with a full one. An error in the viewport's offset or in the
            // choice of target size would show in one of them.
            camera.viewportRect = target ? Rect{0, 0, 1, 1} : Rect{0.25f, 0.1f, 0.5f, 0.8f};
            for (Vec3 p : points) {
                // The result carries the distance ahead of the camera in z, without which the way
                // back to the world would have no single answer.
                Vec3 screen = camera.WorldToScreenPoint(p);
                ExpectNear(camera.ScreenToWorldPoint(screen), p, 1e-3f, ortho ? "ortho" : "perspective");
                Vec3 viewport = camera.WorldToViewportPoint(p);
                ExpectNear(camera.ViewportToWorldPoint(viewport), p, 1e-3f, "viewport");
                // The matrices the renderer gets agree with the conversions.
                glm::vec4 clip = camera.projectionMatrix() * camera.viewMatrix() * glm::vec4(p, 1);
                // Clip coordinates run from -1 to 1 after the division by w, viewport ones from 0
                // to 1: the centre 0 becomes 0.5, the right edge 1 stays 1.
                EXPECT_NEAR(clip.x / clip.w * 0.5f + 0.5f, viewport.x, 1e-4f);
                EXPECT_NEAR(clip.y / clip.w * 0.5f + 0.5f, viewport.y, 1e-4f);
            }
        }
    }
    // Straight ahead is the viewport's centre, and screen y grows upwards.
    camera.lens.orthographic = false;
    // The loops above leave the camera on texture 7. Back on the full screen, a point 10 units
    // ahead lands at half of 540 by 960, with its distance 10 as z.
    camera.SetTargetTexture(0, 0, 0);
    camera.viewportRect = {0, 0, 1, 1};
    Vec3 ahead = camera.transform().position() + camera.transform().forward() * 10.0f;
    ExpectNear(camera.WorldToScreenPoint(ahead), Vec3(270, 480, 10), 1e-2f);
    EXPECT_GT(camera.WorldToScreenPoint(ahead + camera.transform().up()).y, 480);
    EXPECT_GT(camera.WorldToScreenPoint(ahead + camera.transform().right()).x, 270);
    Ray ray = camera.ScreenPointToRay(Vec2(270, 480));
    ExpectNear(ray.direction, camera.transform().forward(), 1e-4f);
}

// A camera asked again after it moved (by itself or with its parent), after its lens, viewport or the screen
// changed, answers as a camera made afresh in that state does.
TEST_F(CameraTest, ConversionsFollowEveryChangeOfPoseLensAndScreen) {
    SceneObject& rig = world.CreateObject("Rig");
    // The camera is a child of the rig, so one of the changes below can move it without touching
    // its own transform.
    SceneObject& held = world.CreateObject("Held", &rig.transform());
    held.transform().SetLocalPosition(Vec3(0, 10, -12));
    held.transform().SetLocalEulerAngles(Vec3(35, 0, 0));
    Camera& camera = held.AddBehaviour<Camera>();
    const Vec3 point(3, 1, 5);
    // One step of the sequence. The function gets the rig and the manager too, because a parent's
    // move and a new screen size reach the camera from outside.
    struct Change {
        const char* what;
        void (*apply)(Camera&, SceneObject& rig, CameraManager&);
    };
    const Change changes[] = {
        {"as made", [](Camera&, SceneObject&, CameraManager&) {}},
        {"moved", [](Camera& c, SceneObject&, CameraManager&) { c.transform().SetLocalPosition(Vec3(1, 8, -10)); }},
        {"turned", [](Camera& c, SceneObject&, CameraManager&) { c.transform().SetLocalEulerAngles(Vec3(30, 10, 0)); }},
        {"its parent moved",
         [](Camera&, SceneObject& r, CameraManager&) { r.transform().SetPosition(Vec3(-2, 0, 3)); }},
        {"a wider angle", [](Camera& c, SceneObject&, CameraManager&) { c.lens.fieldOfView = 75; }},
        {"a smaller viewport",
         [](Camera& c, SceneObject&, CameraManager&) {
             c.viewportRect = {0, 0, 0.5f, 1};
         }},
        {"the screen turned", [](Camera&, SceneObject&, CameraManager& m) { m.SetScreenSize(960, 540); }},
        {"orthographic", [](Camera& c, SceneObject&, CameraManager&) { c.lens.orthographic = true; }},
        {"a bigger view", [](Camera& c, SceneObject&, CameraManager&) { c.lens.orthographicSize = 12; }},
        {"shifted down", [](Camera& c, SceneObject&, CameraManager&) { c.lens.verticalShift = 0.1f; }},
    };
    // The changes pile up: each is applied on top of those before it, and the camera is asked
    // after each. An answer kept from the round before would thus differ from the fresh camera's.
    for (const Change& change : changes) {
        change.apply(camera, rig, manager);
        // Made after the change and without a parent, given the world pose directly, so it has no
        // earlier answer to fall back on.
        SceneObject& fresh = world.CreateObject("Fresh");
        fresh.transform().SetPosition(camera.transform().position());
        fresh.transform().SetRotation(camera.transform().rotation());
        Camera& same = fresh.AddBehaviour<Camera>();
        same.lens = camera.lens;
        same.viewportRect = camera.viewportRect;
        ExpectNear(camera.WorldToScreenPoint(point), same.WorldToScreenPoint(point), 1e-3f, change.what);
        ExpectNear(camera.ViewportToWorldPoint(Vec3(0.2f, 0.7f, 9)), same.ViewportToWorldPoint(Vec3(0.2f, 0.7f, 9)),
                   1e-3f, change.what);
        world.Destroy(fresh);
    }
}

// A lens's vertical shift slides the whole picture down by its share of the screen's height without turning the
// camera: straight ahead shows that much below the centre, the way from one point to another on the screen is
// what it was, and the renderer's matrix, the conversions and the rays through the screen all agree, on either lens.
TEST_F(CameraTest, AVerticalShiftSlidesThePictureDownWithoutTurningIt) {
    Camera& camera = MakeCamera(Vec3(0, 15, -11), Vec3(54, 0, 0));
    // A point on the view axis: unshifted it shows at the screen's centre, 480 pixels up, and with
    // the shift below at 480 - 0.13 * 960 = 355.2.
    const Vec3 ahead = camera.transform().position() + camera.transform().forward() * 18.0f;
    const std::vector<Vec3> points = {ahead, Vec3(3, 0, 6), Vec3(-4, 2, 12), Vec3(1, 0, -2)};
    for (bool ortho : {false, true}) {
        SCOPED_TRACE(ortho ? "orthographic" : "perspective");
        camera.lens.orthographic = ortho;
        camera.lens.verticalShift = 0;
        // The same points seen by the same camera before the shift; each must later differ from
        // its entry here by the shift alone.
        std::vector<Vec3> unshifted;
        for (Vec3 p : points)
            unshifted.push_back(camera.WorldToScreenPoint(p));
        camera.lens.verticalShift = 0.13f;
        for (std::size_t i = 0; i < points.size(); ++i) {
            const Vec3 screen = camera.WorldToScreenPoint(points[i]);
            EXPECT_NEAR(screen.x, unshifted[i].x, 1e-2f);
            // Every point moves by the same 124.8 pixels, near or far, on either lens. Turning the
            // camera instead would move near and far points by different amounts.
            EXPECT_NEAR(screen.y, unshifted[i].y - 0.13f * 960, 1e-2f);
            ExpectNear(camera.ScreenToWorldPoint(screen), points[i], 1e-3f, "back to the world");
            const glm::vec4 clip = camera.projectionMatrix() * camera.viewMatrix() * glm::vec4(points[i], 1);
            EXPECT_NEAR((clip.y / clip.w * 0.5f + 0.5f) * 960, screen.y, 1e-2f) << "the renderer's matrix";
            const Ray ray = camera.ScreenPointToRay(Vec2(screen));
            // Measured from the ray's own origin, not the camera's position: orthographic rays run
            // parallel and so start at different places.
            const Vec3 along = points[i] - ray.origin;
            ExpectNear(glm::normalize(along), ray.direction, 1e-3f, "the ray through the point's pixel");
        }
    }
}

// An orthographic lens that keeps a half width grows taller on a screen too narrow for it, and keeps its height on
// one wide enough; the renderer's matrix agrees with the conversions either way.
TEST_F(CameraTest, AnOrthographicLensKeepsItsWidthOnNarrowScreens) {
    // Looks along +z from z = -10, so the points at z = 0 below are in view, and their x and y are
    // distances from the view's centre.
    Camera& camera = MakeCamera(Vec3(0, 0, -10), Vec3(0, 0, 0));
    camera.lens.orthographic = true;
    camera.lens.orthographicSize = 17;
    camera.lens.orthographicHalfWidth = 10;
    struct Case {
        int width, height;
        float halfWidth, halfHeight;
    };
    // The size is half the height. At 540x960 a half height of 17 would show only 17 * 540 / 960 =
    // 9.56 to the side, less than 10, so the height grows to 10 * 960 / 540 = 17.78. At 960x540
    // the half width is already 30.2 and the height stays 17.
    for (const Case c : {Case{540, 960, 10, 10 * 960 / 540.0f}, Case{480, 1040, 10, 10 * 1040 / 480.0f},
                         Case{540, 1170, 10, 10 * 1170 / 540.0f}, Case{960, 540, 17 * 960 / 540.0f, 17}}) {
        SCOPED_TRACE(::testing::Message() << c.width << "x" << c.height);
        manager.SetScreenSize(c.width, c.height);
        // A point at exactly the expected half width and half height must fall on the viewport's
        // top right corner, which checks both extents at once.
        const Vec3 corner = camera.WorldToViewportPoint(Vec3(c.halfWidth, c.halfHeight, 0));
        EXPECT_NEAR(corner.x, 1, 1e-4f);
        EXPECT_NEAR(corner.y, 1, 1e-4f);
        const glm::vec4 clip = camera.projectionMatrix() * camera.viewMatrix() * glm::vec4(c.halfWidth, 0, 0, 1);
        EXPECT_NEAR(clip.x / clip.w, 1, 1e-4f);
    }
}

// A perspective lens that keeps its horizontal angle within bounds widens its vertical one on a screen too narrow
// for the least, narrows it on a screen too wide for the most, and keeps its own between.
TEST_F(CameraTest, APerspectiveLensKeepsItsHorizontalAngleWithinItsBounds) {
    Camera& camera = MakeCamera(Vec3(0, 0, 0), Vec3(0, 0, 0));
    camera.lens.fieldOfView = 50;
    camera.lens.minHorizontalFieldOfView = 29;
    camera.lens.maxHorizontalFieldOfView = 62;
    // The tangent of half the lens's own 50 degrees: a point this much higher than the axis per
    // unit of distance sits on the top edge when the vertical angle is left alone.
    const float halfUp = std::tan(glm::radians(25.0f));
    enum class Kept { Least, Own, Most };
    struct Case {
        int width, height;
        Kept kept;
    };
    // The lens's own horizontal angle is 2 * atan(halfUp * width / height): about 24 degrees at
    // 480x1040 and 540x1170, under the least of 29; 39 at 720x960, between the bounds; 79 at
    // 960x540, over the most of 62.
    for (const Case c : {Case{480, 1040, Kept::Least}, Case{540, 1170, Kept::Least}, Case{720, 960, Kept::Own},
                         Case{960, 540, Kept::Most}}) {
        SCOPED_TRACE(::testing::Message() << c.width << "x" << c.height);
        manager.SetScreenSize(c.width, c.height);
        const Vec3 up = camera.WorldToViewportPoint(Vec3(0, halfUp * 10, 10));
        // Half of the bound in play: 62 / 2 or 29 / 2. Where the lens keeps its own angle the
        // least bound is used, and its point must then lie inside the right edge.
        const float bound = c.kept == Kept::Most ? 31.0f : 14.5f;
        const Vec3 side = camera.WorldToViewportPoint(Vec3(std::tan(glm::radians(bound)) * 10, 0, 10));
        switch (c.kept) {
            case Kept::Least:
                EXPECT_NEAR(side.x, 1, 1e-4f);
                EXPECT_LT(up.y, 0.999f) << "it sees higher than its own angle";
                break;
            case Kept::Own:
                EXPECT_NEAR(up.y, 1, 1e-4f);
                EXPECT_LT(side.x, 0.999f) << "it sees wider than the least angle it keeps";
                break;
            case Kept::Most:
                EXPECT_NEAR(side.x, 1, 1e-4f);
                EXPECT_GT(up.y, 1.001f) << "it sees less high than its own angle";
                break;
        }
        // The renderer's matrix has to apply the same bounds, or the picture and the conversions
        // would part on narrow and wide screens.
        const glm::vec4 clip = camera.projectionMatrix() * camera.viewMatrix() * glm::vec4(0, halfUp * 10, 10, 1);
        EXPECT_NEAR(clip.y / clip.w * 0.5f + 0.5f, up.y, 1e-4f);
    }
}

TEST_F(CameraTest, FrustumPlanesBoundTheViewInTheirOrder) {
    Camera& camera = MakeCamera(Vec3(0, 10, -10), Vec3(45, 0, 0));
    camera.lens.nearClip = 0.5f;
    camera.lens.farClip = 100;
    auto planes = camera.FrustumPlanes();
    // 20 units ahead lies between the near plane at 0.5 and the far one at 100, so this point is
    // inside all six planes; their normals point inwards, giving it a positive distance to each.
    Vec3 centre = camera.ViewportToWorldPoint(Vec3(0.5f, 0.5f, 20));
    for (const Plane& p : planes)
        EXPECT_GT(p.SignedDistance(centre), 0);
    // A point just past each edge lies outside that plane alone.
    struct Case {
        // The point is given in viewport terms, x and y from 0 to 1 and z as the distance ahead,
        // with the index of the one plane it is beyond. The order is left, right, bottom, top,
        // near, far.
        Vec3 viewport;
        int plane;
    };
    for (const Case& c : std::vector<Case>{{{-0.1f, 0.5f, 20}, 0},
                                           {{1.1f, 0.5f, 20}, 1},
                                           {{0.5f, -0.1f, 20}, 2},
                                           {{0.5f, 1.1f, 20}, 3},
                                           {{0.5f, 0.5f, 0.25f}, 4},
                                           {{0.5f, 0.5f, 120}, 5}}) {
        // Only one coordinate of each point is out of range, so exactly one of the six distances
        // may be negative; two planes swapped in the array would fail.
        Vec3 p = camera.ViewportToWorldPoint(c.viewport);
        for (int i = 0; i < 6; ++i)
            EXPECT_EQ(planes[static_cast<std::size_t>(i)].SignedDistance(p) < 0, i == c.plane)
                << "plane " << i << " for a point beyond plane " << c.plane;
    }
    // A point on the right edge lies on the right plane.
    EXPECT_NEAR(planes[1].SignedDistance(camera.ViewportToWorldPoint(Vec3(1, 0.3f, 30))), 0, 1e-3f);

    // Rays cross a plane only ahead of them and never when parallel.
    Plane ground{{0, 1, 0}, 0};
    float enter = 0;
    // From height 5 straight down, the ray meets the ground after 5 units, which is the value
    // written to enter.
    EXPECT_TRUE(ground.Raycast({{0, 5, 0}, {0, -1, 0}}, enter));
    EXPECT_FLOAT_EQ(enter, 5);
    EXPECT_FALSE(ground.Raycast({{0, 5, 0}, {0, 1, 0}}, enter));
    EXPECT_FALSE(ground.Raycast({{0, 5, 0}, {1, 0, 0}}, enter));
}

TEST_F(CameraTest, HighestPriorityIsLiveAndTiesGoToTheLatest) {
    Camera& output = MakeCamera(Vec3(0), Vec3(0));
    auto& brain = output.object().AddBehaviour<CameraBrain>();
    std::vector<VirtualCamera*> cams;
    // Fifteen candidates, of which only the first has priority 1; the others tie at 0.
    for (int i = 0; i < 15; ++i)
        cams.push_back(&MakeVirtual("vcam", Vec3(static_cast<float>(i), 0, 0), i == 0 ? 1 : 0));
    manager.LateUpdate(kFrame, kFrame);
    EXPECT_EQ(brain.liveCamera(), cams[0]);
    EXPECT_FALSE(brain.isBlending()) << "the first live camera is taken at once";
    EXPECT_EQ(output.transform().position(), Vec3(0));

    // Making camera 7 live the way the game does: priority 1 for it, 0 for the others.
    for (int i = 0; i < 15; ++i)
        cams[static_cast<std::size_t>(i)]->SetPriority(i == 7 ? 1 : 0);
    // Until this update the brain still holds camera 0: priorities are weighed in LateUpdate, not
    // when they are set.
    manager.LateUpdate(kFrame, kFrame);
    EXPECT_EQ(brain.liveCamera(), cams[7]);
    EXPECT_TRUE(brain.isBlending());
    EXPECT_EQ(brain.blendSource(), cams[0]);

    cams[3]->SetPriority(1);  // equal priority, set later: wins
    manager.LateUpdate(kFrame, kFrame);
    EXPECT_EQ(brain.liveCamera(), cams[3]);
    // An inactive object's camera drops out of the choice though it keeps its priority, and camera
    // 7, still at 1, takes over again.
    cams[3]->object().SetActive(false);
    manager.LateUpdate(kFrame, kFrame);
    EXPECT_EQ(brain.liveCamera(), cams[7]);

    // The brain sees only virtual cameras on layers its camera shows.
    cams[9]->object().SetLayer(5);
    cams[9]->SetPriority(10);
    // A mask with only bit 0 set leaves out layer 5, so camera 9 is passed over in spite of the
    // highest priority of all.
    output.cullingMask = LayerMask{1U};
    manager.LateUpdate(kFrame, kFrame);
    EXPECT_EQ(brain.liveCamera(), cams[7]);
}

TEST_F(CameraTest, BlendEasesAndEndsExactlyOnTheTarget) {
    Camera& output = MakeCamera(Vec3(0), Vec3(0));
    auto& brain = output.object().AddBehaviour<CameraBrain>();
    brain.defaultBlend = {BlendStyle::EaseInOut, 1.0f};
    VirtualCamera& game = MakeVirtual("game", Vec3(0, 10, -10), 1);
    game.transform().SetEulerAngles(Vec3(45, 0, 0));
    // Its coordinates have no exact float form, so a last step that merely mixed the two poses
    // with weights near 1 and 0 could miss them; the check for equality below would notice.
    VirtualCamera& base = MakeVirtual("base", Vec3(3.3f, 17.7f, -31.1f), 0);
    base.transform().SetEulerAngles(Vec3(60, 10, 0));
    base.lens.fieldOfView = 40;
    // Makes game the live camera first. The first live camera is taken without a blend, so without
    // this update base would be taken at once and there would be nothing to measure.
    manager.LateUpdate(kFrame, kFrame);

    base.SetPriority(1);
    game.SetPriority(0);
    // 30 of the blend's 60 frames. An ease in-out is symmetric, so half the time is also half the
    // way: the midpoint of (0, 10, -10) and (3.3, 17.7, -31.1) is (1.65, 13.85, -20.55).
    Run(0.5f);
    ASSERT_TRUE(brain.isBlending());
    EXPECT_NEAR(brain.blendProgress(), 0.5f, 1e-3f);
    ExpectNear(output.transform().position(), (game.state().position + base.state().position) * 0.5f, 0.05f,
               "half way through an ease in-out is the midpoint");
    // The lens blends with the pose: half way between game's 60 degrees, which it has by default,
    // and base's 40.
    EXPECT_NEAR(output.lens.fieldOfView, 50, 0.1f);
    // The other 30 frames complete the second; from here the output must be base's pose and lens
    // bit for bit.
    Run(0.5f);
    EXPECT_FALSE(brain.isBlending());
    EXPECT_EQ(brain.liveCamera(), &base);
    EXPECT_EQ(output.transform().position(), base.transform().position()) << "exactly, not nearly";
    EXPECT_EQ(output.lens, base.lens);
    EXPECT_LT(glm::length(output.transform().position() - base.transform().position()), 0.1f);

    // A pair blend overrides the default, and a cut switches at once.
    brain.SetBlend("base", "game", {BlendStyle::Cut, 0});
    // Above base's 1, so game is live again; with the pair set to cut, a single update is enough
    // to arrive.
    game.SetPriority(2);
    manager.LateUpdate(kFrame, kFrame);
    EXPECT_FALSE(brain.isBlending());
    EXPECT_EQ(output.transform().position(), game.transform().position());
}

// Half way from a lens that bounds its horizontal angle to one that does not, a wide screen sees an angle between
// the two ends: never narrower than either.
TEST(CameraBlend, AnUpperBoundOnOneSideOnlyNeverNarrowsTheViewMidBlend) {
    CameraState bounded;
    bounded.lens.fieldOfView = 50;
    bounded.lens.maxHorizontalFieldOfView = 70;
    CameraState free = bounded;
    // 0 means no upper bound, not an angle of nothing, so the two values cannot simply be
    // averaged: half way from 70 to 0 would bound the view at 35 degrees and narrow it far below
    // both ends.
    free.lens.maxHorizontalFieldOfView = 0;
    const float wide = 960.0f / 540.0f;
    // At 16:9 an angle of 50 up gives 79 across. The bound of 70 brings the first lens down to
    // about 43 up, while the second keeps its 50, so every blend between them must stay within 43
    // and 50.
    const float from = bounded.lens.VerticalFieldOfView(wide), to = free.lens.VerticalFieldOfView(wide);
    ASSERT_LT(from, to);
    for (const float t : {0.25f, 0.5f, 0.75f}) {
        const float mid = Blend(bounded, free, t).lens.VerticalFieldOfView(wide);
        EXPECT_GE(mid, from - 1e-3f) << t;
        EXPECT_LE(mid, to + 1e-3f) << t;
    }
}

TEST_F(CameraTest, InterruptedBlendContinuesFromWhereTheCameraWas) {
    Camera& output = MakeCamera(Vec3(0), Vec3(0));
    auto& brain = output.object().AddBehaviour<CameraBrain>();
    brain.defaultBlend = {BlendStyle::Linear, 1.0f};
    VirtualCamera& a = MakeVirtual("a", Vec3(0, 0, 0), 1);
    VirtualCamera& b = MakeVirtual("b", Vec3(10, 0, 0), 0);
    VirtualCamera& c = MakeVirtual("c", Vec3(0, 10, 0), 0);
    manager.LateUpdate(kFrame, kFrame);
    b.SetPriority(2);
    Run(0.5f);
    // Half way along a linear blend from a to b, so about (5, 0, 0).
    Vec3 midway = output.transform().position();
    c.SetPriority(3);
    manager.LateUpdate(kFrame, kFrame);
    // One frame on, a blend starting here has covered a sixtieth of the 11.2 units to c, about
    // 0.19. One that started over from a or b would show a jump of some 5 units.
    EXPECT_LT(glm::length(output.transform().position() - midway), 0.3f) << "no jump back to a";
    Run(1.0f);
    EXPECT_EQ(output.transform().position(), c.transform().position());

    // The live camera destroyed half way: the output blends on from where it stood, back to c.
    b.SetPriority(4);
    // Half way from c to b, near (5, 5, 0), when b is taken away below.
    Run(0.5f);
    Vec3 before = output.transform().position();
    world.Destroy(b.object());
    world.EndFrame();
    manager.LateUpdate(kFrame, kFrame);
    // With b gone, c has the highest priority left, 3. The brain must hold on to the last output
    // pose, since the camera it was blending to can no longer be asked.
    EXPECT_EQ(brain.liveCamera(), &c);
    EXPECT_TRUE(brain.isBlending());
    EXPECT_LT(glm::length(output.transform().position() - before), 0.3f);
    Run(1.0f);
    EXPECT_EQ(output.transform().position(), c.transform().position());
    (void)a;
}

TEST_F(CameraTest, FollowKeepsTheOffsetWithDampingAndLooksAtItsTarget) {
    SceneObject& hero = world.CreateObject("hero");
    VirtualCamera& cam = MakeVirtual("game", Vec3(0), 1);
    cam.SetFollow(&hero.transform());
    cam.SetLookAt(&hero.transform());
    cam.followOffset = Vec3(0, 10, -10);
    manager.LateUpdate(kFrame, kFrame);
    EXPECT_EQ(cam.transform().position(), Vec3(0, 10, -10)) << "the first pose is exact";
    // From (0, 10, -10) to the hero at the origin is down and forward in equal parts.
    ExpectNear(cam.transform().forward(), glm::normalize(Vec3(0, -1, 1)), 1e-5f);
    EXPECT_NEAR(cam.transform().eulerAngles().y, 0, 1e-3f) << "looks down from the -z side with yaw 0";

    cam.positionDamping = 0.5f;
    // The hero jumps 4 units in one frame. The camera must start after it at once but cover less
    // than a quarter of the way in that frame.
    hero.transform().SetPosition(Vec3(4, 0, 0));
    manager.LateUpdate(kFrame, kFrame);
    float first = cam.transform().position().x;
    EXPECT_GT(first, 0);
    EXPECT_LT(first, 1);
    // Fills up the damping time of 0.5 seconds. What is left of the 4 units may then be about 1%,
    // and the tolerance allows 1.1%, or 0.044.
    Run(0.5f);
    EXPECT_NEAR(cam.transform().position().x, 4, 4 * 0.011f) << "99% of the way in the damping time";

    // Without damping the next update lands on the goal itself, so the offset can be checked
    // directly.
    cam.positionDamping = 0;
    cam.followSpace = FollowSpace::Target;
    hero.transform().SetEulerAngles(Vec3(0, 90, 0));
    manager.LateUpdate(kFrame, kFrame);
    // In the target's space the offset turns with the hero: a yaw of 90 degrees takes (0, 10, -10)
    // to (-10, 10, 0), and the hero stands at x = 4, which gives (-6, 10, 0).
    ExpectNear(cam.transform().position(), Vec3(4 - 10, 10, 0), 1e-4f);
}

TEST_F(CameraTest, ImpulseShakesTheOutputAndDiesAwayToNothing) {
    Camera& output = MakeCamera(Vec3(0), Vec3(0));
    auto& brain = output.object().AddBehaviour<CameraBrain>();
    VirtualCamera& cam = MakeVirtual("game", Vec3(1, 2, 3), 1);
    SceneObject& launcher = world.CreateObject("launcher");
    auto& source = launcher.AddBehaviour<ImpulseSource>();
    source.definition = {0.5f, 14, 0.02f, 0.1f, 0.3f, 0};
    // Puts the output on cam's pose before the impulse, so any distance between the two measured
    // below is the shake alone.
    manager.LateUpdate(kFrame, kFrame);
    source.GenerateImpulse(Vec3(0, 0, 1));
    float largest = 0;
    for (int i = 0; i < 20; ++i) {
        manager.LateUpdate(kFrame, kFrame);
        // Keeps the largest distance over a third of a second, because a shake swings through zero
        // and any single frame could catch it there.
        largest = std::max(largest, glm::length(output.transform().position() - cam.transform().position()));
    }
    EXPECT_GT(largest, 0.05f);
    EXPECT_EQ(brain.liveCamera(), &cam);
    // outputState holds the pose without the shake, while the output's transform has it added; a
    // shake that leaked into the pose would carry over into following frames.
    EXPECT_EQ(brain.outputState().position, cam.transform().position()) << "the shake sits on top of the pose";
    Run(0.5f);
    // A spent impulse is removed, not left at a tiny strength, which is why the positions can be
    // compared exactly afterwards.
    EXPECT_EQ(manager.impulses().activeCount(), 0);
    EXPECT_EQ(output.transform().position(), cam.transform().position());

    // A feedback shake through the sink service lasts its duration.
    CameraImpulseSink& sink = manager;
    sink.AddCameraImpulse({Vec3(0), 0.2f, 20, 0.3f});
    manager.LateUpdate(kFrame, kFrame);
    EXPECT_GT(glm::length(output.transform().position() - cam.transform().position()), 0);
    // 18 frames on top of the one above, enough to outlast the shake's 0.3 seconds.
    Run(0.3f);
    EXPECT_EQ(output.transform().position(), cam.transform().position());

    // The same impulses give the same shake.
    ImpulseField a, b;
    for (ImpulseField* f : {&a, &b}) {
        f->Add(Vec3(0), Vec3(1, 0, 0), {});
        f->Step(0.05f);
    }
    EXPECT_EQ(a.SignalAt(Vec3(0)), b.SignalAt(Vec3(0)));
    // Beyond its radius an impulse is not felt.
    ImpulseDefinition local;
    local.radius = 5;
    ImpulseField near;
    near.Add(Vec3(0), Vec3(1, 0, 0), local);
    near.Step(0.05f);
    // The listening point is 6 units from the impulse and its radius is 5: the signal there is
    // exactly zero, not just weak.
    EXPECT_EQ(near.SignalAt(Vec3(6, 0, 0)), Vec3(0));
}

TEST_F(CameraTest, RenderInfoCarriesWhatTheRendererNeeds) {
    Camera& ui = MakeCamera(Vec3(0), Vec3(0));
    Camera& main = MakeCamera(Vec3(0, 5, -5), Vec3(30, 0, 0));
    // The ui camera was made first but is given the greater depth, so the order checked below can
    // only come from depth, not from the order of making.
    ui.depth = 10;
    ui.clearFlags = CameraClearFlags::DepthOnly;
    ui.cullingMask = LayerMask{1U << 5};
    main.SetTargetTexture(3, 128, 256);
    std::vector<Camera*> ordered = manager.cameras();
    ASSERT_EQ(ordered.size(), 2u);
    EXPECT_EQ(ordered[0], &main);
    CameraRenderInfo info = main.renderInfo();
    EXPECT_EQ(info.targetTexture, 3);
    // The viewport is in pixels of the camera's target: the full rectangle becomes the texture's
    // 128 by 256, not the screen's 540 by 960.
    EXPECT_EQ(info.viewport, (Rect{0, 0, 128, 256}));
    EXPECT_EQ(ui.renderInfo().clearFlags, CameraClearFlags::DepthOnly);
    EXPECT_EQ(ui.renderInfo().cullingMask, LayerMask{1U << 5});
}

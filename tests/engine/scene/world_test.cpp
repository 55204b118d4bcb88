#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/rotation.h"
#include "engine/scene/world.h"

using namespace engine;

namespace {

// Writes every hook it receives into a shared journal.
class Journal final : public Behaviour {
public:
    Journal(std::vector<std::string>& log, std::string tag) : log_(log), tag_(std::move(tag)) {}
    bool throwInUpdate = false;

protected:
    void Awake() override { log_.push_back(tag_ + ":Awake"); }
    void OnEnable() override { log_.push_back(tag_ + ":OnEnable"); }
    void Start() override { log_.push_back(tag_ + ":Start"); }
    void Update() override {
        log_.push_back(tag_ + ":Update");
        if (throwInUpdate)
            throw std::runtime_error("boom");
    }
    void OnDisable() override { log_.push_back(tag_ + ":OnDisable"); }
    void OnDestroy() override { log_.push_back(tag_ + ":OnDestroy"); }

private:
    std::vector<std::string>& log_;
    std::string tag_;
};

void Frame(World& world) {
    world.FixedUpdate();
    world.Update();
    world.LateUpdate();
    world.EndFrame();
}

}  // namespace

TEST(World, LifeCycleRunsInOrderAndDestroyIsDeferred) {
    World world;
    std::vector<std::string> log;
    SceneObject& object = world.CreateObject("hero");
    object.AddBehaviour<Journal>(log, "a");
    Ref<SceneObject> ref(&object);
    Frame(world);
    world.Destroy(object);
    EXPECT_TRUE(ref) << "destruction waits for the end of the frame";
    world.Update();
    world.EndFrame();
    EXPECT_FALSE(ref);
    // The doomed object still takes part in the rest of its last frame.
    EXPECT_EQ(log, (std::vector<std::string>{"a:Awake", "a:OnEnable", "a:Start", "a:Update", "a:Update", "a:OnDisable",
                                             "a:OnDestroy"}));
    EXPECT_EQ(world.objectCount(), 0);
    EXPECT_EQ(world.behaviourCount(), 0);
}

TEST(World, InactiveParentHoldsBackChildrenUntilActivated) {
    World world;
    std::vector<std::string> log;
    SceneObject& parent = world.CreateObject("parent");
    parent.SetActive(false);
    SceneObject& child = world.CreateObject("child", &parent.transform());
    child.AddBehaviour<Journal>(log, "c");
    Frame(world);
    EXPECT_TRUE(log.empty());
    EXPECT_FALSE(child.activeInHierarchy());
    EXPECT_EQ(world.FindBehaviour<Journal>(), nullptr);
    EXPECT_NE(world.FindBehaviour<Journal>(true), nullptr) << "inactive objects are found when asked";
    parent.SetActive(true);
    EXPECT_EQ(log, (std::vector<std::string>{"c:Awake", "c:OnEnable"}));
    parent.SetActive(false);
    EXPECT_EQ(log.back(), "c:OnDisable");
}

TEST(World, ActivationScopeWakesAfterTheTreeIsBuilt) {
    World world;
    std::vector<std::string> log;
    {
        World::ActivationScope scope(world);
        SceneObject& root = world.CreateObject("root");
        root.AddBehaviour<Journal>(log, "root");
        SceneObject& child = world.CreateObject("child", &root.transform());
        child.AddBehaviour<Journal>(log, "child");
        EXPECT_TRUE(log.empty());
    }
    EXPECT_EQ(log, (std::vector<std::string>{"root:Awake", "root:OnEnable", "child:Awake", "child:OnEnable"}));
}

TEST(World, ExceptionInAHookIsReportedAndThePassGoesOn) {
    World world;
    std::vector<std::string> log;
    std::vector<std::string> errors;
    world.SetErrorHandler([&](const std::exception& e, const Behaviour&, const char* hook) {
        errors.push_back(std::string(hook) + ":" + e.what());
    });
    world.CreateObject("a").AddBehaviour<Journal>(log, "a").throwInUpdate = true;
    world.CreateObject("b").AddBehaviour<Journal>(log, "b");
    Frame(world);
    EXPECT_EQ(errors, std::vector<std::string>{"Update:boom"});
    EXPECT_EQ(log.back(), "b:Update");
}

// Logs its update and late update; an update may also reach into other behaviours, as game rules do.
class Pace final : public Behaviour {
public:
    Pace(std::vector<std::string>& log, std::string tag) : log_(log), tag_(std::move(tag)) {}
    std::function<void()> duringUpdate;

protected:
    unsigned hooks() const override { return kUpdate | kLateUpdate; }
    void Update() override {
        log_.push_back(tag_);
        if (duringUpdate)
            duringUpdate();
    }
    void LateUpdate() override { log_.push_back(tag_ + "'"); }

private:
    std::vector<std::string>& log_;
    std::string tag_;
};

TEST(World, PassesFollowEnablingAndActivityAtOnceAndKeepTheAttachOrder) {
    World world;
    std::vector<std::string> log;
    SceneObject& holder = world.CreateObject("holder");
    // Enough behaviours that come and go for the world to pack its lists between frames.
    std::vector<SceneObject*> gone;
    for (int i = 0; i < 70; ++i) {
        gone.push_back(&world.CreateObject("gone"));
        gone.back()->AddBehaviour<Pace>(log, "x");
    }
    Pace& a = world.CreateObject("a").AddBehaviour<Pace>(log, "a");
    Pace& b = world.CreateObject("b").AddBehaviour<Pace>(log, "b");
    Pace& c = world.CreateObject("c", &holder.transform()).AddBehaviour<Pace>(log, "c");
    Pace& d = world.CreateObject("d").AddBehaviour<Pace>(log, "d");
    d.SetEnabled(false);
    for (SceneObject* object : gone)
        world.Destroy(*object);
    Frame(world);
    const auto frame = [&] {
        log.clear();
        Frame(world);
        return log;
    };
    using Log = std::vector<std::string>;
    EXPECT_EQ(frame(), (Log{"a", "b", "c", "a'", "b'", "c'"}));

    b.SetEnabled(false);
    holder.SetActive(false);
    EXPECT_EQ(frame(), (Log{"a", "a'"}));
    // Back in their places, not after the others; one enabled for the first time starts before it runs.
    holder.SetActive(true);
    b.SetEnabled(true);
    d.SetEnabled(true);
    EXPECT_EQ(frame(), (Log{"a", "b", "c", "d", "a'", "b'", "c'", "d'"}));

    // Within a pass, one switched off further on is skipped at once, and one switched on further on runs in it.
    a.duringUpdate = [&] {
        c.SetEnabled(false);
        b.SetEnabled(true);
    };
    b.SetEnabled(false);
    EXPECT_EQ(frame(), (Log{"a", "b", "d", "a'", "b'", "d'"}));
    // Switched off within the update pass, out of the late pass of the same frame too.
    a.duringUpdate = [&] { holder.SetActive(false); };
    c.SetEnabled(true);
    b.duringUpdate = [&] { d.SetEnabled(false); };
    EXPECT_EQ(frame(), (Log{"a", "b", "a'", "b'"}));
}

TEST(World, UnloadingSceneLivesOneMoreFrame) {
    World world;
    Scene& main = world.CreateScene("Main");
    Scene& meta = world.CreateScene("Meta");
    std::vector<std::string> log;
    world.CreateObject("village", nullptr, &meta).AddBehaviour<Journal>(log, "v");
    world.CreateObject("game", nullptr, &main);
    Frame(world);
    world.UnloadScene(meta);
    log.clear();
    Frame(world);
    EXPECT_EQ(log, std::vector<std::string>{"v:Update"});
    Frame(world);
    EXPECT_EQ(world.sceneCount(), 1);
    EXPECT_EQ(world.objectCount(), 1);
    EXPECT_EQ(log.back(), "v:OnDestroy");
}

TEST(SceneTransform, ReparentingKeepsWorldPoseAndOrder) {
    World world;
    SceneObject& a = world.CreateObject("a");
    a.transform().SetPosition({10, 0, 5});
    a.transform().SetEulerAngles({0, 90, 0});
    a.transform().SetLocalScale({2, 2, 2});
    SceneObject& b = world.CreateObject("b");
    b.transform().SetPosition({11, 1, 5});
    b.transform().SetParent(&a.transform());
    EXPECT_NEAR(b.transform().position().x, 11, 1e-4);
    EXPECT_NEAR(b.transform().position().y, 1, 1e-4);
    EXPECT_NEAR(b.transform().lossyScale().x, 1, 1e-4);
    EXPECT_NEAR(b.transform().localPosition().y, 0.5, 1e-4);

    SceneObject& c = world.CreateObject("c", &a.transform());
    c.transform().SetSiblingIndex(0);
    EXPECT_EQ(a.transform().child(0).object().name(), "c");
    EXPECT_EQ(b.transform().siblingIndex(), 1);
    EXPECT_EQ(a.transform().Find("b"), &b.transform());
}

TEST(SceneTransform, YawFacesSinCos) {
    World world;
    SceneObject& o = world.CreateObject("o");
    o.transform().SetEulerAngles({0, 90, 0});
    EXPECT_NEAR(o.transform().forward().x, 1, 1e-5);
    EXPECT_NEAR(o.transform().forward().z, 0, 1e-5);
    o.transform().LookAt({0, 0, -5});
    EXPECT_NEAR(o.transform().forward().z, -1, 1e-5);
    EXPECT_NEAR(o.transform().eulerAngles().y, 180, 1e-3);
}

TEST(SceneObject, ShapeVersionMovesAtTheChangedObjectAndAboveOnly) {
    World world;
    std::vector<std::string> log;
    SceneObject& root = world.CreateObject("root");
    SceneObject& left = world.CreateObject("left", &root.transform());
    SceneObject& right = world.CreateObject("right", &root.transform());
    SceneObject& leaf = world.CreateObject("leaf", &left.transform());
    // Each change is made at `leaf` or below `left`; `right` stands aside and must not move.
    struct Step {
        const char* what;
        std::function<void()> change;
    };
    const std::vector<Step> steps = {
        {"a child added", [&] { world.CreateObject("extra", &left.transform()); }},
        {"a behaviour attached", [&] { leaf.AddBehaviour<Journal>(log, "leaf"); }},
        {"a behaviour removed",
         [&] {
             world.Destroy(*leaf.GetBehaviour<Journal>());
             world.EndFrame();
         }},
        {"siblings reordered", [&] { leaf.transform().SetAsLastSibling(); }},
        {"a child moved in", [&] { world.CreateObject("loose").transform().SetParent(&leaf.transform()); }},
        {"a child destroyed",
         [&] {
             world.Destroy(left.transform().Find("extra")->object());
             world.EndFrame();
         }},
    };
    for (const Step& step : steps) {
        const std::uint64_t rootBefore = root.shapeVersion(), leftBefore = left.shapeVersion(),
                            rightBefore = right.shapeVersion();
        step.change();
        EXPECT_NE(root.shapeVersion(), rootBefore) << step.what;
        EXPECT_NE(left.shapeVersion(), leftBefore) << step.what;
        EXPECT_EQ(right.shapeVersion(), rightBefore) << step.what;
    }
}

// The world rotation and the inverse pose are kept between moves; each change here or above must let them go.
TEST(SceneTransform, KeptWorldRotationAndInverseFollowEveryMove) {
    World world;
    SceneObject& top = world.CreateObject("top");
    SceneObject& middle = world.CreateObject("middle", &top.transform());
    SceneObject& other = world.CreateObject("other");
    SceneObject& leaf = world.CreateObject("leaf", &middle.transform());
    other.transform().SetEulerAngles({0, -45, 0});
    other.transform().SetPosition({-3, 1, 2});
    leaf.transform().SetLocalPosition({1, 2, 3});
    struct Step {
        const char* what;
        std::function<void()> change;
    };
    const std::vector<Step> steps = {
        {"the top turned",
         [&] {
             top.transform().SetEulerAngles({0, 90, 0});
         }},
        {"the middle moved and turned",
         [&] {
             middle.transform().SetPositionAndRotation({4, 0, -2}, QuatFromEulerDegrees({30, 0, 0}));
         }},
        {"the top moved twice unread",
         [&] {
             top.transform().SetPosition({1, 1, 1});
             top.transform().SetLocalEulerAngles({0, 10, 20});
         }},
        {"the leaf turned",
         [&] {
             leaf.transform().SetLocalEulerAngles({0, 0, 60});
         }},
        {"the leaf moved to another parent", [&] { leaf.transform().SetParent(&other.transform(), false); }},
        {"the middle scaled",
         [&] {
             middle.transform().SetLocalScale({2, 2, 2});
         }},
        {"the leaf moved back", [&] { leaf.transform().SetParent(&middle.transform()); }},
    };
    const Vec3 point(0.5f, -1.0f, 2.0f);
    for (const Step& step : steps) {
        (void)leaf.transform().rotation();
        (void)leaf.transform().InverseTransformPoint(point);
        step.change();
        const SceneTransform& t = leaf.transform();
        const Vec3 forward = glm::normalize(Vec3(t.localToWorld()[2]));
        EXPECT_NEAR(glm::distance(t.forward(), forward), 0.0f, 1e-5f) << step.what;
        EXPECT_NEAR(glm::distance(t.InverseTransformPoint(t.TransformPoint(point)), point), 0.0f, 1e-4f) << step.what;
    }
}

// A pose built column by column must be the product of its three parts, for any order a fault could mix them in.
TEST(SceneTransform, PoseMatrixIsPositionTimesRotationTimesScale) {
    struct Pose {
        Vec3 position;
        Vec3 degrees;
        Vec3 scale;
    };
    const Pose poses[] = {
        {{0, 0, 0}, {0, 0, 0}, {1, 1, 1}},
        {{3, -2, 7}, {0, 90, 0}, {1, 1, 1}},
        {{-1, 4, 0.5f}, {30, -45, 60}, {2, 0.5f, 3}},
        {{0, 0, 0}, {0, 0, 0}, {-1, 2, 1}},
    };
    for (const Pose& p : poses) {
        const Quat r = QuatFromEulerDegrees(p.degrees);
        const glm::mat4 expected =
            glm::translate(glm::mat4(1.0f), p.position) * glm::mat4_cast(r) * glm::scale(glm::mat4(1.0f), p.scale);
        const glm::mat4 built = PoseMatrix(p.position, r, p.scale);
        for (int c = 0; c < 4; ++c)
            for (int row = 0; row < 4; ++row)
                EXPECT_FLOAT_EQ(built[c][row], expected[c][row]) << "column " << c << " row " << row;
    }
}

// A position read while the pose is out of date skips the full matrix; it must still be that matrix's translation to
// the bit, and leaving the pose out of date must not hide a later move here or above.
TEST(SceneTransform, PositionOfAMovedPoseIsItsMatrixTranslationToTheBit) {
    World world;
    SceneObject& top = world.CreateObject("top");
    SceneObject& middle = world.CreateObject("middle", &top.transform());
    SceneObject& leaf = world.CreateObject("leaf", &middle.transform());
    top.transform().SetPositionAndRotation({10.3f, -0.7f, 4.1f}, QuatFromEulerDegrees({3, 37, -11}));
    middle.transform().SetLocalScale({1.3f, 0.77f, 2.1f});
    middle.transform().SetLocalPosition({0.123f, 0.456f, -7.89f});
    const std::vector<std::function<void()>> moves = {
        [&] {
            leaf.transform().SetLocalPosition({0.31f, 1.7f, -0.013f});
        },
        [&] {
            middle.transform().SetLocalEulerAngles({-20, 71, 5});
        },
        [&] {
            top.transform().SetPosition({-3.33f, 0.01f, 99.9f});
        },
        [&] {
            leaf.transform().SetPosition({1.1f, 2.2f, 3.3f});
        },
        [&] {
            top.transform().SetLocalScale({0.9f, 1.1f, 0.3f});
        },
    };
    for (std::size_t i = 0; i < moves.size(); ++i) {
        moves[i]();
        const Vec3 before = leaf.transform().position();        // read out of date
        const Vec3 again = leaf.transform().position();         // still out of date
        const Vec3 matrix(leaf.transform().localToWorld()[3]);  // brought up to date
        for (int axis = 0; axis < 3; ++axis) {
            EXPECT_EQ(before[axis], matrix[axis]) << "move " << i << " axis " << axis;
            EXPECT_EQ(again[axis], matrix[axis]) << "move " << i << " axis " << axis;
        }
        EXPECT_EQ(leaf.transform().position(), matrix) << "move " << i << ", read up to date";
    }
    // A move of the leaf, read while out of date, then a move of the top: the read must hide neither move, though
    // the top's marking stops at the leaf that is still out of date.
    const std::uint64_t version = leaf.transform().poseVersion();
    leaf.transform().SetLocalPosition({0, 1, 0});
    (void)leaf.transform().position();
    top.transform().SetPosition({0, 0, 0});
    EXPECT_NE(leaf.transform().poseVersion(), version);
    EXPECT_NEAR(glm::distance(leaf.transform().position(), middle.transform().TransformPoint({0, 1, 0})), 0, 1e-5f);
    // A root out of date reads its own position.
    top.transform().SetPosition({4.5f, -1.25f, 7.0f});
    EXPECT_EQ(top.transform().position(), Vec3(4.5f, -1.25f, 7.0f));
}

TEST(SceneObject, EachStartsOnACacheLine) {
    // The transform's layout puts what a move touches on one line, counted from the object's start.
    World world;
    SceneObject& unit = world.CreateObject("Unit");
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(&unit) % 64, 0u);
    for (int i = 0; i < 12; ++i)
        EXPECT_EQ(reinterpret_cast<std::uintptr_t>(&world.CreateObject("Piece", &unit.transform())) % 64, 0u) << i;
}

#if !defined(__SANITIZE_ADDRESS__)  // there behaviours come from the sanitizer's heap, so that it sees them
// Two kinds near the top of the pooled sizes, where no behaviour of the game lies, so that their pools start empty
// even when every test runs in one process.
class PoolTestSmallPart final : public Behaviour {
    [[maybe_unused]] std::uint64_t payload_[101]{};
};
class PoolTestLargePart final : public Behaviour {
    [[maybe_unused]] std::uint64_t payload_[114]{};
};
static_assert(sizeof(PoolTestLargePart) <= 1024, "behaviours past 1 KiB come from the general heap");

TEST(Behaviour, OneKindLiesSideBySideInTheOrderMadeAndAGoneOnesSlotIsTakenAgain) {
    auto madeInTurns = [] {
        auto world = std::make_unique<World>();
        std::vector<std::uintptr_t> small, large;
        std::vector<std::string> between;  // what a loader makes between a model's parts
        for (int i = 0; i < 64; ++i) {
            SceneObject& part = world->CreateObject("Part " + std::to_string(i));
            small.push_back(reinterpret_cast<std::uintptr_t>(&part.AddBehaviour<PoolTestSmallPart>()));
            between.emplace_back(200, 'x');
            large.push_back(reinterpret_cast<std::uintptr_t>(&part.AddBehaviour<PoolTestLargePart>()));
        }
        return std::pair{small, large};
    };
    const auto [small, large] = madeInTurns();
    auto lines = [](std::size_t bytes) { return (bytes + 63) / 64 * 64; };
    for (const auto& [made, slot] :
         {std::pair{small, lines(sizeof(PoolTestSmallPart))}, std::pair{large, lines(sizeof(PoolTestLargePart))}}) {
        SCOPED_TRACE(slot);
        for (std::size_t i = 0; i < made.size(); ++i) {
            EXPECT_EQ(made[i] % 64, 0u) << i;
            if (i > 0) {
                EXPECT_EQ(made[i], made[i - 1] + slot) << i;
            }
        }
    }
    // The world went with every part on it: each kind's slots went back to that kind's pool, and the same run of
    // parts takes the same slots again.
    const auto [smallAgain, largeAgain] = madeInTurns();
    EXPECT_EQ(smallAgain, small);
    EXPECT_EQ(largeAgain, large);
}
#endif

TEST(SceneTransform, TheListenerHearsTurnsAndScalesUntilTakenAway) {
    struct Counter final : LocalTurnOrScaleListener {
        int heard = 0;
        void LocalTurnOrScaleChanged() override { ++heard; }
    } counter;
    World world;
    SceneTransform& t = world.CreateObject("Panel").transform();
    t.SetTurnOrScaleListener(&counter);
    t.SetLocalPosition({1, 0, 0});  // a move alone is not a turn
    t.SetLocalRotation(QuatFromEulerDegrees({0, 30, 0}));
    t.SetLocalScale(Vec3(2.0f));
    t.SetPositionAndRotation({0, 1, 0}, QuatFromEulerDegrees({0, 60, 0}));
    EXPECT_EQ(counter.heard, 3);
    t.SetTurnOrScaleListener(nullptr);
    t.SetLocalRotation(QuatFromEulerDegrees({0, 90, 0}));
    t.SetLocalScale(Vec3(3.0f));
    EXPECT_EQ(counter.heard, 3);
    EXPECT_EQ(t.turnOrScaleListener(), nullptr);
}

/*
 * Instantiates JSON templates and checks the live objects: where references lead, what a nested
 * instance adds, where copies are placed and what a failure leaves behind. Tests write files under
 * templates/ and ask the loader for them by bare name. Reference strings take three forms: a path
 * of child names from the template's root, "." for that root, and "#" with an id. The last test
 * needs no files and measures objects built in code.
 */
#include <gtest/gtest.h>

#include "engine/scene/bounds_source.h"
#include "scene_test_support.h"

using namespace scene_test;

namespace {

// A guard with a head, whose behaviours point at each other and at parts of the same template.
constexpr const char* kGuard = R"({
  "name": "Guard", "position": [1, 0, 2],
  "behaviours": [ { "type": "Linker", "id": "brain", "target": "Body/Head", "anchor": "Body",
                    "partner": "#eyes", "others": [".", "#body"] } ],
  "children": [
    { "name": "Body", "id": "body", "children": [
        { "name": "Head", "behaviours": [ { "type": "Linker", "id": "eyes", "target": ".", "partner": "#brain" } ] }
    ] }
  ]
})";

}  // namespace

TEST_F(SceneData, InstantiatedTemplatePointsAtItsOwnCopy) {
    Write("templates/guard.json", kGuard);
    SceneObject& a = loader().Instantiate("guard");
    // Two copies put the same names and ids into one world twice, so a lookup beyond a copy's own
    // tree could hand the second one parts of the first.
    SceneObject& b = loader().Instantiate("guard");

    for (SceneObject* copy : {&a, &b}) {
        SCOPED_TRACE(copy == &a ? "first copy" : "second copy");
        auto* brain = copy->GetBehaviour<Linker>();
        SceneObject* body = FindChildByName(*copy, "Body");
        SceneObject* head = FindDescendantByName(*copy, "Head");
        ASSERT_TRUE(brain && body && head);
        auto* eyes = head->GetBehaviour<Linker>();
        EXPECT_EQ(brain->target.get(), head);
        EXPECT_EQ(brain->anchor.get(), &body->transform());
        EXPECT_EQ(brain->partner.get(), eyes);
        EXPECT_EQ(eyes->partner.get(), brain);
        EXPECT_EQ(eyes->target.get(), copy) << "paths start at the template's root, wherever the field is";
        ASSERT_EQ(brain->others.size(), 2u);
        EXPECT_EQ(brain->others[0].get(), copy);
        EXPECT_EQ(brain->others[1].get(), body);
        EXPECT_TRUE(brain->refsSetAtAwake) << "references are set before anything wakes";
        EXPECT_TRUE(brain->awake());
    }
    EXPECT_NE(a.id(), b.id());
    EXPECT_NEAR(a.transform().position().z, 2, 1e-5);
}

TEST_F(SceneData, NestedTemplatesAreNamedNotCopied) {
    Write("templates/guard.json", kGuard);
    // Left is reached by the name the instance gives it, not by "Guard", and "#right" is the id of
    // the behaviour the instance adds, not of one in guard.json.
    Write("templates/camp.json", R"({
      "name": "Camp",
      "behaviours": [ { "type": "Linker", "target": "Left/Body/Head", "partner": "#right" } ],
      "children": [
        { "template": "guard", "name": "Left", "position": [-3, 0, 0] },
        { "template": "guard", "name": "Right", "active": false, "position": [3, 0, 0],
          "behaviours": [ { "type": "Linker", "id": "right" } ],
          "children": [ { "name": "Flag" } ] }
      ]
    })");
    SceneObject& camp = loader().Instantiate("camp");
    SceneObject* left = FindChildByName(camp, "Left");
    SceneObject* right = FindChildByName(camp, "Right");
    ASSERT_TRUE(left && right);
    auto* campLinker = camp.GetBehaviour<Linker>();
    EXPECT_EQ(campLinker->target.get(), FindDescendantByName(*left, "Head"));
    std::vector<Linker*> onRight;
    right->GetBehaviours(onRight);
    ASSERT_EQ(onRight.size(), 2u) << "the copy's own behaviour, then the one the instance adds";
    EXPECT_EQ(campLinker->partner.get(), onRight[1]);
    EXPECT_EQ(onRight[0]->target.get(), FindDescendantByName(*right, "Head")) << "inner references stay inside";
    EXPECT_FALSE(right->activeSelf());
    EXPECT_FALSE(onRight[0]->awake());
    EXPECT_NE(FindChildByName(*right, "Flag"), nullptr);
    // The instance's position replaces the template's [1, 0, 2]; a sum would give x = 4.
    EXPECT_NEAR(right->transform().position().x, 3, 1e-5);

    Write("templates/loop_a.json", R"({ "children": [ { "template": "loop_b" } ] })");
    Write("templates/loop_b.json", R"({ "children": [ { "template": "loop_a" } ] })");
    // Caught by hand rather than with EXPECT_THROW because the text matters: the error has to
    // spell out the whole chain up to the repeated name.
    try {
        loader().Instantiate("loop_a");
        FAIL() << "a template that contains itself must not load";
    } catch (const LoadError& e) {
        EXPECT_NE(e.expected().find("loop_a > loop_b > loop_a"), std::string::npos) << e.what();
    }
}

TEST_F(SceneData, InstantiateAtAPoseOrBelowAParent) {
    Write("templates/guard.json", kGuard);
    SceneObject& holder = world.CreateObject("holder");
    holder.transform().SetPosition({10, 0, 0});
    SceneObject& below = loader().Instantiate(resources().Template("guard"), &holder.transform());
    EXPECT_EQ(below.parentObject(), &holder);
    EXPECT_NEAR(below.transform().position().x, 11, 1e-5) << "the template's pose is local to the parent";
    // Here the pose is in world space although a parent is given: x comes out as 0, not the
    // holder's 10.
    SceneObject& placed =
        loader().Instantiate(resources().Template("guard"), Vec3(0, 0, 7), Quat(1, 0, 0, 0), &holder.transform());
    EXPECT_NEAR(placed.transform().position().z, 7, 1e-5);
    EXPECT_NEAR(placed.transform().position().x, 0, 1e-5);
    EXPECT_EQ(&resources().Template("guard"), &resources().Template("guard")) << "read once";

    // The copy holds two Linkers; the owner's name shows that the root's is returned, not the one
    // on Head.
    Linker& brain = loader().InstantiateAs<Linker>(resources().Template("guard"), Vec3(0), Quat(1, 0, 0, 0));
    EXPECT_EQ(brain.object().name(), "Guard");
    int before = world.objectCount();
    EXPECT_THROW(loader().InstantiateAs<scene_test::Unit>(resources().Template("guard"), Vec3(0), Quat(1, 0, 0, 0)),
                 LoadError);
    // Destroying is deferred to the end of the frame, so the rejected copy may still be counted
    // until this call.
    world.EndFrame();
    EXPECT_EQ(world.objectCount(), before) << "a copy without the wanted behaviour is taken back";
}

TEST_F(SceneData, FailedInstantiateLeavesNothingAwake) {
    // The root's Tracer is valid and comes before the child whose path leads nowhere, so an empty
    // journal shows that nothing wakes until the whole tree has its references.
    Write("templates/broken.json", R"({
      "behaviours": [ { "type": "Tracer", "tag": "root" } ],
      "children": [ { "behaviours": [ { "type": "Linker", "target": "Nowhere" } ] } ]
    })");
    EXPECT_THROW(loader().Instantiate("broken"), LoadError);
    EXPECT_TRUE(journal.empty());
    Frame();
    EXPECT_EQ(world.objectCount(), 0);
    EXPECT_EQ(world.behaviourCount(), 0);
}

namespace {
class Box final : public Behaviour, public BoundsSource {
public:
    Vec3 size{1};
    // Built from a centre and half the size: size 2 at x = 4 gives 3 to 5. Rotation and scale play
    // no part.
    std::optional<Bounds> worldBounds() const override { return Bounds{transform().position(), size * 0.5f}; }
};
}  // namespace

TEST_F(SceneData, TreeBoundsAreReadWhileInactive) {
    SceneObject& root = world.CreateObject("root");
    root.SetActive(false);
    SceneObject& a = world.CreateObject("a", &root.transform());
    a.AddBehaviour<Box>();
    SceneObject& b = world.CreateObject("b", &a.transform());
    b.transform().SetPosition({4, 0, 0});
    b.AddBehaviour<Box>().size = Vec3(2);
    b.SetActive(false);
    std::optional<Bounds> box = TreeBounds(root);
    ASSERT_TRUE(box);
    // The first box spans -0.5 to 0.5 around the origin; the second spans 3 to 5 in x and -1 to 1
    // in y, and counts although it is switched off itself.
    EXPECT_NEAR(box->min().x, -0.5, 1e-5);
    EXPECT_NEAR(box->max().x, 5, 1e-5);
    EXPECT_NEAR(box->max().y, 1, 1e-5);
    // A tree without a BoundsSource gives an empty optional, not a box of zero size.
    EXPECT_FALSE(TreeBounds(world.CreateObject("empty")));
}

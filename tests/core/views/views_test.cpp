// View bases: the two-way binding with entities, pooled views, screens, the instance heap and a second boot.
#include "core/common/core_test_support.h"
#include "core/views/instance_heap.h"
#include "core/views/mono_beh_adv.h"
#include "core/views/particle_system_callback_holder.h"
#include "core/views/ui_element.h"
#include "core/views/ui_screen.h"
#include "engine/tween/transform_tweens.h"

namespace core_test {
namespace {

// These classes add nothing of their own; they give each view base a concrete type that can be put
// on an object, so whatever the tests see comes from the bases.
class GameView final : public MonoBehAdvGame {};
class CleanupView final : public MonoBehAdvGameLevelCleanup {};
class PoolView final : public MonoBehAdvGameLevelPoolObject {};
class MetaView final : public MonoBehAdvMeta {};
class Widget final : public UIElement {};
class Screen final : public UIScreen {};

class ViewsTest : public CoreTest {
protected:
    // The rect is added before the view, so it is already there when Init looks for one to hand to
    // the entity or to reset.
    template <class V>
    V& MakeView(const char* name) {
        engine::SceneObject& object = world.CreateObject(name);
        object.AddBehaviour<engine::UiRect>();
        return object.AddBehaviour<V>();
    }
    // Destroyed objects stay in memory until this call, so tests check the mark before it and the
    // empty reference after it.
    void EndFrame() { world.EndFrame(); }
};

TEST_F(ViewsTest, GameViewGivesItsEntityTransformAndObjectIdentity) {
    auto& view = MakeView<GameView>("unit");
    GameEntity e = contexts.game.CreateEntity();
    view.Init(e);
    EXPECT_TRUE(view.linked());
    EXPECT_EQ(view.gameEntity(), e);
    EXPECT_EQ(e.transform().value.get(), &view.transform());
    EXPECT_EQ(e.hashCode().value, view.object().id());
    EXPECT_NE(e.hashCode().value, 0);
    EXPECT_NE(e.hashCode().value, -1);
    // The hash code is the object's id, so an entity can be found from an object; the next check
    // goes from the entity back to its view.
    EXPECT_EQ(GetEntityWithHashCode(contexts.game, view.object().id()), e);
    EXPECT_EQ(views.LinkedView(ViewContext::Game, e.id()), &view);
}

TEST_F(ViewsTest, DestroyingAGameEntityDestroysItsObjectOnce) {
    auto& view = MakeView<GameView>("unit");
    // The view dies with its object, so this reference is what the test may still ask after the
    // frame ends.
    engine::Ref<engine::SceneObject> object(&view.object());
    GameEntity e = contexts.game.CreateEntity();
    view.Init(e);
    // The entity goes at once and unlinks its view, while the object is only marked. When the
    // object follows at the end of the frame, it must not try to destroy the entity again.
    e.Destroy();
    EXPECT_FALSE(view.linked());
    EXPECT_TRUE(object->destroyed());
    EndFrame();
    EXPECT_FALSE(object);
    EXPECT_EQ(contexts.game.entityCount(), 0u);
}

TEST_F(ViewsTest, DestroyingAGameObjectDestroysItsEntity) {
    auto& view = MakeView<GameView>("unit");
    engine::Ref<engine::SceneObject> object(&view.object());
    GameEntity e = contexts.game.CreateEntity();
    view.Init(e);
    world.Destroy(view.object());
    EXPECT_TRUE(e.alive());  // objects go at the end of the frame
    EndFrame();
    EXPECT_FALSE(e.alive());
    EXPECT_FALSE(object);
}

TEST_F(ViewsTest, UiAndMetaObjectsLeaveTheirEntitiesButDieWithThem) {
    auto& widget = MakeView<Widget>("hud");
    auto& meta = MakeView<MetaView>("house");
    UiEntity hud = contexts.ui.CreateEntity();
    MetaEntity village = contexts.meta.CreateEntity();
    widget.Init(hud);
    meta.Init(village);
    EXPECT_EQ(hud.rectTransform().value.get(), widget.object().GetBehaviour<engine::UiRect>());
    EXPECT_EQ(village.hashCode().value, meta.object().id());
    // For these two bases the link works one way: losing the object leaves the entity alive, but
    // destroying the entity, as with the village below, takes the object along.
    world.Destroy(widget.object());
    EndFrame();
    EXPECT_TRUE(hud.alive());
    engine::Ref<engine::SceneObject> house(&meta.object());
    village.Destroy();
    EndFrame();
    EXPECT_FALSE(house);
}

TEST_F(ViewsTest, PooledViewSurvivesItsEntityWithTweensKilledAndBindsAgain) {
    auto& view = MakeView<PoolView>("coin");
    GameEntity first = contexts.game.CreateEntity();
    view.Init(first);
    EXPECT_TRUE(view.isPoolObject);
    EXPECT_TRUE(first.isGameLevelCleanup());
    EXPECT_TRUE(first.isPoolObject());
    bool completed = false;
    engine::Tween move = engine::tweens::Move(tweens, view.transform(), {5, 0, 0}, 1.0f, engine::Ease::OutQuad);
    // A killed tween must not count as finished, so this callback has to stay silent.
    move.OnComplete([&] { completed = true; });
    first.Destroy();
    EXPECT_FALSE(view.linked());
    EXPECT_FALSE(move.IsActive());
    EXPECT_FALSE(completed);
    // Had the entity's end marked the object for destruction, it would be gone after this call.
    EndFrame();
    ASSERT_TRUE(view.object().activeSelf());
    // Binding again works only because the first entity's end released the view.
    GameEntity second = contexts.game.CreateEntity();
    view.Init(second);
    EXPECT_EQ(view.entity(), second);
    EXPECT_EQ(second.hashCode().value, view.object().id());
}

TEST_F(ViewsTest, LevelCleanupFlagFollowsThePoolSetting) {
    auto& plain = MakeView<CleanupView>("crate");
    auto& pooled = MakeView<CleanupView>("pooled crate");
    // Set before Init, which reads it to decide on the cleanup flag.
    pooled.isPoolObject = true;
    GameEntity a = contexts.game.CreateEntity(), b = contexts.game.CreateEntity();
    plain.Init(a);
    pooled.Init(b);
    EXPECT_TRUE(a.isGameLevelCleanup());
    EXPECT_FALSE(b.isGameLevelCleanup());
    // The setting only holds back the cleanup flag here; marking the entity as pooled is left to
    // the pool base, as the test above shows.
    EXPECT_FALSE(b.isPoolObject());
}

TEST_F(ViewsTest, AViewOrAnEntityIsLinkedOnceAtATime) {
    auto& view = MakeView<GameView>("unit");
    auto& other = MakeView<GameView>("other");
    GameEntity e = contexts.game.CreateEntity();
    view.Init(e);
    // The entity is new, but the view is taken; in the next check the view is free, but the entity
    // is taken.
    EXPECT_THROW(view.Init(contexts.game.CreateEntity()), ViewLinkError);
    EXPECT_THROW(other.Init(e), ViewLinkError);
}

TEST_F(ViewsTest, OneScreenIsShownAtATime) {
    auto& a = MakeView<Screen>("A");
    auto& b = MakeView<Screen>("B");
    // An offset is set first so that the reset by Init can be seen.
    a.object().GetBehaviour<engine::UiRect>()->SetAnchoredPosition({30, 40});
    a.Init(contexts.ui.CreateEntity());
    b.Init(contexts.ui.CreateEntity());
    EXPECT_FALSE(a.object().activeSelf());
    EXPECT_EQ(a.object().GetBehaviour<engine::UiRect>()->anchoredPosition(), engine::Vec2(0, 0));
    EXPECT_EQ(a.transform().localPosition(), engine::Vec3(0));
    EXPECT_EQ(UIScreen::currentOpenScreen(world), nullptr);
    // Opening a screen closes the one shown before, so after A, B, A only A is active.
    a.Open();
    b.Open();
    a.Open();
    EXPECT_TRUE(a.object().activeSelf());
    EXPECT_FALSE(b.object().activeSelf());
    // Opening the screen that is already open must not make it close itself.
    a.Open();
    EXPECT_TRUE(a.object().activeSelf());
    EXPECT_EQ(UIScreen::currentOpenScreen(world), &a);
    // The world must not go on reporting a screen whose object is gone.
    world.Destroy(a.object());
    EndFrame();
    EXPECT_EQ(UIScreen::currentOpenScreen(world), nullptr);
}

TEST_F(ViewsTest, HeapContainersAreMadeOnceUnderTheHeap) {
    // Without a heap object in the world there is nothing to hang containers under, and the call
    // throws instead of making one.
    EXPECT_THROW(InstanceHeap::Parent(world), std::runtime_error);
    auto& heap = world.CreateObject("[Heap]").AddBehaviour<InstanceHeap>();
    // The heap is moved so that the container's world position tells something: it must sit at the
    // world origin, not at the heap's (3, 0, 0).
    heap.transform().SetPosition({3, 0, 0});
    engine::SceneTransform& money = InstanceHeap::ParentInside(world, "-money");
    EXPECT_EQ(&InstanceHeap::ParentInside(world, "-money"), &money);
    EXPECT_EQ(money.parent(), &heap.transform());
    EXPECT_EQ(money.position(), engine::Vec3(0));
    EXPECT_EQ(money.object().name(), "-money");
    EXPECT_EQ(&InstanceHeap::Parent(world), &heap.transform());
}

TEST_F(ViewsTest, ParticleCallbacksRunInOrderUntilRemoved) {
    auto& holder = world.CreateObject("sparks").AddBehaviour<ParticleSystemCallbackHolder>();
    std::vector<int> heard;
    holder.AddCallback([&] { heard.push_back(1); });
    const int second = holder.AddCallback([&] { heard.push_back(2); });
    // There is no particle effect on this object; the stop is reported by hand. The first report
    // reaches both callbacks, the second only the one left.
    holder.OnParticleSystemStopped();
    holder.RemoveCallback(second);
    holder.OnParticleSystemStopped();
    EXPECT_EQ(heard, (std::vector<int>{1, 2, 1}));
}

// Everything a run keeps lives in objects it owns: a second boot starts clean.
TEST(ViewsBootTest, ASecondBootStartsWithNothingOfTheFirst) {
    // The second pass is the real check: the first leaves an open screen and a filled container
    // list behind, and its locals are destroyed before the next pass builds new ones.
    for (int boot = 0; boot < 2; ++boot) {
        Contexts contexts;
        engine::World world;
        world.CreateScene("Main");
        // Declared after the contexts and the world it is built from, so it is destroyed before
        // them.
        ViewRegistry views(contexts, world);
        EXPECT_EQ(UIScreen::currentOpenScreen(world), nullptr);
        EXPECT_TRUE(views.heapContainers.empty());
        engine::SceneObject& object = world.CreateObject("screen");
        // This object has no UiRect, and Init and Open have to work without it.
        auto& screen = object.AddBehaviour<Screen>();
        screen.Init(contexts.ui.CreateEntity());
        screen.Open();
        // The heap has to exist before a container is asked for.
        world.CreateObject("heap").AddBehaviour<InstanceHeap>();
        InstanceHeap::ParentInside(world, "-bots");
        EXPECT_EQ(UIScreen::currentOpenScreen(world), &screen);
    }
}

}  // namespace
}  // namespace core_test

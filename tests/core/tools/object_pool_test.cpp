/*
 * Checks a pool that hands out scene objects and takes them back. A factory makes the copies, a
 * storage object in the world holds the free ones, and the fixture's counter shows whether a take
 * reused an object or made a new one. The tests follow an object from pre-fill through Take and
 * Return, and cover missing parents, growth past the capacity and the order of the hooks.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "core/tools/object_pool.h"
#include "engine/scene/world.h"

using namespace engine;

// Named namespaces, since the storage object's name shows them.
namespace pool_test {
class Warrior final : public Behaviour {};
namespace squad {
class Archer final : public Behaviour {};
}  // namespace squad
}  // namespace pool_test

using pool_test::Warrior;

namespace {

// A world and a template that counts the copies made from it.
struct PoolFixture : ::testing::Test {
    World world;
    int made = 0;

    // The factory captures the fixture, so a pool must not outlive it. Names are numbered from 1
    // in the order of creation, which lets the journal test tell the copies apart.
    GameLogic::ObjectPool<Warrior>::Factory Template() {
        return [this]() -> Warrior& {
            SceneObject& copy = world.CreateObject("Warrior " + std::to_string(++made));
            // A scale other than one makes a lost or reset scale show up after a return.
            copy.transform().SetLocalScale(Vec3(2.0f));
            return copy.AddBehaviour<Warrior>();
        };
    }

    // What a free object looks like: inactive, a child of the storage and at its local origin.
    // Rotation and scale are left out, since a return keeps them.
    static void ExpectFree(GameLogic::ObjectPool<Warrior>& pool, Warrior& warrior) {
        EXPECT_FALSE(warrior.object().activeSelf());
        EXPECT_EQ(warrior.transform().parent(), &pool.storage());
        EXPECT_EQ(warrior.transform().localPosition(), Vec3(0.0f));
    }
};

// Records the order of the pool's hooks. It pre-fills itself, so that its own hook sees the pre-filled objects.
class JournalPool final : public GameLogic::ObjectPool<Warrior> {
public:
    // The base is told not to pre-fill, because a virtual call from its constructor would not
    // reach the overrides below. By the time this body runs the journal is constructed too, so
    // FillPool can write to it.
    JournalPool(World& world, Factory prefab, int capacity) : ObjectPool(world, std::move(prefab), capacity, false) {
        FillPool();
    }
    std::vector<std::string> journal;

protected:
    // Each override writes its entry before calling the base, so an entry shows the state on entry
    // to the hook.
    void OnCreateObject(Warrior& obj) override {
        journal.push_back("create " + obj.object().name());
        ObjectPool::OnCreateObject(obj);
    }
    void OnTake(Warrior& obj, const Ref<SceneTransform>& parent, Vec3 position, Quat rotation) override {
        journal.push_back("take " + obj.object().name());
        ObjectPool::OnTake(obj, parent, position, rotation);
    }
    void OnReturn(Warrior& obj) override {
        // The free count is recorded to show that the object is already back in the list when this
        // hook runs.
        journal.push_back("return " + obj.object().name() + " free " + std::to_string(freeCount()));
        ObjectPool::OnReturn(obj);
    }
};

}  // namespace

TEST_F(PoolFixture, PreFillParksInactiveObjectsUnderANamedStorage) {
    GameLogic::ObjectPool<Warrior> pool(world, Template(), 20, true);
    EXPECT_EQ(made, 20);
    EXPECT_EQ(pool.freeCount(), 20);
    EXPECT_EQ(pool.storage().object().name(), "pool_test::WarriorPool");
    EXPECT_EQ(pool.storage().parent(), nullptr);
    ASSERT_EQ(pool.storage().childCount(), 20);
    for (int i = 0; i < 20; ++i)
        EXPECT_FALSE(pool.storage().child(i).object().activeSelf());

    // These takes are never returned, so they drain the pool and the next one has to call the
    // factory.
    for (int i = 0; i < 20; ++i)
        pool.Take(nullptr, Vec3(0.0f), Quat(1, 0, 0, 0));
    EXPECT_EQ(made, 20) << "twenty takes reuse the pre-filled objects";
    pool.Take(nullptr, Vec3(0.0f), Quat(1, 0, 0, 0));
    EXPECT_EQ(made, 21);
    EXPECT_EQ(pool.freeCount(), 0);
}

TEST_F(PoolFixture, StorageIsNamedWithTheFullTypeName) {
    using pool_test::squad::Archer;
    // With capacity 0 the factory is not needed; only the storage and its name matter here.
    GameLogic::ObjectPool<Archer> pool(
        world, [this]() -> Archer& { return world.CreateObject("archer").AddBehaviour<Archer>(); }, 0, true);
    EXPECT_EQ(pool.storage().object().name(), "pool_test::squad::ArcherPool");
}

TEST_F(PoolFixture, WithoutPreFillEveryTakeMakesANewObjectUntilSomeAreReturned) {
    GameLogic::ObjectPool<Warrior> pool(world, Template(), 5, false);
    EXPECT_EQ(made, 0);
    EXPECT_EQ(pool.freeCount(), 0);
    Warrior& first = pool.Take(nullptr, Vec3(0.0f), Quat(1, 0, 0, 0));
    Warrior& second = pool.Take(nullptr, Vec3(0.0f), Quat(1, 0, 0, 0));
    EXPECT_EQ(made, 2);

    // The last returned comes back first.
    pool.Return(first);
    pool.Return(second);
    EXPECT_EQ(&pool.Take(nullptr, Vec3(0.0f), Quat(1, 0, 0, 0)), &second);
    EXPECT_EQ(&pool.Take(nullptr, Vec3(0.0f), Quat(1, 0, 0, 0)), &first);
    EXPECT_EQ(made, 2);
}

TEST_F(PoolFixture, ZeroCapacityMakesNothingAndNegativeIsRefused) {
    GameLogic::ObjectPool<Warrior> pool(world, Template(), 0, true);
    EXPECT_EQ(made, 0);
    EXPECT_EQ(pool.freeCount(), 0);
    // The bad capacity is refused by the constructor itself, so no pool comes into being.
    EXPECT_THROW(GameLogic::ObjectPool<Warrior>(world, Template(), -1, true), std::invalid_argument);
}

TEST_F(PoolFixture, ThePoolGrowsPastItsCapacityAndKeepsWhatIsReturned) {
    GameLogic::ObjectPool<Warrior> pool(world, Template(), 2, true);
    std::vector<Warrior*> taken;
    // Two of the five come from the pre-fill and three are made on demand.
    for (int i = 0; i < 5; ++i)
        taken.push_back(&pool.Take(nullptr, Vec3(0.0f), Quat(1, 0, 0, 0)));
    for (Warrior* warrior : taken)
        pool.Return(*warrior);
    EXPECT_EQ(pool.freeCount(), 5);
    // The pre-fill had already made its two, so a second call adds nothing, although the pool now
    // holds five.
    pool.FillPool();
    EXPECT_EQ(made, 5) << "the pre-fill counts only what it made itself";
}

TEST_F(PoolFixture, TakenObjectsArePlacedUnderTheirParentAndActive) {
    GameLogic::ObjectPool<Warrior> pool(world, Template(), 1, true);
    SceneObject& squad = world.CreateObject("squad");
    // The parent stands away from the origin to tell world from local placement: a position taken
    // as local would put the warrior at (103, 0, 4).
    squad.transform().SetPosition(Vec3(100, 0, 0));
    const Quat turned = glm::angleAxis(glm::radians(90.0f), Vec3(0, 1, 0));

    Warrior& warrior = pool.Take(&squad.transform(), Vec3(3, 0, 4), turned);
    EXPECT_TRUE(warrior.object().activeInHierarchy());
    EXPECT_EQ(warrior.transform().parent(), &squad.transform());
    EXPECT_NEAR(glm::distance(warrior.transform().position(), Vec3(3, 0, 4)), 0.0f, 1e-4f);
    // A dot product of 1 means the same rotation; near zero it would be a half turn off.
    EXPECT_NEAR(glm::dot(warrior.transform().rotation(), turned), 1.0f, 1e-5f);
}

TEST_F(PoolFixture, AMissingOrDestroyedParentParksTheTakenObjectUnderTheStorage) {
    GameLogic::ObjectPool<Warrior> pool(world, Template(), 2, true);
    // A null parent is allowed: the object stays under the storage, but active and at the world
    // position asked for.
    Warrior& orphan = pool.Take(nullptr, Vec3(1, 2, 3), Quat(1, 0, 0, 0));
    EXPECT_EQ(orphan.transform().parent(), &pool.storage());
    EXPECT_TRUE(orphan.object().activeInHierarchy());
    EXPECT_NEAR(glm::distance(orphan.transform().position(), Vec3(1, 2, 3)), 0.0f, 1e-5f);

    SceneObject& doomed = world.CreateObject("doomed");
    Ref<SceneTransform> gone(&doomed.transform());
    // Destroy only marks the object, so the reference still points to it during the next take. The
    // pool therefore has to look at the mark, not just at whether the reference is empty.
    world.Destroy(doomed);
    Warrior& second = pool.Take(gone, Vec3(5, 0, 0), Quat(1, 0, 0, 0));
    EXPECT_EQ(second.transform().parent(), &pool.storage()) << "a parent on its way out is as good as gone";

    // Now the object is really gone and the reference has emptied itself, which is the second way
    // a parent can be missing.
    world.EndFrame();
    ASSERT_FALSE(gone);
    pool.Return(second);
    EXPECT_EQ(&pool.Take(gone, Vec3(6, 0, 0), Quat(1, 0, 0, 0)), &second);
    EXPECT_EQ(second.transform().parent(), &pool.storage());
    EXPECT_TRUE(second.object().activeInHierarchy());
}

TEST_F(PoolFixture, ReturnHidesAndParksButKeepsWorldRotationAndScale) {
    GameLogic::ObjectPool<Warrior> pool(world, Template(), 1, true);
    SceneObject& squad = world.CreateObject("squad");
    squad.transform().SetPosition(Vec3(10, 0, 10));
    squad.transform().SetLocalScale(Vec3(3.0f));
    const Quat turned = glm::angleAxis(glm::radians(45.0f), Vec3(0, 1, 0));

    Warrior& warrior = pool.Take(&squad.transform(), Vec3(12, 0, 10), turned);
    // Measured while the warrior is still under the scaled squad. Leaving that parent must not
    // change the world scale, so the local scale has to make up for it.
    const Vec3 worldScale = warrior.transform().lossyScale();
    pool.Return(warrior);

    ExpectFree(pool, warrior);
    EXPECT_EQ(pool.freeCount(), 1);
    EXPECT_NEAR(glm::dot(warrior.transform().rotation(), turned), 1.0f, 1e-5f);
    EXPECT_NEAR(glm::distance(warrior.transform().lossyScale(), worldScale), 0.0f, 1e-4f);
}

TEST_F(PoolFixture, HooksRunInTheirOrder) {
    // Capacity 1 makes the first take reuse "Warrior 1" and the second one create "Warrior 2", so
    // both paths appear in the journal.
    JournalPool pool(world, Template(), 1);
    Warrior& first = pool.Take(nullptr, Vec3(0.0f), Quat(1, 0, 0, 0));
    Warrior& second = pool.Take(nullptr, Vec3(0.0f), Quat(1, 0, 0, 0));
    pool.Return(first);
    (void)second;
    // A new object is seen once on creation before it is handed out; Return pushes before it hides.
    EXPECT_EQ(pool.journal, (std::vector<std::string>{"create Warrior 1", "take Warrior 1", "create Warrior 2",
                                                      "take Warrior 2", "return Warrior 1 free 1"}));
}

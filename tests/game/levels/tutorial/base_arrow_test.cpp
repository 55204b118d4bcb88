// The base's guidance arrow: the choice of the next purchase and where the arrow points, or why it hides.
#include "game/levels/tutorial/arrow_pointer_views.h"
#include "game/levels/tutorial/base_arrow_systems.h"
#include "tutorial_test_support.h"

namespace tutorial_test {
namespace {

// Runs the base's arrow systems on a hand-built profile, hero and set of buildings. A test starts
// the game, puts buildings up for sale and writes the silver; a frame then marks the next
// purchase, and the arrow view is shown, placed and turned to match. The combat test gives the
// arrow winner flags to point at instead of a purchase. Hero, view and systems are shared fixture
// state, so the order of writes and frames within a test matters.
class BaseArrowTest : public TutorialTest {
protected:
    BaseArrowTest() {
        profile.AddUserDataGold(0);
        profile.AddUserDataPlayerLevel(1);
        profile.AddUserDataMaxPlayerLevelOnGameLevel(2);
        profile.AddUserDataLastStageOfLevel(false);
        engine::SceneObject& object = world.CreateObject("base arrow");
        view = &object.AddBehaviour<ArrowPointerForBaseView>();
        view->ArrowType = ArrowType::Base;
        view->Distance = 9;
        arrows = std::make_unique<BaseGuidanceArrowSystems>(contexts, world);
        hero = Placed("hero", {0, 0, -10});
        hero.isPlayer(true);
    }
    // Hides the fixture's own Frame, so the tests step just these systems; the qualified call is
    // needed to reach the inherited overload that takes a list.
    void Frame() { core_test::CoreTest::Frame(*arrows); }
    void Frames(int n) {
        for (int i = 0; i < n; ++i)
            Frame();
    }
    // The building is visible and unpurchased; a paid amount above zero makes it a partly paid
    // one.
    GameEntity ForSale(const char* name, int price, int paid = 0) {
        GameEntity b = Building(name, false);
        b.AddActive(true);
        b.AddBuildPriority(0);
        b.AddSetActive(true);
        b.AddBuildPurchased(false);
        b.AddBuildPrice(price);
        b.AddCurrentCurrency(paid);
        return b;
    }
    GameEntity Enemy() {
        GameEntity enemy = contexts.game.CreateEntity();
        enemy.isEnemy(true);
        enemy.isAlive(true);
        return enemy;
    }
    GameEntity Arrow() const { return view->gameEntity(); }
    // Reads the entity linked to the view, so the tests run two frames before they first ask.
    bool Shown() const { return Arrow().arrowPointerEnabled().value; }

    ArrowPointerForBaseView* view = nullptr;
    GameEntity hero;
    std::unique_ptr<BaseGuidanceArrowSystems> arrows;
};

TEST_F(BaseArrowTest, TheNextPurchaseIsWhatIsPaidInPartThenWhatTheSilverPaysThenTheCheapest) {
    current.isGameStarted(true);
    struct Case {
        const char* what;
        int silver;
        const char* expected;
    };
    // With 3 silver the partly paid building wins although 8 of its 9 are still owed. With 7 the
    // price of 7 beats the twins at 2. With 4 no price matches exactly, so the cheapest price of 2
    // wins, and of the twins the one created first.
    for (const Case& c : {Case{"partly paid first", 3, "partly paid"}, Case{"exact price over cheaper", 7, "exact"},
                          Case{"cheapest, first listed on a tie", 4, "cheap"}}) {
        SCOPED_TRACE(c.what);
        std::map<std::string, GameEntity> buildings;
        buildings["expensive"] = ForSale("expensive", 9);
        buildings["cheap"] = ForSale("cheap", 2);
        buildings["cheap twin"] = ForSale("cheap twin", 2);
        buildings["exact"] = ForSale("exact", 7);
        // Only the first case gets this building, as it would win the other cases too.
        if (std::string(c.expected) == "partly paid")
            buildings["partly paid"] = ForSale("partly paid", 9, 1);
        // Written after the buildings stand, so the choice made in the next frame has the full
        // list before it.
        profile.ReplaceUserDataSilver(c.silver);
        Frame();
        // Looks at the losers as well, so a mark on both twins would fail.
        for (auto& [name, b] : buildings)
            EXPECT_EQ(b.isHighestPriority(), name == c.expected) << name;
        // Buildings left over from one case would compete in the next.
        for (auto& [name, b] : buildings)
            b.Destroy();
    }
}

TEST_F(BaseArrowTest, NoSilverLeavesTheMarkWhereItWas) {
    current.isGameStarted(true);
    GameEntity cheap = ForSale("cheap", 2);
    profile.ReplaceUserDataSilver(5);
    Frame();
    ASSERT_TRUE(cheap.isHighestPriority());
    // At a price of 1 this would be the new cheapest choice, so a mark that stays on the old
    // building shows that no choice was made with 0 silver.
    ForSale("cheaper", 1);
    profile.ReplaceUserDataSilver(0);
    Frame();
    EXPECT_TRUE(cheap.isHighestPriority());
}

TEST_F(BaseArrowTest, TheArrowLeadsToThePurchaseAndHidesNearIt) {
    current.isGameStarted(true);
    Enemy();
    GameEntity building = ForSale("building", 2);
    building.transform().value->SetPosition({0, 0, 10});
    profile.ReplaceUserDataSilver(5);
    Frames(2);
    ASSERT_TRUE(building.isHighestPriority());
    EXPECT_TRUE(Shown());
    // The arrow stands where the hero stands, not at the building 20 units away.
    EXPECT_EQ(view->transform().position(), engine::Vec3(0, 0, -10));
    EXPECT_TRUE(view->object().activeSelf());
    // Within three units (a distance of 9, squared) the hero is there.
    hero.transform().value->SetPosition({0, 0, 8});
    Frame();
    EXPECT_FALSE(Shown());
    EXPECT_FALSE(view->object().activeSelf());
}

TEST_F(BaseArrowTest, ATutorialPointerOnScreenHidesTheBaseArrow) {
    current.isGameStarted(true);
    Enemy();
    ForSale("building", 2).transform().value->SetPosition({0, 0, 10});
    profile.ReplaceUserDataSilver(5);
    Frames(2);
    ASSERT_TRUE(Shown());
    GameEntity pointer = Placed("pointer");
    // The kind and the enabled flag are enough to hide the base's arrow; this pointer has no arrow
    // view of its own.
    pointer.AddArrowPointerType(ArrowType::TutorialVertical);
    pointer.AddArrowPointerEnabled(true);
    Frame();
    EXPECT_FALSE(Shown());
}

TEST_F(BaseArrowTest, InCombatTheArrowPointsAtThePortalBeforeTheFlag) {
    current.isGameStarted(true);
    Enemy();
    hero.isCombatMode(true);
    GameEntity flag = Placed("flag", {10, 0, 0});
    flag.isWinnerFlag(true);
    flag.AddAvailableWinnerFlag(true);
    flag.AddThisPortal(false);
    Frames(2);
    // Turning the local z axis by the arrow's rotation gives its heading. From the hero at (0, 0,
    // -10) the flag lies along (10, 0, 10), so x is about 0.7.
    const engine::Vec3 towardsFlag = view->transform().rotation() * engine::Vec3(0, 0, 1);
    EXPECT_GT(towardsFlag.x, 0.5f);
    // Straight to the hero's left, so the heading's x becomes -1. The flag stays available, which
    // makes this a choice between the two.
    GameEntity portal = Placed("portal", {-10, 0, -10});
    portal.isWinnerFlag(true);
    portal.AddAvailableWinnerFlag(true);
    portal.AddThisPortal(true);
    Frame();
    const engine::Vec3 towardsPortal = view->transform().rotation() * engine::Vec3(0, 0, 1);
    EXPECT_LT(towardsPortal.x, -0.5f);
}

}  // namespace
}  // namespace tutorial_test

// The exit portal of a bonus level: hidden, and not enterable, while enemies live; shown once the last one is
// dead; standing in it asks to leave.
#include "levels_test_support.h"

#include "engine/ecs/members.h"
#include "game/levels/bonus/level_change_portal.h"

namespace levels_test {
namespace {

// Loads a bonus level whose view lists one portal and keeps hold of both the portal's entity and
// its scene object, as hiding shows on both. The tests set the count of living enemies directly,
// without making enemies, and read whether the portal is shown and how large its bounds are.
class Portal : public LevelsTest {
protected:
    void SetUp() override {
        AddTemplate("s", StageText("s", 0));
        AddStage("s", 1, 0, 1, 0);
        AddTemplate("cave",
                    R"({ "name": "cave", "behaviours": [ { "type": "BonusLevelView", "_winnerFlagView": "Flag",
                                                           "_levelChangePortalViews": ["Portal"] } ],
          "children": [ { "name": "Flag", "behaviours": [ { "type": "WinnerFlagView" } ] },
            { "name": "Portal", "position": [0, 0, 30],
              "behaviours": [ { "type": "LevelChangePortalView", "_detectionAreaAvailable": "Portal/Zone",
                                "_targetLevelType": "Main" } ],
              "children": [ { "name": "Zone", "behaviours": [ { "type": "DetectionArea", "size": [4, 2, 4] } ] } ] } ] })");
        BonusLevelInfo row;
        row.LevelName = "cave";
        row.LevelNumber = 1;
        bonus.LevelInfos.push_back(row);
        // The fixture adds the portal systems itself, and does so before Start so that they start
        // along with the others.
        AddLevelChangePortalSystems(systems.Add<engine::ecs::Feature>("LevelChangePortalSystems"), contexts);
        Start();
        profile().ReplaceUserDataLevelType(LevelType::Bonus);
        Load();
        // The level's view sets up the portals it lists, which hide at once.
        const auto portals = Members(contexts.game, GameMatcher::LevelChangePortal);
        // A failed assertion in SetUp also keeps the test body from running, and the call to front
        // below needs at least one portal.
        ASSERT_EQ(portals.size(), 1u);
        // The portal has already hidden itself, so the search is told to take in inactive objects
        // too.
        portalObject = &world.FindBehaviour<LevelChangePortalView>(true)->object();
        portal = portals.front();
        Frames(1);
    }
    engine::SceneObject* portalObject = nullptr;
    GameEntity portal;
};

TEST_F(Portal, TheExitPortalShowsOnceTheLastEnemyIsDeadAndAsksToLeave) {
    contexts.game.currentGameEntity().ReplaceAliveEnemiesCount(2);
    Frames(1);
    EXPECT_FALSE(portal.setActive().value);
    // Hiding alone would not stop the hero from walking in; with extents of zero the bounds leave
    // no room to stand in.
    EXPECT_EQ(portal.bounds().value.extents, engine::Vec3(0.0f));
    contexts.game.currentGameEntity().ReplaceAliveEnemiesCount(0);
    Frames(1);
    EXPECT_TRUE(portal.setActive().value);
    EXPECT_TRUE(portalObject->activeSelf());
    // Extents are half sizes, so the zone of 4 by 2 by 4 gives 2, 1 and 2.
    EXPECT_EQ(portal.bounds().value.extents, engine::Vec3(2, 1, 2));
    // The window's mark and a closed state are all that the portal's request needs to find; no
    // window view is built.
    UiEntity window = contexts.ui.CreateEntity();
    window.isBonusLevelExitConfirmationWindow(true);
    window.AddSetActive(false);
    portal.isPlayerInsideDetectionArea(true);
    Frames(2);
    EXPECT_TRUE(window.setActive().value);
    EXPECT_TRUE(window.isTimeStopper());
}

}  // namespace
}  // namespace levels_test

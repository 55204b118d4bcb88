#pragma once
// A level for the tutorial's rules: the core's test world, a fresh profile, the current game and the tutorial's
// list run frame by frame, with helpers that place what the other features would (piles, buildings, the flag).

#include "core/common/core_test_support.h"
#include "core/configs/core_read_configs.h"
#include "game/levels/tutorial/tutorial_systems.h"

namespace tutorial_test {

class TutorialTest : public core_test::CoreTest {
protected:
    TutorialTest() {
        profile = contexts.game.CreateEntity();
        profile.isUserData(true);
        profile.AddUserDataGameLevelNumber(0);
        profile.AddUserDataGameLevel(0);
        profile.AddUserDataSilver(0);
        profile.AddUserDataGameLevelStartType("new_game");
        profile.AddUserDataGameLevelNumberAnalytic(0);
        profile.AddUserDataLevelType(LevelType::Main);
        profile.AddTutorialEnded(false);
        profile.AddTutorialCurrentStep(0);
        profile.AddBonusTutorialEnded(false);
        profile.AddBonusTutorialCurrentStep(1000);
        contexts.game.isStaticCurrentGame(true);
        current = contexts.game.currentGameEntity();
    }

    void Boot() { list = std::make_unique<TutorialSystems>(contexts, config, world); }
    void Frame() { core_test::CoreTest::Frame(*list); }
    void Frames(int n) {
        for (int i = 0; i < n; ++i)
            Frame();
    }
    void StartLevel() {
        current.isGameStarted(true);
        Frame();
    }
    int Step() const { return profile.tutorialCurrentStep().value; }

    // A scene object bound to a new entity, as every game view would give it.
    GameEntity Placed(const char* name, engine::Vec3 at = engine::Vec3(0.0f));
    GameEntity Building(const char* name, bool hidden);

    TutorialConfig config;
    std::unique_ptr<TutorialSystems> list;
    GameEntity profile;
    GameEntity current;
};

}  // namespace tutorial_test

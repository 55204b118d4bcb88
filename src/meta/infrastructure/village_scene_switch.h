#pragma once
// The way into the village and out of it. Setting the State flag Meta hides the game's interface, stops game
// time and loads the village scene on top of the game; clearing it unloads the village, brings the game back
// through a timed transition and reports the visit.

#include <functional>
#include <memory>

#include "ecs/ecs.h"

namespace engine {
class DateTimeSource;
class TweenManager;
}  // namespace engine

// What the switch does to the scenes, filled by the application; any may be left empty in tests.
struct VillageSceneHooks {
    // Whether the village scene is loaded (or loading).
    std::function<bool()> villageLoaded;
    // Loads the village on top of the game and calls back once it is loaded.
    std::function<void(std::function<void()> onLoaded)> loadVillage;
    std::function<void()> unloadVillage;
    // Switches the game's main canvas and its input on or off.
    std::function<void(bool)> setGameInterfaceEnabled;
    // Switches the game camera's and the interface camera's objects on or off.
    std::function<void(bool)> setGameCamerasActive;
    // Reports a finished visit of that many whole seconds to the event analytics, when there is a service.
    std::function<void(int seconds)> reportVisit;
};

struct VillageSceneSwitchSettings {
    float sceneTransitionDuration = 2;
    // Interstitial timers at or below these many seconds are run out when the player enters or leaves.
    int minTimeToLaunchInterstitialOnMetaEntrance = 0;
    int minTimeToLaunchInterstitialOnMetaExit = 0;
    // On leaving, a longer interstitial timer is cut to this.
    float interstitialOvertime = 0;
};

std::unique_ptr<engine::ecs::ISystem> MakeMetaStateProcessingSystem(Contexts& contexts, VillageSceneSwitchSettings,
                                                                    VillageSceneHooks hooks,
                                                                    const engine::DateTimeSource& dates,
                                                                    engine::TweenManager& tweens);

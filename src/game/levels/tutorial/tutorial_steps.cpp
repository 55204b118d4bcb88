/*
 * Turns a step number into its label by using it as an index into a table, directly for the main
 * tutorial and less 1000 for the bonus one.
 */
#include "game/levels/tutorial/tutorial_steps.h"

#include <array>
#include <string_view>

namespace {

// Position is the step number, so the order must follow TutorialStepNames: entry 8 is
// launcherAvaliable.
constexpr std::array<std::string_view, 18> kMainSteps{
    "initialization",
    "firstBuildingAvaliable",
    "firstBuildingPurchased",
    "firstPlayerUpgradeLevelAvaliable",
    "firstPlayerUpgradeLevelPurchased",
    "firstFlagAvaliable",
    "firstFlagCaptured",
    "ts1_transitionToNextLevel",
    "launcherAvaliable",
    "launcherStart",
    "ts2_launcherInProgress",
    "firstVillagerAvaliable",
    "firstVillagerSaved",
    "ts3_firstVillagerSavedOrNoAliveEnemies",
    "ts4_secondFlagCaptured",
    "elytraAvaliable",
    "elytraStarted",
    "tutorialEnded",
};

constexpr int kFirstBonusStep = 1000;
constexpr std::array<std::string_view, 8> kBonusSteps{
    "bonusInitialization",           "AbilityButtonFirstTimeAvailable",
    "AbilityButtonFirstTimePressed", "TS_FinishBonusTutorLevel",
    "keyAvailableOnBonusLevel",      "doorAvailableOnBonusLevel",
    "doorOpenedOnBonusLevel",        "BonusTutorialEnded",
};

// The index picks the name, and the step is what gets printed when the index misses: main step 18
// lies past the last entry, 17, and gives "18".
template <std::size_t N>
std::string NameIn(const std::array<std::string_view, N>& names, int index, int step) {
    if (index < 0 || index >= static_cast<int>(N))
        return std::to_string(step);
    return std::string(names[static_cast<std::size_t>(index)]);
}

}  // namespace

std::string TutorialStepName(int step) {
    return NameIn(kMainSteps, step, step);
}

// 1003 becomes index 3, TS_FinishBonusTutorLevel; 999 becomes -1 and comes back as "999".
std::string BonusTutorialStepName(int step) {
    return NameIn(kBonusSteps, step - kFirstBonusStep, step);
}

#pragma once
// The steps of the two tutorials. The step lives on the profile as a plain number; these names exist for the
// analytics label, which carries them exactly as spelled here, slips included, so reports stay comparable.

#include <cstdint>
#include <string>

enum class TutorialStepNames : std::int32_t {
    initialization = 0,
    firstBuildingAvaliable = 1,
    firstBuildingPurchased = 2,
    firstPlayerUpgradeLevelAvaliable = 3,
    firstPlayerUpgradeLevelPurchased = 4,
    firstFlagAvaliable = 5,
    firstFlagCaptured = 6,
    ts1_transitionToNextLevel = 7,
    launcherAvaliable = 8,
    launcherStart = 9,
    ts2_launcherInProgress = 10,
    firstVillagerAvaliable = 11,
    firstVillagerSaved = 12,
    ts3_firstVillagerSavedOrNoAliveEnemies = 13,
    ts4_secondFlagCaptured = 14,
    elytraAvaliable = 15,
    elytraStarted = 16,
    tutorialEnded = 17,
};

namespace BonusLevel {
enum class BonusTutorialStepNames : std::int32_t {
    bonusInitialization = 1000,
    AbilityButtonFirstTimeAvailable = 1001,
    AbilityButtonFirstTimePressed = 1002,
    TS_FinishBonusTutorLevel = 1003,
    keyAvailableOnBonusLevel = 1004,
    doorAvailableOnBonusLevel = 1005,
    doorOpenedOnBonusLevel = 1006,
    BonusTutorialEnded = 1007,
};
}  // namespace BonusLevel

// The member name of a step; a number outside the table comes back as its digits, as an enum without a name prints.
std::string TutorialStepName(int step);
std::string BonusTutorialStepName(int step);

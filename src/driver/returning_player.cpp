#include "driver/returning_player.h"

#include <fmt/format.h>

#include <algorithm>
#include <map>
#include <span>

#include "core/app/app_run.h"
#include "core/configs/meta_config.h"
#include "ecs/contexts.h"
#include "engine/app/runtime.h"
#include "engine/ecs/members.h"
#include "engine/platform/preference_store.h"
#include "engine/scene/world.h"
#include "game/levels/table/level_tables.h"
#include "game/levels/tutorial/tutorial_steps.h"
#include "game/levels/tutorial/tutorial_systems.h"

namespace playtest {

namespace {

// A building of a village well on, with its level and the specialist it has.
struct BuiltInVillage {
    BuildingType building;
    int level;
    VillagerType specialist;
};

constexpr BuiltInVillage kLivedInVillage[] = {
    {BuildingType::House, 3, VillagerType::Administrator}, {BuildingType::Bank, 2, VillagerType::Banker},
    {BuildingType::Farm, 3, VillagerType::Farmer},         {BuildingType::Forge, 1, VillagerType::Forger},
    {BuildingType::Sight, 2, VillagerType::Servant},       {BuildingType::Tavern, 1, VillagerType::Innkeeper}};

constexpr int kLivedInPurse = 2400;
// Settled besides the specialists: twenty villagers in all.
constexpr int kLivedInUsualVillagers = 14;

constexpr BuiltInVillage kThrivingVillage[] = {
    {BuildingType::House, 3, VillagerType::Administrator}, {BuildingType::Bank, 3, VillagerType::Banker},
    {BuildingType::Farm, 3, VillagerType::Farmer},         {BuildingType::Forge, 2, VillagerType::Forger},
    {BuildingType::Sight, 3, VillagerType::Servant},       {BuildingType::Tavern, 2, VillagerType::Innkeeper},
    {BuildingType::Temple, 1, VillagerType::Pastor}};

constexpr int kThrivingPurse = 6100;
// Eighty-five in all, the reward track's last row but one.
constexpr int kThrivingUsualVillagers = 78;

// The village's lesson done, its buildings up with their specialists, the other villagers settled and the
// village's coins that the levels won since have brought, not yet spent.
void WriteBuiltVillage(GameEntity profile, std::span<const BuiltInVillage> village, int usualVillagers, int purse) {
    profile.ReplaceMetaTutorialStatus(true);
    std::map<BuildingType, BuildingProgressData> buildings;
    std::map<VillagerType, int> settled{{VillagerType::Usual, usualVillagers}};
    for (const BuiltInVillage& b : village) {
        buildings[b.building] = BuildingProgressData{.Level = b.level, .HasVillager = true};
        settled[b.specialist] = 1;
    }
    profile.ReplaceMetaBuildingDataSet(buildings);
    profile.ReplaceSettledVillagersData(settled);
    profile.ReplaceUserDataMetaCurrency(purse);
}

void WriteVillage(GameEntity profile, VillageAtStart village, bool pastVillageOpening) {
    switch (village) {
        case VillageAtStart::Visited:
            profile.ReplaceMetaTutorialStatus(true);
            return;
        case VillageAtStart::AsOnTheRow:
            if (!pastVillageOpening)
                return;
            profile.EditMetaBuildingDataSet([](auto& buildings) {
                buildings[BuildingType::House].Level = std::max(buildings[BuildingType::House].Level, 1);
            });
            profile.ReplaceMetaTutorialStep(1);
            profile.ReplaceMetaTutorialStatus(true);
            return;
        case VillageAtStart::LivedIn:
            WriteBuiltVillage(profile, kLivedInVillage, kLivedInUsualVillagers, kLivedInPurse);
            return;
        case VillageAtStart::Thriving:
            WriteBuiltVillage(profile, kThrivingVillage, kThrivingUsualVillagers, kThrivingPurse);
            return;
    }
}

// Where the tutorial stands once the given stages are won, as its rules leave it with each flag taken: the first
// level's flag leaves it waiting for the next level, the launcher's level's flag waiting for the airport, and a flag
// taken where the airport has opened ends it. Nothing won leaves the new install's step.
TutorialStepNames TutorialStepAfter(const LevelInfo* won, const LevelInfo* end) {
    TutorialStepNames step = TutorialStepNames::initialization;
    for (; won != end; ++won) {
        if (won->LevelNumber >= kAirportOpeningLevelNumber)
            return TutorialStepNames::tutorialEnded;
        if (won->LevelNumber == kLauncherLessonLevel)
            step = TutorialStepNames::ts4_secondFlagCaptured;
        else if (won->LevelNumber == kFirstLessonsLevel)
            step = std::max(step, TutorialStepNames::ts1_transitionToNextLevel);
    }
    return step;
}

}  // namespace

bool RestartAsReturningPlayer(Driver& driver, const ReturningPlayer& player) {
    const AppRun* run = driver.runtime() ? driver.runtime()->world().TryService<AppRun>() : nullptr;
    GameEntity profile = driver.game() ? driver.game()->contexts().game.userDataEntity() : GameEntity{};
    if (run == nullptr || profile.null())
        return false;
    const auto& rows = run->configs.GetConfig<GameLevelsConfigData>().LevelInfos;
    const int villageLevel = run->configs.GetConfig<MetaConfig>().RequiredLevelNumberForActivation;
    const std::size_t at = std::min(static_cast<std::size_t>(std::max(player.row, 0)), rows.size() - 1);
    const int levelNumber = rows[at].LevelNumber;
    profile.ReplaceUserDataGameLevel(static_cast<int>(at));
    // The level number is stored beside the row, as the game stores it each time a level loads: the buildings that
    // open from a level on (the launcher, the airport) read it when their purchase records load, before the level
    // itself is built. The shown level number counts the levels won before.
    profile.ReplaceUserDataGameLevelNumber(levelNumber);
    profile.ReplaceUserDataGameLevelForUI(levelNumber + 1);
    if (player.heroLevel > 0)
        profile.ReplaceUserDataPlayerLevel(player.heroLevel);
    if (player.silver > 0)
        profile.ReplaceUserDataSilver(player.silver);
    if (player.gold > 0)
        profile.ReplaceUserDataGold(player.gold);
    if (player.hardCurrency > 0)
        profile.ReplaceUserDataHardCurrency(player.hardCurrency);
    // The first stage of the village's level holds play until the village has been seen, and its lesson builds the
    // House, so a player past that stage has both.
    const bool pastVillageOpening =
        std::any_of(rows.begin(), rows.begin() + static_cast<std::ptrdiff_t>(at),
                    [villageLevel](const LevelInfo& r) { return r.LevelNumber >= villageLevel; });
    WriteVillage(profile, player.village, pastVillageOpening);
    // The tutorial goes on from the step the stages won before left it at, so its pointers show what that player is
    // shown next rather than the first level's lessons. The last step reported goes with it, as the game reported
    // each step on reaching it.
    const TutorialStepNames tutorialStep = TutorialStepAfter(rows.data(), rows.data() + at);
    if (tutorialStep != TutorialStepNames::initialization) {
        profile.ReplaceTutorialCurrentStep(static_cast<int>(tutorialStep));
        driver.runtime()->world().service<engine::PreferenceStore>().SetInt(kTutorialStepPreference,
                                                                            static_cast<int>(tutorialStep));
    }
    if (tutorialStep == TutorialStepNames::tutorialEnded)
        profile.ReplaceTutorialEnded(true);
    if (player.villageSight)
        profile.EditMetaBuildingDataSet([](auto& buildings) {
            buildings[BuildingType::Sight] = BuildingProgressData{.Level = 1, .HasVillager = false};
        });
    UiContext& ui = driver.game()->contexts().ui;
    const auto tiles = Members(ui, UiMatcher::AllOf({UiMatcher::UIDataKey, UiMatcher::BuffRewardCount}));
    bool ownsAnimal = false;
    for (const auto& [name, adverts] : player.animalAdverts)
        for (UiEntity tile : tiles)
            if (tile.uIDataKey().value == name) {
                tile.ReplaceBuffRewardCount(adverts);
                ownsAnimal = ownsAnimal || (tile.hasBuffButtonPrice() && adverts >= tile.buffButtonPrice().value);
            }
    // A player who owns an animal has been through the shop's first visit, where the tutorial's animal was taken:
    // its tile no longer points the way.
    if (ownsAnimal)
        for (UiEntity tile : tiles)
            if (tile.isAnimalBuffButton() && tile.isBuffForTutor())
                tile.ReplaceBuffTutorUsed(false);
    profile.systemTriggerSaveData(true);
    return driver.Do("wait 0.5s") && driver.Do(fmt::format("restart {}", player.awaySeconds));
}

bool EnterBonusLevel(Driver& driver, int index) {
    return driver.Do("tap BonusLevelEnterButton") &&
           driver.Do("wait 30") &&  // the open list stops the clock: frames, not game time
           driver.Do(fmt::format("tap {}BonusLevel_{}/Play", kBonusLevelList, index)) && driver.Do("wait 3s");
}

}  // namespace playtest

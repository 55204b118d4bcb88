#pragma once
// A returning player's save, made the one way the driver makes one: on a running new install the profile is given
// the stage row, the level number the level table has beside it, the hero's level, the money, the village's
// state and the tutorial's step the stages won before leave, the game writes it, and the game starts again on it a
// while later (a minute unless said), at its menu. The tour, the monkey and the scenario tests all start a returning
// player so, and enter a bonus level the one way below.
//
//   RestartAsReturningPlayer(driver, {.row = 4, .heroLevel = 5, .gold = 60});
//   driver.Do("tap PlayButton");
//   EnterBonusLevel(driver, 2);

#include <string>
#include <utility>
#include <vector>

#include "driver/driver.h"

namespace playtest {

// The level number from which the shipped airport opens (its template's `unlockLevelNumber`); the content tests hold
// the two together.
inline constexpr int kAirportOpeningLevelNumber = 2;

// What such a player's village holds.
enum class VillageAtStart {
    // Seen, as the first start leads there from the village's level on and holds play until then; nothing built.
    Visited,
    // As a player on the row has it: past the first stage of the village's level, seen, with the House its lesson
    // builds; before that, not yet seen.
    AsOnTheRow,
    // Well on: its lesson done, most buildings up at various levels, each with its specialist, settled villagers
    // about and some of the village's coins in hand.
    LivedIn,
    // Further on still: all seven buildings up, most at their top level, each with its specialist, and enough
    // villagers settled to have opened the reward track up to its skins, none of its rewards claimed yet.
    Thriving,
};

struct ReturningPlayer {
    int row = 0;
    // The hero's level; 0 leaves the new install's. Until the table has been played through a player holds at most
    // the row's cap (its MaxPlayerLevel), and a save above it holds what no player can. On the first level (row 0)
    // such a save can never be won: its trader, whose first sale opens the flag, comes only to a hero of level 2,
    // and a hero above the cap buys no level.
    int heroLevel = 0;
    int silver = 0;
    int gold = 0;
    int hardCurrency = 0;
    VillageAtStart village = VillageAtStart::Visited;
    // The village's sight built, which shows the stored income and its window.
    bool villageSight = false;
    // What animal tiles of the shop count towards their price, by the tile's saved name ("Rabbit"): the adverts
    // already watched, or the whole price for an animal owned.
    std::vector<std::pair<std::string, int>> animalAdverts;
    // How long the player was away before coming back, which the village's stored income counts.
    int awaySeconds = 60;
};

// Gives the running game's profile that player's save, has the game write it and starts the game again on it
// `player.awaySeconds` later, at its menu; false where the game has no profile yet (nothing is written then) or a step
// failed (the driver's failure).
bool RestartAsReturningPlayer(Driver& driver, const ReturningPlayer& player);

// Where the bonus list's entries stand; a picture of the open list taps them by this path too.
inline constexpr const char* kBonusLevelList = "UIRoot/Interface/GameScreen/BonusLevelListScreen/Panel/Column/";

// From the running stage through its bonus list into the bonus level at `index` of the list, by taps; false, with
// the driver's failure, when a tap found nothing to tap.
bool EnterBonusLevel(Driver& driver, int index);

}  // namespace playtest

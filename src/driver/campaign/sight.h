#pragma once
// What the campaign bot knows of the game at one moment: read from the game's entities and never written back.
// A player sees the same things on screen: coins, open zones and their prices, the squads, the flag, the trader.

#include <optional>
#include <string>
#include <vector>

#include "engine/core/geometry.h"

class Contexts;

namespace playtest::campaign {

// A zone that takes coins while the hero stands still in it.
struct PayZone {
    engine::Vec3 centre{0};
    engine::Vec3 extents{0};
    int owed = 0;  // coins still to pay
    bool gold = false;
    std::string what;
    // The camp's guidance arrow points at it as the next thing to buy.
    bool nextPurchase = false;
};

struct Sight {
    double time = 0;  // game seconds
    std::optional<engine::Vec3> hero;
    bool heroAlive = false;
    int gold = 0;
    int silver = 0;
    int heroLevel = 0;
    int heroLevelCap = 0;
    int levelRow = 0;
    int levelNumber = 0;
    int stage = 0;
    bool onBonusLevel = false;
    bool levelLoaded = false;
    bool inBattle = false;
    int aliveEnemies = 0;
    int aliveBots = 0;
    int boughtBuildings = 0;
    // Whether the flag no longer waits for a payment to the trader: only level 0's flag ever does.
    bool traderPaid = false;
    // The trader's panel: whether it is open, and whether any of its offers still takes gold this stage (a bought
    // offer shows "sold out" until the next stage).
    bool vendorOpen = false;
    bool vendorTakesGold = false;
    bool tutorialEnded = false;
    std::vector<engine::Vec3> enemies;
    std::vector<engine::Vec3> looseCoins;
    std::vector<engine::Vec3> cagedVillagers;
    // Freed villagers whose reward chest is still to come out of the smoke, and chests that have come up and wait
    // for the hero to open them.
    std::vector<engine::Vec3> chestsToCome;
    std::vector<engine::Vec3> closedChests;
    // Where the tutorial's arrows and pointers lead.
    std::vector<engine::Vec3> tutorialTargets;
    std::vector<PayZone> zones;
    std::optional<engine::Vec3> attackPad;
    std::optional<engine::Vec3> flag;
    bool flagAvailable = false;
    std::optional<engine::Vec3> trader;
    // While a glider strike is on, the stick steers its target cross instead of the hero: where the cross is.
    std::optional<engine::Vec3> strikeCross;
};

Sight Look(Contexts& contexts, double time);

}  // namespace playtest::campaign

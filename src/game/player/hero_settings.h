#pragma once
// What the hero needs from configs that other features own: the trader's value tables for the four vendor
// upgrades and the bonus levels' armour cap. The root fills it from those configs; until they exist the tables are
// empty, every level counts as -1 and the hero keeps its view's own values.

#include <vector>

struct HeroVendorTables {
    std::vector<float> speedValue;    // movement speed a speed level gives
    std::vector<float> speedRotate;   // turning speed a speed level gives, as long as speedValue
    std::vector<float> auraValue;     // aura radius an aura level gives
    std::vector<float> magnetValue;   // pick-up radius a magnet level gives
    std::vector<int> aoeAttackValue;  // units one melee blow strikes at an area-attack level

    // The highest level of a table: its length minus one, so -1 for an empty table.
    template <class T>
    static int MaxLevel(const std::vector<T>& table) {
        return static_cast<int>(table.size()) - 1;
    }
};

struct HeroSettings {
    HeroVendorTables vendor;
    int maxArmorValue = 0;
};

#pragma once
// Ranges that a saved whole number must lie in for the game to use it: no run of the game writes a value outside,
// so one found there was damaged or written by hand. The load brings such a value back to the nearest end of its
// range and says so, as it does for any other member it could not take as stored, or a required one it lacks.

#include <climits>
#include <string>
#include <string_view>
#include <vector>

namespace core::storage {

struct SavedBound {
    std::string fullClassName;
    int lowest = INT_MIN;
    int highest = INT_MAX;
};

class SavedBounds {
public:
    // The ranges every game has: counts of coins, whatever the configuration.
    static SavedBounds Standard();

    // Replaces the range of that component, if it has one.
    void Set(std::string_view fullClassName, int lowest, int highest);
    // Null when the component's value is not bounded.
    const SavedBound* Find(std::string_view fullClassName) const;

    // A key whose record carries every saved component its entity holds as it loads, as each of its saves does,
    // save those in `mayLack` (what the game itself drops in play): a record without one loads all the same, the
    // entity keeping the value it had, and the load says so for each.
    void RequireWholeRecord(std::string_view key, std::vector<std::string> mayLack = {});
    // What the record under `key` may lack; null when it need not be whole.
    const std::vector<std::string>* WholeRecordMayLack(std::string_view key) const;

private:
    struct WholeRecord {
        std::string key;
        std::vector<std::string> mayLack;
    };
    std::vector<SavedBound> bounds_;
    std::vector<WholeRecord> wholeRecords_;
};

}  // namespace core::storage

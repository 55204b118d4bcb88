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

    // A component that every record of an entity holding it must carry: a record without it loads all the same,
    // with the value the entity had, and the load says so.
    void Require(std::string_view fullClassName) { required_.emplace_back(fullClassName); }
    const std::vector<std::string>& required() const { return required_; }

private:
    std::vector<SavedBound> bounds_;
    std::vector<std::string> required_;
};

}  // namespace core::storage

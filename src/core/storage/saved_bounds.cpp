#include "core/storage/saved_bounds.h"

#include <algorithm>
#include <utility>

namespace core::storage {

namespace {

// Each coin carried becomes an entity when a level loads, so a damaged count must be held back before it fills the
// memory. Looped play has little left to buy and the wallet keeps growing (some 700 coins by stage 60), so the
// bound stands well above that: a count the player really gathered is never cut at a reload.
constexpr int kMostCoinsCarried = 9'999;

}  // namespace

SavedBounds SavedBounds::Standard() {
    SavedBounds bounds;
    // Gold and silver are carried as coins on the hero's back; gems and village currency are plain counts.
    bounds.Set("Core.UserData.UserDataGoldComponent", 0, kMostCoinsCarried);
    bounds.Set("Core.UserData.UserDataSilverComponent", 0, kMostCoinsCarried);
    bounds.Set("Core.UserData.UserDataHardCurrencyComponent", 0, INT_MAX);
    bounds.Set("Core.UserData.UserDataMetaCurrencyComponent", 0, INT_MAX);
    // Coins paid into a zone so far: the zone asks for the rest of its price as new coins.
    bounds.Set("CurrentCurrencyComponent", 0, INT_MAX);
    // Coins on an animal's back, each made again when a level loads.
    bounds.Set("AnimalGoldCountComponent", 0, kMostCoinsCarried);
    bounds.Set("AnimalSilverCountComponent", 0, kMostCoinsCarried);
    return bounds;
}

void SavedBounds::Set(std::string_view fullClassName, int lowest, int highest) {
    auto found = std::find_if(bounds_.begin(), bounds_.end(),
                              [&](const SavedBound& bound) { return bound.fullClassName == fullClassName; });
    if (found == bounds_.end())
        bounds_.push_back({std::string(fullClassName), lowest, highest});
    else
        *found = {std::string(fullClassName), lowest, highest};
}

const SavedBound* SavedBounds::Find(std::string_view fullClassName) const {
    for (const SavedBound& bound : bounds_)
        if (bound.fullClassName == fullClassName)
            return &bound;
    return nullptr;
}

void SavedBounds::RequireWholeRecord(std::string_view key, std::vector<std::string> mayLack) {
    wholeRecords_.push_back({std::string(key), std::move(mayLack)});
}

const std::vector<std::string>* SavedBounds::WholeRecordMayLack(std::string_view key) const {
    for (const WholeRecord& record : wholeRecords_)
        if (record.key == key)
            return &record.mayLack;
    return nullptr;
}

}  // namespace core::storage

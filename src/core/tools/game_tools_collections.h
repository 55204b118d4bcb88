#pragma once
// Collection helpers: random picks of distinct elements, the first item of each key, and the span of an enumeration.

#include <algorithm>
#include <array>
#include <cstddef>
#include <functional>
#include <iterator>
#include <numeric>
#include <ranges>
#include <type_traits>
#include <unordered_set>
#include <vector>

#include "engine/time/random.h"

namespace GameTools {

// Up to `count` distinct elements (distinct by position) in the order drawn. At least one is picked even for a count
// of 0 or less, at most all of them; an empty collection gives an empty result. Draws come from the run's seeded
// source, so a seed gives the same picks.
template <std::ranges::random_access_range Collection>
std::vector<std::ranges::range_value_t<Collection>> GetRandomElements(const Collection& collection, int count,
                                                                      engine::Random& random) {
    const auto length = static_cast<int>(std::ranges::size(collection));
    const int picks = std::min(length, std::max(count, 1));
    std::vector<int> remaining(static_cast<std::size_t>(length));
    std::iota(remaining.begin(), remaining.end(), 0);

    std::vector<std::ranges::range_value_t<Collection>> result;
    result.reserve(static_cast<std::size_t>(std::max(picks, 0)));
    for (int i = 0; i < picks; ++i) {
        auto position = static_cast<std::size_t>(random.Range(0, static_cast<int>(remaining.size())));
        result.push_back(std::ranges::begin(collection)[remaining[position]]);
        remaining.erase(remaining.begin() + static_cast<std::ptrdiff_t>(position));
    }
    return result;
}

// The first item of each group of items with equal keys, the groups in the order of their first item.
template <std::ranges::input_range Items, class KeyOf>
std::vector<std::ranges::range_value_t<Items>> DistinctBy(const Items& items, KeyOf property) {
    using Key = std::decay_t<std::invoke_result_t<KeyOf&, const std::ranges::range_value_t<Items>&>>;
    std::unordered_set<Key> seen;
    std::vector<std::ranges::range_value_t<Items>> result;
    for (const auto& item : items)
        if (seen.insert(std::invoke(property, item)).second)
            result.push_back(item);
    return result;
}

// C++ cannot list an enumeration's values by itself; an enumeration that wants the two helpers below specialises this
// with them:
//     template <> struct GameTools::EnumValues<LevelType> {
//         static constexpr std::array values{LevelType::Main, LevelType::Bonus};
//     };
template <class E>
struct EnumValues;

// The smallest and the largest numeric value among the values of enumeration E.
template <class E>
requires std::is_enum_v<E>
constexpr std::underlying_type_t<E> GetMinIndexOfEnum() {
    static_assert(!EnumValues<E>::values.empty(), "an enumeration without values has no smallest one");
    return static_cast<std::underlying_type_t<E>>(std::ranges::min(EnumValues<E>::values));
}
template <class E>
requires std::is_enum_v<E>
constexpr std::underlying_type_t<E> GetMaxIndexOfEnum() {
    static_assert(!EnumValues<E>::values.empty(), "an enumeration without values has no largest one");
    return static_cast<std::underlying_type_t<E>>(std::ranges::max(EnumValues<E>::values));
}

}  // namespace GameTools

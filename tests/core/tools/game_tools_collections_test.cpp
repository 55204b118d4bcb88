/*
 * Checks random picks without repetition, removal of duplicates by key, and the numeric bounds of
 * an enum. The random tests use fixed seeds; one replays the draw by hand with a second generator,
 * which ties the picks to the order and number of draws as well as to the contents.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "core/tools/game_tools_collections.h"

namespace {

// The smallest and the largest value stand in the middle, so taking the first or last enumerator
// as a bound would fail.
enum class Offer { Magnet = 3, Sword = -2, Aura = 7, Dragon = 0 };

struct Item {
    int key;
    std::string name;
};

}  // namespace

template <>
struct GameTools::EnumValues<Offer> {
    // The bounds are computed from this list. An enumerator that is added to Offer but not here
    // would not count.
    static constexpr std::array values{Offer::Magnet, Offer::Sword, Offer::Aura, Offer::Dragon};
};

TEST(GameToolsRandom, PicksDistinctElementsInDrawOrder) {
    const std::vector<int> offers{10, 20, 30, 40, 50, 60};
    engine::Random random(42);
    const auto picked = GameTools::GetRandomElements(offers, 3, random);
    ASSERT_EQ(picked.size(), 3u);
    auto sorted = picked;
    std::sort(sorted.begin(), sorted.end());
    // After sorting, equal values are neighbours, and unique returns the end only if it found
    // none.
    EXPECT_EQ(std::unique(sorted.begin(), sorted.end()), sorted.end()) << "no element twice";
    for (int value : picked)
        EXPECT_NE(std::find(offers.begin(), offers.end(), value), offers.end());

    // The same seed gives the same picks, drawn as positions among those left.
    engine::Random again(42);
    std::vector<int> left = offers, expected;
    for (int i = 0; i < 3; ++i) {
        // The upper bound is exclusive, so the result is a valid position among the elements left.
        int position = again.Range(0, static_cast<int>(left.size()));
        expected.push_back(left[static_cast<std::size_t>(position)]);
        // Removing the element shifts the later ones down, so the next draw must use the shorter
        // length.
        left.erase(left.begin() + position);
    }
    EXPECT_EQ(picked, expected);
}

TEST(GameToolsRandom, CountIsKeptBetweenOneAndTheWholeArray) {
    const std::array<int, 4> offers{1, 2, 3, 4};
    engine::Random random(7);
    auto all = GameTools::GetRandomElements(offers, 10, random);
    std::sort(all.begin(), all.end());
    EXPECT_EQ(all, (std::vector<int>{1, 2, 3, 4}));
    // Zero and negative counts are raised to one, but an empty input still gives an empty result:
    // the floor never calls for an element that is not there.
    EXPECT_EQ(GameTools::GetRandomElements(offers, 0, random).size(), 1u);
    EXPECT_EQ(GameTools::GetRandomElements(offers, -5, random).size(), 1u);
    EXPECT_TRUE(GameTools::GetRandomElements(std::vector<int>{}, 3, random).empty());
}

TEST(GameToolsRandom, ElementsDistinctByPositionMayRepeatAValue) {
    const std::vector<std::string> pads{"heal", "heal", "heal"};
    engine::Random random(1);
    // All three are returned although they are equal, because an element is known by its position
    // and its value is not compared.
    EXPECT_EQ(GameTools::GetRandomElements(pads, 3, random), pads);
}

TEST(GameToolsCollections, DistinctByKeepsTheFirstOfEachKey) {
    const std::vector<Item> items{{2, "a"}, {1, "b"}, {2, "c"}, {3, "d"}, {1, "e"}};
    // The keys run 2, 1, 2, 3, 1, so c and e are dropped and the rest keep their order.
    const auto distinct = GameTools::DistinctBy(items, [](const Item& item) { return item.key; });
    ASSERT_EQ(distinct.size(), 3u);
    EXPECT_EQ(distinct[0].name, "a");
    EXPECT_EQ(distinct[1].name, "b");
    EXPECT_EQ(distinct[2].name, "d");
}

TEST(GameToolsCollections, EnumBoundsAreNumericNotDeclarationOrder) {
    static_assert(GameTools::GetMinIndexOfEnum<Offer>() == -2);
    static_assert(GameTools::GetMaxIndexOfEnum<Offer>() == 7);
}

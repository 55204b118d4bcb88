// The profile of the level being played, which the wallet and the battlefield savers share.
#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>

#include "core/common/level_profile.h"

namespace {

// Checks how LevelProfile picks between the two profile entities by the level type stored on the
// main one, and how AddGold and AddSilver change whatever entity they are handed. Contexts are
// built afresh for each case, so the entities found are the ones made there.
TEST(LevelProfileTest, TheLevelTypeChoosesTheProfile) {
    struct Case {
        std::optional<LevelType> type;
        bool bonus;
    };
    for (const Case& c : {Case{std::nullopt, false}, Case{LevelType::Main, false}, Case{LevelType::Bonus, true}}) {
        Contexts contexts;
        GameEntity main = contexts.game.CreateEntity();
        main.isUserData(true);
        if (c.type)
            main.AddUserDataLevelType(*c.type);
        // Both profiles exist in each row, so the type alone decides; without one the main profile
        // answers.
        GameEntity bonus = contexts.game.CreateEntity();
        bonus.isBonusLevelUserData(true);
        EXPECT_EQ(LevelProfile(contexts.game), c.bonus ? bonus : main);
    }
}

TEST(LevelProfileTest, NoProfileIsANullHandleAndATypeThatNamesNoMemberIsRefused) {
    Contexts contexts;
    EXPECT_TRUE(LevelProfile(contexts.game).null());
    GameEntity main = contexts.game.CreateEntity();
    main.isUserData(true);
    main.AddUserDataLevelType(LevelType::Bonus);
    EXPECT_TRUE(LevelProfile(contexts.game).null());  // the bonus-level profile is not made yet
    // The cast gives a value no member names, and the lookup throws instead of falling back to a
    // profile.
    main.ReplaceUserDataLevelType(static_cast<LevelType>(2));
    EXPECT_THROW(LevelProfile(contexts.game), std::out_of_range);
}

TEST(LevelProfileTest, TheWalletCountsUpFromWhatItHoldsAndANullWalletTakesNothing) {
    Contexts contexts;
    GameEntity wallet = contexts.game.CreateEntity();
    wallet.AddUserDataGold(3);
    // Returns the new total, 3 + 10.
    EXPECT_EQ(AddGold(wallet, 10), 13);
    EXPECT_EQ(AddSilver(wallet, 2), 2);  // no silver count yet
    EXPECT_EQ(wallet.userDataSilver().value, 2);
    // A default handle names no entity, so the add returns 0 and does not throw.
    EXPECT_EQ(AddGold(GameEntity{}, 5), 0);
    EXPECT_EQ(AddSilver(GameEntity{}, 5), 0);
}

}  // namespace

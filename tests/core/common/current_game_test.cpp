// The current game's questions where a missing profile value has to give a chosen answer.
#include <gtest/gtest.h>

#include <optional>

#include "core/common/current_game.h"

namespace {

// Asks the level questions of current_game.h over a table that runs from no profile entity,
// through a profile with nothing set, to profiles with both a number and a type. Each row builds
// its own Contexts, so no profile carries over.
TEST(CurrentGameTest, AMissingLevelNumberOrTypeMatchesNoLevel) {
    struct Case {
        bool profile;
        std::optional<int> number;
        std::optional<LevelType> type;
        // plain is the answer with the default fallback and none the answer when the caller passes
        // kNoLevelNumber, so the two can differ only in the rows without a number.
        int plain, none;
        bool main, bonus, first;
    };
    const Case cases[] = {
        {false, std::nullopt, std::nullopt, 0, kNoLevelNumber, false, false, false},
        {true, std::nullopt, std::nullopt, 0, kNoLevelNumber, false, false, false},
        {true, 0, LevelType::Main, 0, 0, true, false, true},
        {true, 1, LevelType::Main, 1, 1, true, false, false},
        {true, 3, LevelType::Bonus, 3, 3, false, true, false},
    };
    for (const Case& c : cases) {
        Contexts contexts;
        if (c.profile) {
            GameEntity profile = contexts.game.CreateEntity();
            profile.isUserData(true);
            // A missing value is left off the entity, not stored as 0, because a stored 0 is the
            // first level.
            if (c.number)
                profile.AddUserDataGameLevelNumber(*c.number);
            if (c.type)
                profile.AddUserDataLevelType(*c.type);
        }
        GameContext& game = contexts.game;
        EXPECT_EQ(GameLevelNumber(game), c.plain);
        EXPECT_EQ(GameLevelNumber(game, kNoLevelNumber), c.none);
        EXPECT_EQ(LevelTypeOf(game) == LevelType::Main, c.main);
        EXPECT_EQ(LevelTypeOf(game) == LevelType::Bonus, c.bonus);
        EXPECT_EQ(OnFirstGameLevel(game), c.first) << "an unset number is no level, not the first";
        EXPECT_FALSE(InCombat(game));
    }
}

}  // namespace

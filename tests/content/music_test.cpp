// The shipped music as a player hears it: the theme plays from the menu, a won level's jingle sounds over it while
// the theme ducks, and once the jingle has run out the theme is back at full volume.
#include <gtest/gtest.h>

#include <vector>

#include "driver/driver.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/ecs/members.h"
#include "root/driver_test_support.h"

namespace {

auto MusicChannels(playtest::Driver& driver) {
    return Members(driver.game()->contexts().audio, AudioMatcher::MusicChannel);
}

TEST(Music, AWonLevelsJingleDucksTheThemeWhichComesBackWhenItEnds) {
    playtest::Driver driver(playtest::RunSettings{}, driver_test::BootShippedGame);
    ASSERT_TRUE(driver.Boot());
    driver.Do("wait 2s");
    const auto music = MusicChannels(driver);
    ASSERT_EQ(music.size(), 4u);
    engine::AudioSource& theme = *music[0].musicChannel().value;
    ASSERT_TRUE(theme.isPlaying()) << "the theme plays from the menu";
    EXPECT_FLOAT_EQ(music[0].volume().value, 1.0f);

    // What the captured flag does when it wins the level.
    driver.game()->contexts().state.appStateEntity().transitionVictory(true);
    driver.Do("wait 0.1s");
    engine::AudioSource& jingle = *music[1].musicChannel().value;
    ASSERT_TRUE(jingle.isPlaying()) << "the win jingle plays on the first side track";
    ASSERT_TRUE(jingle.clip());
    const float length = jingle.clip()->length();
    EXPECT_GT(length, 1.5f);
    EXPECT_LT(length, 6.0f);

    driver.Do("wait 0.5s");
    const float ducked = music[0].volume().value;
    EXPECT_GT(ducked, 0.1f) << "the theme goes on beneath the jingle";
    EXPECT_LT(ducked, 0.5f) << "the theme makes way for the jingle";
    EXPECT_TRUE(theme.isPlaying());

    driver.Do("wait " + std::to_string(length + 2.0f) + "s");
    EXPECT_FALSE(jingle.isPlaying());
    EXPECT_TRUE(theme.isPlaying());
    EXPECT_FLOAT_EQ(music[0].volume().value, 1.0f) << "the theme is back at full volume once the jingle is over";
    EXPECT_FLOAT_EQ(theme.volume(), 1.0f);
    EXPECT_TRUE(driver.ok()) << driver.failureText();
}

}  // namespace

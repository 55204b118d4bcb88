// What a player hears and feels in the shipped game: a step sounds once a stride, not once a frame; a hit on the
// hero sounds and buzzes once; the phone buzzes a few times a second at most in a battle; the limiter only guards
// the mix of a battle; and the music survives a crowd of sounds at the voice cap.
#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <vector>

#include "driver/campaign/campaign_bot.h"
#include "driver/driver.h"
#include "ecs/contexts.h"
#include "engine/app/runtime.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "engine/ecs/members.h"
#include "engine/feedback/feedback_player.h"
#include "engine/feedback/haptics.h"
#include "engine/scene/world.h"
#include "root/driver_test_support.h"
#include "ui/feedbacks/feedbacks_collection_view.h"

namespace {

constexpr double kFrame = 1.0 / 60.0;

FeedbacksCollectionView& Feedbacks(playtest::Driver& driver) {
    auto* view = driver.game()->runtime().world().FindBehaviour<FeedbacksCollectionView>(true);
    EXPECT_NE(view, nullptr);
    return *view;
}

int Plays(const engine::Ref<engine::FeedbackPlayer>& player) {
    return player.get() == nullptr ? 0 : player->feedback().plays();
}

// The most of `times` (seconds, in order) that fall within any span of `span` seconds.
int Busiest(const std::vector<double>& times, double span) {
    int most = 0;
    std::size_t first = 0;
    for (std::size_t last = 0; last < times.size(); ++last) {
        while (times[last] - times[first] >= span)
            ++first;
        most = std::max(most, static_cast<int>(last - first + 1));
    }
    return most;
}

// The hero's step, and the warden's when the hero walks in that form: the walk cycle takes two strides in half a
// second, and the warden's heavier step is held to one in 0.4 s.
struct WalkCase {
    const char* who;
    bool warden;
    engine::Ref<engine::FeedbackPlayer> FeedbacksCollectionView::*steps;
    double fewestPerSecond;
    double mostPerSecond;
};

TEST(FeedbackPacing, AWalkStartsAStepOnceAStrideNotEveryFrame) {
    const WalkCase cases[] = {
        {"the hero", false, &FeedbacksCollectionView::_playerWalkingSound, 2.0, 5.0},
        {"the warden", true, &FeedbacksCollectionView::_wardenWalk, 1.5, 2.6},
    };
    for (const WalkCase& walk : cases) {
        SCOPED_TRACE(walk.who);
        playtest::Driver driver(playtest::RunSettings{}, driver_test::BootShippedGame);
        ASSERT_TRUE(driver.Boot());
        driver.Do("wait 2s");
        driver.Do("tap PlayButton");
        driver.Do("wait 1s");
        if (walk.warden) {
            // The form as the crypt's pad gives it: the rules hear the warden's steps from here on.
            GameEntity hero = FirstMember(driver.game()->contexts().game, GameMatcher::Player);
            ASSERT_TRUE(hero.alive());
            hero.ReplaceWardenHealh(300);
            hero.ReplaceWardenActive(true);
            driver.Do("wait 2");
        }
        const engine::Ref<engine::FeedbackPlayer>& steps = Feedbacks(driver).*walk.steps;
        ASSERT_TRUE(steps.get() != nullptr);
        const int before = Plays(steps);
        const std::int64_t start = driver.frames();
        // Out to the starter stack and back across the camp: walking all the way.
        driver.Do("steer 3 0 -13 0.8");
        driver.Do("steer -9 0 -3 0.8");
        const double walked = static_cast<double>(driver.frames() - start) * kFrame;
        ASSERT_TRUE(driver.ok()) << driver.failureText();
        ASSERT_GT(walked, 2.0);
        const double perSecond = (Plays(steps) - before) / walked;
        EXPECT_GT(perSecond, walk.fewestPerSecond) << "a walk is heard";
        EXPECT_LT(perSecond, walk.mostPerSecond) << "a step a stride, not one every frame";
    }
}

// One battle of the first stage, played by the campaign bot, with a phone's haptics counted and the mix rendered
// as a device would hear it.
class ShippedBattle : public ::testing::Test {
protected:
    struct Heard {
        int hits = 0;
        int damageSounds = 0;
        int damageBuzzes = 0;
        std::vector<double> buzzes;  // game seconds of every haptic request
        engine::Mixer::LimiterStats limiter;
    };

    static void SetUpTestSuite() {
        playtest::RunSettings settings;
        settings.adverts = "none";
        playtest::Driver driver(settings, driver_test::BootShippedGame);
        ASSERT_TRUE(driver.Boot());
        heard_ = new Heard;
        Heard& heard = *heard_;
        engine::DesktopHaptics phone([&](const std::string& line) {
            if (line.find("haptics: stop") == std::string::npos)
                heard.buzzes.push_back(static_cast<double>(driver.frames()) * kFrame);
            if (line.find("preset 5 ") != std::string::npos)  // the take-damage pulse, MediumImpact
                ++heard.damageBuzzes;
        });
        engine::Runtime& runtime = driver.game()->runtime();
        runtime.world().SetService<engine::HapticsHook>(&phone);
        runtime.audio().SetCapture([](const float*, int) {});
        playtest::campaign::CampaignBot bot(driver, {.stages = 1});
        float lastHighlight = 0;
        // A little over the first stage's battle: the bot plays a frame or so a call.
        while (driver.frames() < 100 * 60) {
            bot.PlayFrames(1);
            const auto heroes = Members(driver.game()->contexts().game, GameMatcher::Player);
            if (heroes.empty() || !heroes.front().hasHitHighlight())
                continue;
            const float highlight = heroes.front().hitHighlight().value;
            if (highlight > lastHighlight + 1e-4f)
                ++heard.hits;
            lastHighlight = highlight;
        }
        // The feedbacks live as long as the game scene, which the bot never leaves.
        heard.damageSounds = Plays(Feedbacks(driver)._playerTakeDamage);
        heard.limiter = runtime.audio().mixer().limiterStats();
        runtime.world().SetService<engine::HapticsHook>(nullptr);
        EXPECT_TRUE(driver.ok()) << driver.failureText();
    }
    static void TearDownTestSuite() {
        delete heard_;
        heard_ = nullptr;
    }
    void SetUp() override { ASSERT_NE(heard_, nullptr); }

    static Heard* heard_;
};

ShippedBattle::Heard* ShippedBattle::heard_ = nullptr;

TEST_F(ShippedBattle, AHitOnTheHeroSoundsAndBuzzesOnce) {
    const Heard& heard = *heard_;
    ASSERT_GE(heard.hits, 5) << "the hero was hit in the battle";
    // Hits closer together than a hand can tell apart may share one feedback; none plays twice.
    EXPECT_LE(heard.damageSounds, heard.hits);
    EXPECT_GE(heard.damageSounds, heard.hits * 2 / 3);
    EXPECT_EQ(heard.damageBuzzes, heard.damageSounds) << "one pulse with each hit's sound";
}

TEST_F(ShippedBattle, ThePhoneBuzzesAFewTimesASecondAtMost) {
    const Heard& heard = *heard_;
    ASSERT_FALSE(heard.buzzes.empty());
    // A hit's pulse at most every 0.3 s, and the odd pulse of another event beside them.
    EXPECT_LE(Busiest(heard.buzzes, 1.0), 5) << "in the busiest second";
    EXPECT_LE(Busiest(heard.buzzes, 60.0), 90) << "in the busiest minute";
}

TEST_F(ShippedBattle, TheLimiterIsIdleInMostFrames) {
    const engine::Mixer::LimiterStats& limiter = heard_->limiter;
    ASSERT_GT(limiter.frames, 0u);
    const double share = static_cast<double>(limiter.limitedFrames) / static_cast<double>(limiter.frames);
    EXPECT_LT(share, 0.02) << "the limiter guards the mix; it does not make it";
    EXPECT_GT(limiter.minGain, 0.7f) << "when it acts, it acts gently";
    EXPECT_LT(limiter.peakSum, 1.5f);
}

// Sounds that crowd the mixer past its voice cap give way among themselves: the looping theme plays on.
TEST(FeedbackPacing, TheMusicSurvivesTheVoiceCap) {
    playtest::Driver driver(playtest::RunSettings{}, driver_test::BootShippedGame);
    ASSERT_TRUE(driver.Boot());
    driver.Do("wait 2s");
    const auto music = Members(driver.game()->contexts().audio, AudioMatcher::MainTrackMusic);
    ASSERT_EQ(music.size(), 1u);
    engine::AudioSource& theme = *music.front().musicChannel().value;
    ASSERT_TRUE(theme.isPlaying());

    GameEntity feedbacks = driver.game()->contexts().game.feedbacksCollectionEntity();
    const engine::Mixer& mixer = driver.game()->runtime().audio().mixer();
    int most = 0;
    for (int frame = 0; frame < 8; ++frame) {
        feedbacks.playFeedbackCoinPickup(true);
        feedbacks.playFeedbackCoinSpend(true);
        feedbacks.playFeedbackBuildingPurchased(true);
        feedbacks.playFeedbackLevelComplete(true);
        feedbacks.playFeedbackElytraExplosionDied(true);
        feedbacks.playFeedbackTNTExplosion(true);
        feedbacks.playFeedbackDragonAttack(true);
        feedbacks.playFeedbackDragonSpawn(true);
        feedbacks.playFeedbackUnitStartAttack(true);
        feedbacks.playFeedbackPlayerAttackWithMagicSword(true);
        feedbacks.playFeedbackRecivedUpgrade(true);
        feedbacks.playFeedbackRescueVillager(true);
        feedbacks.playFeedbackLevelUp(true);
        feedbacks.playFeedbackChestOpen(true);
        feedbacks.playFeedbackZombieAndWitchDeathSound(true);
        feedbacks.playFeedbackTraderSound(true);
        feedbacks.playFeedbackTNTFly(true);
        feedbacks.playFeedbackPiglinsDie(true);
        feedbacks.playFeedbackGolemFall(true);
        feedbacks.playFeedbackEndermanFall(true);
        feedbacks.playFeedbackSpiderDie(true);
        feedbacks.playFeedbackPiglinsSpawn(true);
        feedbacks.playFeedbackWardenAttack(true);
        feedbacks.playFeedbackAnimalChickenSound(true);
        feedbacks.playFeedbackAnimalSheepSound(true);
        feedbacks.playFeedbackAnimalWolfSound(true);
        driver.Do("wait 1");
        most = std::max(most, mixer.voiceCount());
    }
    ASSERT_GE(most, engine::Mixer::kMaxVoices) << "the crowd reached the voice cap";
    EXPECT_TRUE(theme.isPlaying()) << "the theme plays on through the crowd";
    driver.Do("wait 3s");
    EXPECT_TRUE(theme.isPlaying()) << "and after it";
    EXPECT_TRUE(driver.ok()) << driver.failureText();
}

}  // namespace

// The feedback entity: which game events raise which play flags, the pacing of coin feedbacks, and what the sound
// setting reaches.
#include "core/common/core_test_support.h"
#include "engine/feedback/feedback_player.h"
#include "ui/feedbacks/feedback_items.h"
#include "ui/feedbacks/feedbacks_collection_view.h"
#include "ui/feedbacks/feedbacks_config.h"
#include "ui/feedbacks/feedbacks_systems.h"

namespace core_test {
namespace {

// Drives the feedback systems over a view with two players: coins with two sound items and death
// with one. Tests create the entity an event would leave, run the execute pass and read the play
// flags from the one feedback entity, then finish the frame.
class FeedbackTest : public CoreTest {
protected:
    FeedbackTest() {
        contexts.game.isStaticCurrentGame(true);
        engine::SceneObject& root = world.CreateObject("Feedbacks");
        view = &root.AddBehaviour<FeedbacksCollectionView>();
        view->_coinPickupFeedback = Player(root, "coin", 2);
        view->_playerDied = Player(root, "died", 1);
        systems.Add<FeedbacksSystems>(contexts.game, contexts.ui, world, clock, config);
        systems.Initialize();
        // The collection entity is fetched after Initialize, and the view with its players is in
        // the world before it, since the systems are given that world.
        feedback = contexts.game.feedbacksCollectionEntity();
    }

    // A player with a few sound items of its own.
    engine::FeedbackPlayer* Player(engine::SceneObject& root, const char* name, int sounds) {
        engine::SceneObject& object = world.CreateObject(name, &root.transform());
        auto& player = object.AddBehaviour<engine::FeedbackPlayer>();
        for (int i = 0; i < sounds; ++i)
            player.feedback().Add<engine::SoundItem>();
        return &player;
    }

    // Which play flags the feedback entity holds after this frame's execute pass.
    bool Raised(int flag) {
        // The flag is read between the two passes because a raised flag does not last into the
        // next frame. Each call uses up a whole frame, so a test that wants two flags of the same
        // frame calls Execute and reads them itself.
        Execute(systems);
        const bool raised = contexts.game.Has(feedback.id(), flag);
        Finish(systems);
        return raised;
    }

    // Some events are ignored until the game has started, as the table of cases below shows. Coin
    // pick-ups are not among them, so the coin tests can do without this call.
    void Start() { contexts.game.currentGameEntity().isGameStarted(true); }

    FeedbacksConfig config;
    engine::ecs::Systems systems;
    FeedbacksCollectionView* view = nullptr;
    GameEntity feedback;
};

TEST_F(FeedbackTest, TenCoinsInOneFramePlayOnePickUp) {
    for (int i = 0; i < 10; ++i)
        contexts.game.CreateEntity().isRelocatingMoney(true);
    Execute(systems);
    EXPECT_TRUE(feedback.playFeedbackCoinPickup());
    // Ten requests count as one feedback in the streak, not ten.
    EXPECT_EQ(feedback.feedbacksAmount().Value, 1);
    EXPECT_EQ(MemberCount(contexts.game, GameMatcher::RequestMoneyPickingFeedback), 0) << "every request is spent";
    Finish(systems);
    // A coin within the hold-back is dropped, not played later.
    contexts.game.CreateEntity().isRelocatingMoney(true);
    EXPECT_FALSE(Raised(GameComponentsLookup::FeedbackCoinPickup));
    for (int i = 0; i < 10; ++i)
        Frame(systems);
    // No new coin was made in these frames, so a raised flag here would mean that the dropped one
    // had been queued.
    EXPECT_FALSE(Raised(GameComponentsLookup::FeedbackCoinPickup));
}

TEST_F(FeedbackTest, AStreakRaisesTheHoldBackToItsMaximumAndAPauseEndsIt) {
    // With a threshold of 2 the first coin is held back for 0.15 s and the second already for 0.25
    // s. Coins three and four stay at 0.25 s, and the amount stops at 2.
    config.Threshold = 2;
    for (int coin = 0; coin < 4; ++coin) {
        contexts.game.CreateEntity().isRelocatingMoney(true);
        Execute(systems);
        // The component stores the moment the hold-back ends, not its length, so the current game
        // time is subtracted.
        const float delay = feedback.feedbackDelay().Value - static_cast<float>(clock.time());
        Finish(systems);
        EXPECT_NEAR(delay, coin == 0 ? 0.15f : 0.25f, 1e-4f) << "coin " << coin;
        EXPECT_LE(feedback.feedbacksAmount().Value, 2);
        // Waits just until the hold-back is gone, so the next coin is accepted while the streak
        // still lasts. The loop needs a running clock: at time scale 0 the delay would stay.
        while (feedback.hasFeedbackDelay())
            Frame(systems);
    }
    // Forty frames without a coin end the streak: the amount falls back to 0 and the fatigue timer
    // is removed.
    for (int i = 0; i < 40; ++i)
        Frame(systems);
    EXPECT_EQ(feedback.feedbacksAmount().Value, 0);
    EXPECT_FALSE(feedback.hasFatigueDuration());
}

TEST_F(FeedbackTest, APausedGameHoldsTheHoldBack) {
    contexts.game.CreateEntity().isRelocatingMoney(true);
    Frame(systems);
    clock.SetTimeScale(0);
    // The hold-back is measured in game time, so 120 frames at scale 0 do not use it up, although
    // they are far more than it needs at normal speed.
    for (int i = 0; i < 120; ++i)
        Frame(systems);
    EXPECT_TRUE(feedback.hasFeedbackDelay());
    clock.SetTimeScale(1);
}

TEST_F(FeedbackTest, APickUpAndAPaymentInOneFramePlayOnlyThePickUp) {
    Start();
    contexts.game.CreateEntity().isRelocatingMoney(true);
    contexts.game.CreateEntity().AddCurrentCurrency(3);
    Execute(systems);
    // Both events arrive in the same execute pass, and the pick-up takes precedence over the
    // payment.
    EXPECT_TRUE(feedback.playFeedbackCoinPickup());
    EXPECT_FALSE(feedback.playFeedbackCoinSpend());
    Finish(systems);
}

TEST_F(FeedbackTest, GoldIntoAVendorButtonHoldsCoinsBackForAFifthOfASecond) {
    contexts.ui.CreateEntity().isUiSpendGold(true);
    Execute(systems);
    EXPECT_TRUE(feedback.playFeedbackCoinSpend());
    EXPECT_NEAR(feedback.feedbackDelay().Value - static_cast<float>(clock.time()), 0.2f, 1e-4f);
    // Spending sets a hold-back but does not count towards the coin streak, so the amount stays 0.
    EXPECT_EQ(feedback.feedbacksAmount().Value, 0);
    Finish(systems);
}

TEST_F(FeedbackTest, EventsRaiseTheirFlagsUnderTheirConditions) {
    // One event under test: make dresses a fresh entity, flag is the component index to look up,
    // and raised says whether it must be set after one execute pass.
    struct Case {
        const char* what;
        bool started;
        std::function<void(GameEntity)> make;
        int flag;
        bool raised;
    };
    // A hero's swing raises a different flag by its state: plain gives the unit attack, warden
    // gives the warden attack instead, and warden with the sword gives the magic sword attack.
    auto player = [](bool warden, bool sword) {
        return [warden, sword](GameEntity e) {
            e.isPlayer(true);
            e.AddWardenActive(warden);
            e.AddMeleWeaponBuffActive(sword);
            e.isStartAttack(true);
        };
    };
    // Speed decides whether a step is heard: 0.1 raises no walk flag, 3 does. At the same speed 3
    // a warden raises its own movement flag.
    auto heroMoving = [](bool warden, glm::vec3 velocity) {
        return [warden, velocity](GameEntity e) {
            e.isPlayer(true);
            e.AddWardenActive(warden);
            e.AddVelocity(velocity);
        };
    };
    // Hero and enemy get the same highlight, so the differing results come from who was hit.
    auto hit = [](bool hero) {
        return [hero](GameEntity e) {
            e.isPlayer(hero);
            e.isEnemy(!hero);
            e.AddHitHighlight(1.0f);
        };
    };
    auto endermanDeath = [](GameEntity e) {
        e.isEnemy(true);
        e.isEnderman(true);
        e.isDeath(true);
    };
    // A case checks a single flag, which is why the warden swing appears twice: once to show that
    // the unit attack stays silent and once to show that the warden attack sounds. The rabbit's
    // request is expected to raise nothing, while the wolf's does.
    const Case cases[] = {
        {"enderman death", true, endermanDeath, GameComponentsLookup::FeedbackEndermanFall, true},
        {"enderman death before start", false, endermanDeath, GameComponentsLookup::FeedbackEndermanFall, false},
        {"hero swing", true, player(false, false), GameComponentsLookup::FeedbackUnitStartAttack, true},
        {"warden swing", true, player(true, false), GameComponentsLookup::FeedbackUnitStartAttack, false},
        {"warden swing", true, player(true, false), GameComponentsLookup::FeedbackWardenAttack, true},
        {"warden swing with the sword", true, player(true, true),
         GameComponentsLookup::FeedbackPlayerAttackWithMagicSword, true},
        {"slow step", true, heroMoving(false, {0.1f, 0, 0}), GameComponentsLookup::FeedbackPlayerWalkSound, false},
        {"walk", true, heroMoving(false, {0, 0, 3}), GameComponentsLookup::FeedbackPlayerWalkSound, true},
        {"building bought before start", false,
         [](GameEntity e) {
             e.isArmoury(true);
             e.AddBuildPurchased(true);
         },
         GameComponentsLookup::FeedbackBuildingPurchased, false},
        {"rabbit", true,
         [](GameEntity e) {
             e.isAnimal(true);
             e.AddAnimalPlaySound(AnimalSpecies::rabbit);
         },
         GameComponentsLookup::FeedbackAnimalRabbitSound, false},
        {"wolf", true,
         [](GameEntity e) {
             e.isAnimal(true);
             e.AddAnimalPlaySound(AnimalSpecies::wolf);
         },
         GameComponentsLookup::FeedbackAnimalWolfSound, true},
        {"the attack pad", true, [](GameEntity e) { e.isBattleStart(true); },
         GameComponentsLookup::FeedbackPlayerChargeAttack, true},
        {"hero hit", true, hit(true), GameComponentsLookup::FeedbackPlayerTakeDamage, true},
        {"enemy hit", true, hit(false), GameComponentsLookup::FeedbackPlayerTakeDamage, false},
        {"warden step", true, heroMoving(true, {0, 0, 3}), GameComponentsLookup::FeedbackWardenMovement, true},
        {"a bot's walk", true,
         [](GameEntity e) {
             e.isBot(true);
             e.AddVelocity({0, 0, 3});
         },
         GameComponentsLookup::FeedbackPlayerWalkSound, false},
    };
    for (const Case& c : cases) {
        // Written for each case, as the table switches between a started and an unstarted game.
        contexts.game.currentGameEntity().isGameStarted(c.started);
        // Entities of earlier cases are not destroyed. The bot's walk must stay silent although
        // the hero of the walk case was never removed, so the rules have to answer to new events
        // and not to what merely exists.
        c.make(contexts.game.CreateEntity());
        EXPECT_EQ(Raised(c.flag), c.raised) << c.what;
    }
}

TEST_F(FeedbackTest, EachNewHitAndStepOfTheHeroRaisesItsFlagAgain) {
    Start();
    GameEntity hero = contexts.game.CreateEntity();
    hero.isPlayer(true);
    hero.AddWardenActive(false);
    hero.AddHitHighlight(1.0f);
    hero.AddVelocity({0, 0, 3});
    EXPECT_TRUE(Raised(GameComponentsLookup::FeedbackPlayerTakeDamage));
    EXPECT_FALSE(Raised(GameComponentsLookup::FeedbackPlayerTakeDamage)) << "nothing new";
    // Both components are replaced with the values they already had. The flags must rise all the
    // same, so a rule that compared old and new values would lose the second hit and step.
    hero.ReplaceHitHighlight(1.0f);
    hero.ReplaceVelocity({0, 0, 3});
    // Both flags belong to this one frame; calling Raised for the first would finish the frame
    // before the second is read.
    Execute(systems);
    EXPECT_TRUE(feedback.playFeedbackPlayerTakeDamage()) << "the next hit";
    EXPECT_TRUE(feedback.playFeedbackPlayerWalkSound()) << "the next step";
    Finish(systems);
}

TEST_F(FeedbackTest, SoundOffSilencesOnlyTheFirstSoundItemOfEachPlayer) {
    Frame(systems);
    // The setting is a component on the feedback entity, and the frame after it carries the change
    // to the items. The coin player keeps its second item on, while the death player loses its
    // only one.
    feedback.ReplaceSoundsFeedbackActivity(false);
    Frame(systems);
    const auto& items = view->_coinPickupFeedback->feedback().items();
    EXPECT_FALSE(items[0]->active());
    EXPECT_TRUE(items[1]->active());
    EXPECT_FALSE(view->_playerDied->feedback().items()[0]->active());
    feedback.ReplaceSoundsFeedbackActivity(true);
    Frame(systems);
    EXPECT_TRUE(items[0]->active());
}

TEST_F(FeedbackTest, OnTheDesktopTheVibrationSettingTakesThePhonesRoad) {
    engine::SceneObject& root = world.CreateObject("Other");
    auto& other = root.AddBehaviour<FeedbacksCollectionView>();
    engine::SceneObject& object = world.CreateObject("spend", &root.transform());
    object.SetActive(false);  // its items are set before it wakes, as the loader does
    object.AddBehaviour<engine::FeedbackPlayer>();
    auto& items = object.AddBehaviour<FeedbackItems>();
    // Gives the player one haptic item of each kind, so that Init has to choose between them.
    items.haptics = {{engine::HapticKind::Clip}, {engine::HapticKind::Emphasis}};
    items.Apply();
    other._coinSpendFeedback = object.GetBehaviour<engine::FeedbackPlayer>();
    // The context looks up a single collection entity, so the fixture's entity gives up the flag
    // before a second view is bound to an entity of its own.
    contexts.game.feedbacksCollectionEntity().isFeedbacksCollection(false);
    other.Init(contexts.game.CreateEntity());
    auto* clip = other._coinSpendFeedback->FirstItem<engine::HapticClipItem>();
    auto* emphasis = other._coinSpendFeedback->FirstItem<engine::HapticEmphasisItem>();
    ASSERT_NE(clip, nullptr);
    EXPECT_TRUE(clip->active());
    EXPECT_FALSE(emphasis->active()) << "the other phone's item stays off";
    // Just the chosen clip is listed among the vibrations the setting controls, not the emphasis
    // item.
    ASSERT_EQ(other.vibrations().size(), 1u);
    // The handler is called directly with an empty entity, so it has to work from the view's own
    // items and the value passed in.
    other.OnVibrationFeedbackActivity(GameEntity(), false);
    EXPECT_FALSE(clip->active());
}

}  // namespace
}  // namespace core_test

// Villagers' chests: pop-up, opening near the hero, the spill, the remembered opening after a restart, and the
// skin objects.
#include <cmath>

#include "core/views/core_behaviours.h"
#include "engine/particles/particle_assets.h"
#include "engine/platform/assets.h"
#include "engine/resources/resources.h"
#include "engine/scene/behaviour_registry.h"
#include "engine/scene/scene_loader.h"
#include "game/base/base_behaviours.h"
#include "game/base/chests/chest_money_pack_view.h"
#include "game/base/money/money_systems.h"
#include "game/units/villagers/villager_chest.h"
#include "money_test_support.h"

namespace money_test {
namespace {

// Runs chests made from the shipped template through the money systems. The constructor registers
// the behaviours and effects the template needs, so it has to finish before MakeChest loads one.
// Tests call Boot, place the hero near or far away, make a chest and let time pass, then check
// whether it opened and what came out. With the hero far off, the opening is set off by an event
// or by the saved profile.
class ChestsTest : public MoneyTest {
protected:
    ChestsTest() {
        world.SetService<engine::Resources>(&resources);
        RegisterCoreBehaviours(registry);
        RegisterBaseBehaviours(registry);
        engine::RegisterParticleBehaviours(registry);
        // The effects are loaded first and then handed to the resources, so that the template can
        // find its glitter by name.
        effects.LoadFolder(assets / "effects");
        effects.RegisterWith(resources.assets());
    }
    void Boot() {
        systems.Add<MoneySystems>(contexts, world, MoneySettings{});
        systems.Initialize();
    }
    void Step() { Frame(systems); }

    // A freed villager's chest at (x, z), from the shipped chest template, made into an entity as the villager
    // makes it.
    GameEntity MakeChest(int index, float x, float z, int silver, int gold, bool skin = false) {
        // Each call makes a new instance, and the position is set before the entity is made from
        // its view.
        engine::SceneObject& object = loader.Instantiate("base/chest_money");
        object.transform().SetPosition({x, 0, z});
        auto* view = object.GetBehaviour<ChestMoneyPackView>();
        EXPECT_NE(view, nullptr);
        GameEntity chest = MakeChestEntity(contexts.game, *view, InstanceHeap::ParentInside(world, "-chest"), index);
        // A skin chest takes the silver argument as its number of objects and ignores the gold
        // one.
        if (skin)
            FillSkinChest(chest, silver);
        else
            FillMoneyChest(chest, {silver, gold});
        return chest;
    }

    // The members below depend on their order: the resources are built from this path, and the
    // loader from the resources and the registry. If the assets folder is not found, the current
    // directory is used.
    std::filesystem::path assets = engine::FindAssetsFolder().value_or(".");
    engine::ParticleLibrary effects;  // named by the chest's glitter; outlives the resources that resolve it
    engine::Resources resources{assets};
    engine::BehaviourRegistry registry;
    engine::SceneLoader loader{world, resources, registry};
    engine::ecs::Systems systems;
};

TEST_F(ChestsTest, AChestOpensOnlyOnceUpAndWithinReach) {
    Boot();
    MakeHero({0, 0.2f, 1.51f});
    GameEntity chest = MakeChest(0, 0, 0, 3, 0);
    // The hero waits out of reach for 0.5 s, then stands at 1.0, well within reach, for 0.2 s. At
    // 0.7 s the chest must still refuse to open, so the distance alone is not enough.
    Run(systems, 0.5f);
    hero.transform().value->SetPosition({0, 0.2f, 1.0f});
    Run(systems, 0.2f);
    EXPECT_FALSE(chest.isOpen()) << "still popping up";
    // The hero steps back before the chest is up, so that it finishes its pop-up with nobody in
    // reach. The limit is then tested from both sides: 1.51 is too far and exactly 1.5 opens it.
    hero.transform().value->SetPosition({0, 0.2f, 1.51f});
    Run(systems, 1.0f);
    EXPECT_FALSE(chest.isOpen()) << "1.51 away";
    hero.transform().value->SetPosition({0, 0.2f, 1.5f});
    Step();
    Step();
    EXPECT_TRUE(chest.isOpen());
}

// The parameter says whether the profile's gold help is switched on.
class ChestSpillTest : public ChestsTest, public ::testing::WithParamInterface<bool> {};

TEST_P(ChestSpillTest, AnOpenedChestSpillsSilverAndGoldOnlyWithTheGoldHelp) {
    const bool help = GetParam();
    Boot();
    profile.AddUserDataHelpToPlayerWithGold(help);
    // The hero stands far away, so he neither opens the chest nor picks up the coins before they
    // are counted.
    MakeHero({30, 0, 30});
    GameEntity chest = MakeChest(0, 0, 0, 3, 2);
    // The pop-up has to be over before the opening is asked for; another second then lets the
    // spilled coins come to rest.
    Run(systems, 1.2f);
    chest.isChestOpeningEvent(true);
    Run(systems, 1.0f);
    // The chest was filled with 3 silver and 2 gold. Without the help the gold is held back, which
    // leaves 3 floating coins instead of 5.
    EXPECT_EQ(Coins({GameMatcher::Silver, GameMatcher::LinkedChestEntity}).size(), 3u);
    EXPECT_EQ(Coins({GameMatcher::Gold, GameMatcher::LinkedChestEntity}).size(), help ? 2u : 0u);
    const engine::Vec3 c = chest.transform().value->position();
    for (GameEntity coin : Coins({GameMatcher::LevitateMoney})) {
        const engine::Vec3 p = coin.transform().value->position();
        // The small margins absorb float rounding for coins lying exactly on the lower height or
        // on the rim of the 0.8 circle, which is measured without height.
        EXPECT_GE(p.y, 0.03f - 1e-4f);
        EXPECT_LE(std::hypot(p.x - c.x, p.z - c.z), 0.8f + 1e-3f);
    }
    EXPECT_EQ(Coins({GameMatcher::LevitateMoney}).size(), help ? 5u : 3u) << "every spilled coin floats, ready";
}

INSTANTIATE_TEST_SUITE_P(GoldHelp, ChestSpillTest, ::testing::Bool());

TEST_F(ChestsTest, OnABonusLevelAChestRemembersItsOpeningInTheBonusProfile) {
    Boot();
    GameEntity bonus = contexts.game.CreateEntity();
    bonus.isBonusLevelUserData(true);
    bonus.AddUserDataGold(0);
    bonus.AddUserDataSilver(0);
    bonus.AddUserDataHelpToPlayerWithGold(true);
    // The entry marks chest 1 as open in the bonus profile, while the one below marks chest 0 in
    // the main profile. If the wrong list were read, the two expectations at the end would swap.
    bonus.AddListOfEmptyChests(std::vector<SavableChestOnBattlefield>{{true, 1, 0, 2}});
    // Another level's chest 0 is open in the main profile; it must not open this level's chest 0.
    profile.AddListOfEmptyChests(std::vector<SavableChestOnBattlefield>{{true, 0, 0, 5}});
    // The level type decides which profile is asked, so it is set before the chests are made.
    profile.ReplaceUserDataLevelType(LevelType::Bonus);
    MakeHero({30, 0, 30});
    GameEntity fresh = MakeChest(0, 0, 0, 5, 0);
    GameEntity opened = MakeChest(1, 10, 0, 2, 0);
    // The hero is out of reach and no opening event is sent, so the saved entry is the one thing
    // that can open a chest here.
    Run(systems, 1.3f);
    EXPECT_FALSE(fresh.isOpen());
    EXPECT_TRUE(opened.isOpen());
}

TEST_F(ChestsTest, SkinObjectsAreTakenByStandingOnThemAndGoWithTheStage) {
    Boot();
    MakeHero({30, 0, 30});
    GameEntity chest = MakeChest(0, 0, 0, 2, 0, true);
    Run(systems, 1.2f);
    chest.isChestOpeningEvent(true);
    Run(systems, 1.0f);
    auto objects = Members(contexts.game, GameMatcher::ObjectForChest);
    ASSERT_EQ(objects.size(), 2u);
    // An object gets its bounds on landing, so their presence shows that the spill is over and
    // that it can be touched.
    for (GameEntity o : objects)
        EXPECT_TRUE(o.hasBounds()) << "landed";
    // The detection flag stands in for the hero, who stays far away. Taking one object lowers the
    // chest's count from 2 to 1, cuts the object's link and leaves its bounds in place but empty.
    objects[0].isPlayerInsideDetectionArea(true);
    Step();
    EXPECT_EQ(chest.count().value, 1);
    EXPECT_FALSE(objects[0].hasLinkedChestEntity());
    EXPECT_EQ(objects[0].bounds().value, engine::Bounds{});
    // Capturing the flag ends the stage, and both objects must go, the taken one and the one still
    // lying there.
    contexts.game.CreateEntity().isCapturedWinFlag(true);
    Step();
    Step();
    EXPECT_EQ(MemberCount(contexts.game, GameMatcher::ObjectForChest), 0);
}

}  // namespace
}  // namespace money_test

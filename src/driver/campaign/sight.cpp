#include "driver/campaign/sight.h"

#include "core/common/current_game.h"
#include "core/common/elytra_strike.h"
#include "core/common/entity_position.h"
#include "ecs/contexts.h"
#include "engine/ecs/members.h"
#include "engine/scene/scene_object.h"
#include "game/base/bot_spawn/building_rules.h"
#include "game/base/chests/chest_money_pack_view.h"
#include "game/base/money/money_view.h"
#include "game/units/model/unit_services.h"
#include "game/units/villagers/locked_villager_view.h"

namespace playtest::campaign {

namespace {

using engine::ecs::Matcher;

// Where a thing stands now, as the rules read it; nothing for a thing with neither a view nor a set position.
std::optional<engine::Vec3> WhereIs(GameEntity e) {
    if (TransformOf(e) == nullptr && !e.hasPosition())
        return std::nullopt;
    return ScenePosition(e);
}

// A bool component that counts only when the entity holds it.
template <class Has, class Get>
bool HoldsTrue(GameEntity e, Has has, Get get) {
    return (e.*has)() && (e.*get)().value;
}

void ReadProfile(GameContext& game, Sight& sight) {
    GameEntity profile = game.userDataEntity();
    if (profile.null())
        return;
    sight.gold = profile.hasUserDataGold() ? profile.userDataGold().value : 0;
    sight.silver = profile.hasUserDataSilver() ? profile.userDataSilver().value : 0;
    sight.heroLevel = HeroLevel(game);
    sight.heroLevelCap =
        profile.hasUserDataMaxPlayerLevelOnGameLevel() ? profile.userDataMaxPlayerLevelOnGameLevel().value : 0;
    sight.levelRow = profile.hasUserDataGameLevel() ? profile.userDataGameLevel().value : 0;
    sight.levelNumber = GameLevelNumber(game);
    sight.stage = profile.hasUserDataGameLevelStage() ? profile.userDataGameLevelStage().value : 0;
    sight.onBonusLevel = LevelTypeOf(game) == LevelType::Bonus;
    // The game's mark means "level 0's first buff is bought": any later payment writes it false again, so past
    // level 0 it says nothing about the flag, which waits for no trader there.
    sight.traderPaid =
        sight.onBonusLevel || sight.levelNumber != 0 ||
        HoldsTrue(profile, &GameEntity::hasPurchasedFirstBuffFromVendor, &GameEntity::purchasedFirstBuffFromVendor);
    sight.tutorialEnded = HoldsTrue(profile, &GameEntity::hasTutorialEnded, &GameEntity::tutorialEnded);
}

void ReadBattle(GameContext& game, Sight& sight) {
    GameEntity current = game.currentGameEntity();
    if (!current.null()) {
        sight.inBattle = InCombat(game);
        sight.aliveEnemies = current.hasAliveEnemiesCount() ? current.aliveEnemiesCount().value : 0;
        sight.aliveBots = current.hasAliveBotsCount() ? current.aliveBotsCount().value : 0;
    }
    for (GameEntity hero : Members(game, GameMatcher::AllOf({GameMatcher::Player, GameMatcher::Transform}))) {
        sight.hero = WhereIs(hero);
        sight.heroAlive = hero.isAlive();
    }
    for (GameEntity enemy : Members(game, units::LivingEnemies()))
        if (auto at = WhereIs(enemy))
            sight.enemies.push_back(*at);
}

void ReadCoins(GameContext& game, Sight& sight) {
    for (GameEntity coin : Members(game, GameMatcher::Money)) {
        // A chest's coin can be taken once it has landed and floats beside the chest.
        if (coin.isStackedMoney() || coin.isStackedAnimalMoney() || coin.isMoneyUncollectable() ||
            (coin.isMoneyInsideChest() && !coin.isLevitateMoney()))
            continue;
        // A coin whose view is hidden (the starter stack while away on a bonus level) is not there to see.
        if (coin.hasMoneyView())
            if (const MoneyView* view = coin.moneyView().value.get(); view && !view->object().activeInHierarchy())
                continue;
        if (auto at = WhereIs(coin))
            sight.looseCoins.push_back(*at);
    }
}

void ReadZones(GameContext& game, Sight& sight) {
    for (GameEntity zone : Members(game, GameMatcher::AllOf({GameMatcher::Bounds, GameMatcher::CurrentCurrency}))) {
        const engine::Bounds box = zone.bounds().value;
        if (box.extents == engine::Vec3(0))
            continue;  // switched off
        const int paid = zone.currentCurrency().value;
        PayZone pay{box.center, box.extents, 0, false, "", zone.isHighestPriority()};
        const bool bought = base_buildings::Bought(zone);
        const bool hidden = base_buildings::HeldBack(zone);
        const bool active = !zone.hasActive() || zone.active().value;
        if (zone.isPlayerUpgradeZone()) {
            if (!zone.hasBuildPrice() || !active)
                continue;
            pay.owed = zone.buildPrice().value - paid;
            pay.gold = true;
            pay.what = "hero upgrade";
        } else if (zone.isBuildUpgradeZone()) {
            if (!HoldsTrue(zone, &GameEntity::hasAvailableUpgrade, &GameEntity::availableUpgrade) ||
                !zone.hasUpgradePrice())
                continue;
            pay.owed = zone.upgradePrice().value - paid;
            pay.what = "building upgrade";
        } else if (zone.isBotSpawnPoint() || zone.isGolemSpawnBuilding() || zone.isArmoury()) {
            if (bought || hidden || !active || !zone.hasBuildPrice())
                continue;
            pay.owed = zone.buildPrice().value - paid;
            pay.what = zone.isArmoury() ? "armoury" : zone.isGolemSpawnBuilding() ? "golem building" : "bot house";
        } else {
            continue;
        }
        if (pay.owed > 0)
            sight.zones.push_back(pay);
    }
    for (GameEntity building : Members(game, GameMatcher::AllOf({GameMatcher::Build, GameMatcher::BuildPurchased})))
        if (base_buildings::Bought(building))
            ++sight.boughtBuildings;
}

void ReadLevel(GameContext& game, Sight& sight) {
    sight.levelLoaded = MemberCount(game, GameMatcher::Level) > 0;
    for (GameEntity pad : Members(game, GameMatcher::StartAttackPoint))
        sight.attackPad = pad.hasBounds() ? std::optional(pad.bounds().value.center) : WhereIs(pad);
    for (GameEntity flag : Members(game, GameMatcher::WinnerFlag)) {
        sight.flag = WhereIs(flag);
        sight.flagAvailable = HoldsTrue(flag, &GameEntity::hasAvailableWinnerFlag, &GameEntity::availableWinnerFlag);
    }
    // The trader counts once it has come: before that it stands hidden. Only the panel's trader is visited: the one
    // who lays his buffs out on pads opens no panel.
    for (GameEntity trader : Members(game, GameMatcher::Trader))
        if ((!trader.hasTraderActive() || trader.traderActive().value) && !trader.hasTraderView())
            sight.trader = WhereIs(trader);
    // His panel opens on the rug before him, not at his feet: a hero stopped short beside him can stand in the
    // flag's zone instead, which takes the flag's offer in his place.
    if (sight.trader)
        for (GameEntity rug : Members(game, GameMatcher::VendorActivateZone))
            if (HoldsTrue(rug, &GameEntity::hasTraderActive, &GameEntity::traderActive))
                sight.trader = WhereIs(rug);
    // The game's own group of crosses: a group of the bot's making would join the game's observers and could
    // change the order in which the game's rules see a change.
    const auto crosses = Members(game, GameMatcher::ElytraTargetCross);
    for (GameEntity cross : crosses)
        if (ElytraStrikeActive(cross) && !cross.isElytraEndingProcess())
            sight.strikeCross = WhereIs(cross);
    for (GameEntity target : Members(game, GameMatcher::TargetPoint))
        if (auto at = WhereIs(target))
            sight.tutorialTargets.push_back(*at);
    for (GameEntity villager : Members(game, GameMatcher::Villager))
        if (auto at = WhereIs(villager)) {
            if (!villager.isFreeVillager())
                sight.cagedVillagers.push_back(*at);
            else if (!villager.isChestAppearedAfterSmoke() && villager.hasLockedVillagerView())
                if (const LockedVillagerView* view = villager.lockedVillagerView().value.get();
                    view && view->chest && view->ObjectToSpawn != SpawnObjectType::Empty)
                    sight.chestsToCome.push_back(*at);
        }
    for (GameEntity chest : Members(game, GameMatcher::AllOf({GameMatcher::ChestView, GameMatcher::Stack})))
        if (!chest.isOpen() && !chest.isJumping() && !chest.isChestIsEmpty())
            if (const ChestMoneyPackView* view = chest.chestView().Value.get();
                view && view->object().activeInHierarchy())
                sight.closedChests.push_back(view->transform().position());
}

void ReadVendor(UiContext& ui, Sight& sight) {
    for (UiEntity frame : Members(ui, UiMatcher::AllOf({UiMatcher::VendorUI, UiMatcher::VendorUIActivity})))
        sight.vendorOpen = sight.vendorOpen || frame.vendorUIActivity().Value;
    for (UiEntity button : Members(ui, UiMatcher::AllOf({UiMatcher::UIVendorButton, UiMatcher::UiPriceBuff,
                                                         UiMatcher::UiBuffCurrentCurrency}))) {
        const bool shown = !button.hasUiBuffButtonSetActive() || button.uiBuffButtonSetActive().value;
        const bool bought = button.hasUiBuffPurchased() && button.uiBuffPurchased().value;
        if (shown && !bought && !button.isBonusBuffUpgrade() &&
            button.uiBuffCurrentCurrency().value < button.uiPriceBuff().value)
            sight.vendorTakesGold = true;
    }
}

}  // namespace

Sight Look(Contexts& contexts, double time) {
    Sight sight;
    sight.time = time;
    GameContext& game = contexts.game;
    ReadProfile(game, sight);
    ReadBattle(game, sight);
    ReadCoins(game, sight);
    ReadZones(game, sight);
    ReadLevel(game, sight);
    ReadVendor(contexts.ui, sight);
    return sight;
}

}  // namespace playtest::campaign

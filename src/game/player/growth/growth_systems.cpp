/*
 * Keeps the hero's health, damage, speed, radii and area attack count in step with its levels,
 * buffs and skin bonuses. Systems react to a changed source, work out the figure and write it back
 * to the hero as a component. Vendor levels start at -1, nothing bought, and index the vendor
 * tables from 0; without a table entry the hero view's own default holds. A request changes a
 * level, and that change in turn triggers the systems that derive stats from it. The three
 * functions at the end put the systems into the caller's lists.
 */
#include "game/player/growth/growth_systems.h"

#include <algorithm>

#include "core/common/current_game.h"
#include "core/common/warden_form.h"
#include "core/configs/game_config.h"
#include "ecs/ecs.h"
#include "engine/ecs/rule.h"
#include "engine/scene/world.h"
#include "game/base/bot_spawn/building_rules.h"
#include "game/player/growth/hero_damage.h"
#include "game/player/view/player_start_point.h"
#include "game/player/view/player_view.h"

namespace {

using engine::ecs::Matcher;
using engine::ecs::Rule;

// Health and armour level follow the player level; the hero is healed to the new maximum.
class PlayerGrowUpHealthReactSystem final : public engine::ecs::ReactiveSystem<GameEntity> {
public:
    explicit PlayerGrowUpHealthReactSystem(GameContext& game)
        : ReactiveSystem(game, GameMatcher::UserDataPlayerLevel.Added()),
          heroes_(game, GameMatcher::AllOf({GameMatcher::Player, GameMatcher::PlayerView})) {}

private:
    // The player level lives on the user data entity, not on the hero, so the trigger comes from
    // there and the heroes are found through their own group.
    bool Filter(GameEntity e) const override { return e.isUserData() && e.hasUserDataPlayerLevel(); }

    void Execute(GameEntities profiles) override {
        for (GameEntity profile : profiles) {
            const int level = profile.userDataPlayerLevel().value;
            for (GameEntity hero : Members(heroes_)) {
                const int max = hero_stats::TableHealth(hero, level);
                hero.ReplaceHealth(max);
                hero.ReplaceMaxHealth(max);
                hero.ReplaceArmorLevel(level);
                hero.isDontShowHUDAfterLevelUp(true);
            }
        }
    }

    GameGroup heroes_;
};

// The weapon level the armoury gives becomes the hero's damage; the shop's preview shows the same weapon.
void SetWeaponLevel(const GameGroup& heroes, const GameGroup& previews, int level, int swordBuffDamage) {
    for (GameEntity hero : Members(heroes)) {
        // The level goes onto the hero before the damage is worked out, because FullDamage is
        // handed the hero and the buff but no level.
        hero.ReplaceWeaponLevel(level);
        // In warden form the warden's damage stands; otherwise a running sword buff stays in the damage.
        if (InWardenForm(hero))
            hero.ReplaceDamage(hero_stats::SkinAttackBonus(hero) + hero.playerView().value->Damage(level));
        else
            hero.ReplaceDamage(hero_stats::FullDamage(hero, swordBuffDamage));
    }
    for (GameEntity preview : Members(previews))
        preview.ReplaceWeaponLevel(level);
}

// A completed level puts the hero back at its start point with full health.
class PlayerRestoreInitialStateOnCompleteLevelStateReactSystem final : public engine::ecs::ReactiveSystem<StateEntity> {
public:
    PlayerRestoreInitialStateOnCompleteLevelStateReactSystem(StateContext& state, GameContext& game)
        : ReactiveSystem(state, StateMatcher::CompleteLevel.Added()),
          heroes_(game, GameMatcher::AllOf({GameMatcher::Player, GameMatcher::Position, GameMatcher::MaxHealth})) {}

private:
    // Raises a flag and nothing more: PlayerRestoreInitialStateReactSystem moves and heals the
    // hero. The group asks for MaxHealth because that system's filter does too, and a hero without
    // it would be marked to no effect.
    void Execute(StateEntities) override {
        for (GameEntity hero : Members(heroes_))
            hero.isPlayerRestoreInitialState(true);
    }

    GameGroup heroes_;
};

// The aura's ring shows while the hero fights beyond the border line and lives.
class PlayerShowBuffRadiusSystem final : public engine::ecs::IExecuteSystem {
public:
    explicit PlayerShowBuffRadiusSystem(GameContext& game)
        : heroes_(game,
                  GameMatcher::AllOf({GameMatcher::Unit, GameMatcher::Player, GameMatcher::PlayerShowBuffRadius})) {}

    void Execute() override {
        for (GameEntity hero : Members(heroes_)) {
            const bool beyond = hero.isPlayerBeyondFrontBorderLine();
            // The ring's value is compared first, so a hero that stays beyond the line in combat
            // mode with the ring showing causes no further writes here.
            if (beyond && !hero.playerShowBuffRadius().value && hero.isCombatMode())
                hero.ReplacePlayerShowBuffRadius(true);
            // Runs after the test above and has the last word: a dead hero that is still beyond
            // the line and in combat mode passes the first test, yet ends with the ring off.
            if ((!beyond && hero.playerShowBuffRadius().value) || !hero.isCombatMode() || !hero.isAlive())
                hero.ReplacePlayerShowBuffRadius(false);
        }
    }

private:
    GameGroup heroes_;
};

class PlayerRestoreInitialStateReactSystem final : public engine::ecs::ReactiveSystem<GameEntity> {
public:
    PlayerRestoreInitialStateReactSystem(GameContext& game, engine::World& world)
        : ReactiveSystem(game, GameMatcher::PlayerRestoreInitialState.Added()), world_(world) {}

private:
    bool Filter(GameEntity e) const override { return e.isPlayer() && e.hasMaxHealth(); }
    void Execute(GameEntities heroes) override {
        for (GameEntity hero : heroes) {
            // The start point is asked of the world at the moment of the restore, so nothing is
            // kept here that a new level could make stale.
            hero.ReplacePosition(PlayerStartPoint::Position(world_));
            // Uses the stored maximum, which PlayerGrowUpHealthReactSystem and
            // PlayerAppliedMultiplierEffect keep up to date, instead of reading the health table
            // again.
            hero.ReplaceHealth(hero.maxHealth().value);
            hero.systemTriggerSaveData(true);
        }
    }

    engine::World& world_;
};

// A level of a vendor table, kept within -1 and the table's end so a stored level can never read past it.
int LevelIn(int level, int max) {
    // The inner max lifts a table end below -1 up to -1, because std::clamp is undefined when its
    // lower bound exceeds the upper. With a max of 4, level 7 becomes 4 and level -3 becomes -1;
    // with a max of -5 every level becomes -1.
    return std::clamp(level, -1, std::max(max, -1));
}

// Returns a pointer into the table, or null when the level has no entry, so callers can tell a
// missing entry from a stored 0. In a table of five, levels 0 to 4 have an entry while -1 and 5
// give null. The sign is tested before the cast, since a negative level would turn into a huge
// index. The pointer holds only as long as the vector is not resized.
template <class T>
const T* Entry(const std::vector<T>& table, int level) {
    return level >= 0 && static_cast<std::size_t>(level) < table.size() ? &table[static_cast<std::size_t>(level)]
                                                                        : nullptr;
}

// Three sources in falling order: a running buff's fixed radius, the table entry for the bought
// level, the view's default. The buff replaces the bought radius and is not added to it. With a
// buff of 12 and a table value of 7 the result is 12 while the buff runs and 7 after it. The hero
// must have a PlayerView, which the filters of the calling systems ensure.
float MagnetRadius(GameEntity hero, const HeroVendorTables& vendor, float buffMagnet) {
    if (hero.hasMagnetBuffActive() && hero.magnetBuffActive().value)
        return buffMagnet;
    // A hero without the level component counts as -1, which Entry answers with null, so the
    // default on the next line applies.
    const float* v =
        Entry(vendor.magnetValue, hero.hasPlayerMagnetLevelUpgrade() ? hero.playerMagnetLevelUpgrade().value : -1);
    return v != nullptr ? *v : hero.playerView().value->magnetRadius;
}

// Same order of sources as MagnetRadius, with the aura's own buff, table and default, and the same
// need for a PlayerView.
float AuraRadius(GameEntity hero, const HeroVendorTables& vendor, float buffAura) {
    if (hero.hasAuraBuffActive() && hero.auraBuffActive().value)
        return buffAura;
    const float* v =
        Entry(vendor.auraValue, hero.hasPlayerAuraLevelUpgrade() ? hero.playerAuraLevelUpgrade().value : -1);
    return v != nullptr ? *v : hero.playerView().value->buffRadius;
}

// Serves both the start and the end of the buff: the component stays and its value is replaced, so
// a change to false triggers this too, and MagnetRadius then falls back to the bought level or the
// default.
class PlayerMagnetBuffReactiveSystem final : public engine::ecs::ReactiveSystem<GameEntity> {
public:
    PlayerMagnetBuffReactiveSystem(GameContext& game, const GameConfig& config, const HeroVendorTables& vendor)
        : ReactiveSystem(game, GameMatcher::MagnetBuffActive.Added()), buff_(config.buffMagnet), vendor_(vendor) {}

private:
    bool Filter(GameEntity e) const override { return e.hasMagnetBuffActive() && e.hasPlayerView(); }
    void Execute(GameEntities heroes) override {
        for (GameEntity hero : heroes)
            hero.ReplacePlayerCollectMoneyRadius(MagnetRadius(hero, vendor_, buff_));
    }

    float buff_;
    // Held by reference, so the tables must outlive the system.
    const HeroVendorTables& vendor_;
};

// Works for the aura as the magnet system does for the money radius: the radius is worked out
// again on either value of the buff, so no earlier radius has to be remembered.
class PlayerAuraBuffReactiveSystem final : public engine::ecs::ReactiveSystem<GameEntity> {
public:
    PlayerAuraBuffReactiveSystem(GameContext& game, const GameConfig& config, const HeroVendorTables& vendor)
        : ReactiveSystem(game, GameMatcher::AuraBuffActive.Added()), buff_(config.buffAura), vendor_(vendor) {}

private:
    bool Filter(GameEntity e) const override { return e.hasAuraBuffActive() && e.hasPlayerView(); }
    void Execute(GameEntities heroes) override {
        for (GameEntity hero : heroes)
            hero.ReplacePlayerBuffRadius(AuraRadius(hero, vendor_, buff_));
    }

    float buff_;
    const HeroVendorTables& vendor_;
};

// The rewarded sword buff: out of the warden form the damage is rebuilt from its sources, so an ending buff can
// never take the hero below its table damage.
class PlayerMeleWeaponBuffReactiveSystem final : public engine::ecs::ReactiveSystem<GameEntity> {
public:
    PlayerMeleWeaponBuffReactiveSystem(GameContext& game, const GameConfig& config)
        : ReactiveSystem(game, GameMatcher::MeleWeaponBuffActive.Added()), buff_(config.buffMeleWeapon) {}

private:
    bool Filter(GameEntity e) const override { return e.hasMeleWeaponBuffActive() && e.hasDamage(); }
    void Execute(GameEntities heroes) override {
        for (GameEntity hero : heroes) {
            if (!InWardenForm(hero) && hero.hasPlayerView()) {
                hero.ReplaceDamage(hero_stats::FullDamage(hero, buff_));
                continue;
            }
            // In warden form, or without a view, the damage is not rebuilt but shifted by the
            // buff. With a buff of 10, a damage of 40 goes to 50 at the start and back to 40 at
            // the end.
            const int d = hero.damage().value;
            if (hero.meleWeaponBuffActive().value)
                hero.ReplaceDamage(d + buff_);
            else if (d > buff_)
                hero.ReplaceDamage(d - buff_);
        }
    }

    int buff_;
};

// Raises or lowers one vendor level; a lowering ends the pass.
class PlayerVendorUpgradeLevelUpReactiveSystem final : public engine::ecs::ReactiveSystem<GameEntity> {
public:
    explicit PlayerVendorUpgradeLevelUpReactiveSystem(GameContext& game)
        : ReactiveSystem(game, {GameMatcher::RequestBuffLevelUp.Added(), GameMatcher::PlayerSpeedLevelDown.Added(),
                                GameMatcher::PlayerAuraLevelDown.Added(), GameMatcher::PlayerMagnetLevelDown.Added(),
                                GameMatcher::PlayerAoeAttackLevelDown.Added()}),
          heroes_(game, GameMatcher::Player) {}

private:
    void Execute(GameEntities requests) override {
        GameEntity hero = FirstMember(heroes_);
        if (hero.null())
            return;
        for (GameEntity request : requests) {
            // One request entity may carry a raise and a lowering; the raise is applied first.
            if (request.hasRequestBuffLevelUp())
                Raise(hero, request.requestBuffLevelUp().value);
            if (LowerFirst(hero, request))
                return;
            request.Destroy();
        }
    }

    // Moves one level up by one step, at most to its maximum; at the maximum the request changes
    // nothing. From -1 the first step gives 0, the first entry of the table. The hero must already
    // have the level and maximum components, which are read here without a test. Replacing the
    // level is what makes the stat systems below recompute.
    static void Raise(GameEntity hero, ButtonType type) {
        switch (type) {
            case ButtonType::Speed:
                if (hero.playerSpeedLevelUpgrade().value < hero.playerMaxSpeedLevelUpgrade().value)
                    hero.ReplacePlayerSpeedLevelUpgrade(hero.playerSpeedLevelUpgrade().value + 1);
                break;
            case ButtonType::Aura:
                if (hero.playerAuraLevelUpgrade().value < hero.playerMaxAuraLevelUpgrade().value)
                    hero.ReplacePlayerAuraLevelUpgrade(hero.playerAuraLevelUpgrade().value + 1);
                break;
            case ButtonType::Magnet:
                if (hero.playerMagnetLevelUpgrade().value < hero.playerMaxMagnetLevelUpgrade().value)
                    hero.ReplacePlayerMagnetLevelUpgrade(hero.playerMagnetLevelUpgrade().value + 1);
                break;
            case ButtonType::AoeAttack:
                if (hero.playerAoeAttackLevelUpgrade().value < hero.playerMaxAoeAttackLevelUpgrade().value)
                    hero.ReplacePlayerAoeAttackLevelUpgrade(hero.playerAoeAttackLevelUpgrade().value + 1);
                break;
            // Other button types carry no vendor level and change nothing.
            default:
                break;
        }
    }

    // Lowers at most one level per call, tried in the order speed, aura, magnet, area attack. A
    // level can go from 0 to -1, back to nothing bought, but no lower: a flag on a level already
    // at -1 is passed over and the next one is tried. The result tells Execute whether a level was
    // lowered.
    static bool LowerFirst(GameEntity hero, GameEntity request) {
        if (request.isPlayerSpeedLevelDown() && hero.playerSpeedLevelUpgrade().value >= 0) {
            hero.ReplacePlayerSpeedLevelUpgrade(hero.playerSpeedLevelUpgrade().value - 1);
            return true;
        }
        if (request.isPlayerAuraLevelDown() && hero.playerAuraLevelUpgrade().value >= 0) {
            hero.ReplacePlayerAuraLevelUpgrade(hero.playerAuraLevelUpgrade().value - 1);
            return true;
        }
        if (request.isPlayerMagnetLevelDown() && hero.playerMagnetLevelUpgrade().value >= 0) {
            hero.ReplacePlayerMagnetLevelUpgrade(hero.playerMagnetLevelUpgrade().value - 1);
            return true;
        }
        if (request.isPlayerAoeAttackLevelDown() && hero.playerAoeAttackLevelUpgrade().value >= 0) {
            hero.ReplacePlayerAoeAttackLevelUpgrade(hero.playerAoeAttackLevelUpgrade().value - 1);
            return true;
        }
        return false;
    }

    GameGroup heroes_;
};

// A stored level outside its table is brought to the nearer bound before any rule reads the table with it.
void ClampLevels(GameEntity hero) {
    auto clamp = [](int level, int max) { return LevelIn(level, max); };
    // Needs both components: with no maximum there is no bound to clamp to, and the level stays as
    // it is. Entry's own range test still covers such a level when a table is read.
    if (hero.hasPlayerSpeedLevelUpgrade() && hero.hasPlayerMaxSpeedLevelUpgrade()) {
        const int v = clamp(hero.playerSpeedLevelUpgrade().value, hero.playerMaxSpeedLevelUpgrade().value);
        // Writes only a real change, here and for the other three levels. Replacing a level raises
        // the trigger of the systems that call this function, so writing the same value would
        // queue the hero again on every pass. A stored 9 with a maximum of 4 is written once as 4;
        // the pass that follows finds nothing to correct.
        if (v != hero.playerSpeedLevelUpgrade().value)
            hero.ReplacePlayerSpeedLevelUpgrade(v);
    }
    if (hero.hasPlayerAuraLevelUpgrade() && hero.hasPlayerMaxAuraLevelUpgrade()) {
        const int v = clamp(hero.playerAuraLevelUpgrade().value, hero.playerMaxAuraLevelUpgrade().value);
        if (v != hero.playerAuraLevelUpgrade().value)
            hero.ReplacePlayerAuraLevelUpgrade(v);
    }
    if (hero.hasPlayerMagnetLevelUpgrade() && hero.hasPlayerMaxMagnetLevelUpgrade()) {
        const int v = clamp(hero.playerMagnetLevelUpgrade().value, hero.playerMaxMagnetLevelUpgrade().value);
        if (v != hero.playerMagnetLevelUpgrade().value)
            hero.ReplacePlayerMagnetLevelUpgrade(v);
    }
    if (hero.hasPlayerAoeAttackLevelUpgrade() && hero.hasPlayerMaxAoeAttackLevelUpgrade()) {
        const int v = clamp(hero.playerAoeAttackLevelUpgrade().value, hero.playerMaxAoeAttackLevelUpgrade().value);
        if (v != hero.playerAoeAttackLevelUpgrade().value)
            hero.ReplacePlayerAoeAttackLevelUpgrade(v);
    }
}

// Speed, aura radius and magnet radius from the bought levels, the speed effect and the skin's speed bonus.
class PlayerVendorUpgradeLeveReactiveSystem final : public engine::ecs::ReactiveSystem<GameEntity> {
public:
    PlayerVendorUpgradeLeveReactiveSystem(GameContext& game, const GameConfig& config, const HeroVendorTables& vendor)
        : ReactiveSystem(
              game, {GameMatcher::PlayerSpeedLevelUpgrade.Added(), GameMatcher::PlayerAuraLevelUpgrade.Added(),
                     GameMatcher::PlayerMagnetLevelUpgrade.Added(), GameMatcher::PlayerHaveSpeedEffect.AddedOrRemoved(),
                     GameMatcher::SpeedUp.AddedOrRemoved()}),
          buffMagnet_(config.buffMagnet),
          buffAura_(config.buffAura),
          vendor_(vendor) {}

private:
    // Asks for all three levels, because one run rewrites speed and both radii whichever of the
    // triggers fired.
    bool Filter(GameEntity e) const override {
        return e.hasPlayerView() && e.hasPlayerSpeedLevelUpgrade() && e.hasPlayerAuraLevelUpgrade() &&
               e.hasPlayerMagnetLevelUpgrade();
    }

    void Execute(GameEntities heroes) override {
        for (GameEntity hero : heroes) {
            // Comes first, since the calls below read the tables with these levels.
            ClampLevels(hero);
            const hero_stats::Speeds speeds = hero_stats::SpeedsFromLevel(hero, vendor_);
            hero.ReplaceMovementSpeed(speeds.movement);
            hero.ReplaceTurningSpeed(speeds.turning);
            // Goes through the same functions as the buff systems, so buying a level or gaining a
            // speed effect while an aura or magnet buff runs does not cut the buffed radius short.
            hero.ReplacePlayerBuffRadius(AuraRadius(hero, vendor_, buffAura_));
            hero.ReplacePlayerCollectMoneyRadius(MagnetRadius(hero, vendor_, buffMagnet_));
        }
    }

    float buffMagnet_;
    float buffAura_;
    const HeroVendorTables& vendor_;
};

// Turns the area attack level into the count stored on the hero. This level has a system of its
// own because no other stat depends on it.
class PlayerAoeAttackLevelUpgadeReactSystem final : public engine::ecs::ReactiveSystem<GameEntity> {
public:
    PlayerAoeAttackLevelUpgadeReactSystem(GameContext& game, const HeroVendorTables& vendor)
        : ReactiveSystem(game, GameMatcher::PlayerAoeAttackLevelUpgrade.Added()), vendor_(vendor) {}

private:
    bool Filter(GameEntity e) const override { return e.hasPlayerAoeAttackLevelUpgrade() && e.hasPlayerView(); }
    void Execute(GameEntities heroes) override {
        for (GameEntity hero : heroes) {
            // Clamps all four vendor levels, not just this one; a correction to another level then
            // triggers the speed and radius system.
            ClampLevels(hero);
            const int* count = Entry(vendor_.aoeAttackValue, hero.playerAoeAttackLevelUpgrade().value);
            // At level -1 Entry gives null and the view's default count is stored, so lowering the
            // level from 0 takes the hero back to that default.
            hero.ReplacePlayerBuffAoeAttack(count != nullptr ? *count : hero.playerView().value->buffAoeAttack);
        }
    }

    const HeroVendorTables& vendor_;
};

// A skin's attack or health bonus changed: damage and health are rebuilt with it.
class PlayerAppliedMultiplierEffect final : public engine::ecs::ReactiveSystem<GameEntity> {
public:
    PlayerAppliedMultiplierEffect(GameContext& game, const GameConfig& config)
        : ReactiveSystem(game, {GameMatcher::AttackUp.AddedOrRemoved(), GameMatcher::HealthUp.AddedOrRemoved()}),
          game_(game),
          buff_(config.buffMeleWeapon) {}

private:
    bool Filter(GameEntity e) const override { return e.hasPlayerView() && e.playerView().value; }

    void Execute(GameEntities heroes) override {
        // Read once, ahead of the loop, as the player level belongs to the game and not to a
        // single hero.
        const int level = HeroLevel(game_, 1);
        for (GameEntity hero : heroes) {
            hero.ReplaceDamage(hero_stats::FullDamage(hero, buff_));
            const int health = hero_stats::TableHealth(hero, level);
            // Health and maximum get the same figure, so a change of either skin bonus also leaves
            // the hero at full health.
            hero.ReplaceHealth(health);
            hero.ReplaceMaxHealth(health);
        }
    }

    GameContext& game_;
    int buff_;
};

}  // namespace

void AddPlayerGrowthSystems(engine::ecs::Feature& list, Contexts& contexts, const GameConfig& config) {
    list.Add<PlayerGrowUpHealthReactSystem>(contexts.game);
    // The armoury's weapon level: back to 0 once a main level is left (the armoury hides), 1 once it is bought, and
    // one above its upgrade level after an upgrade.
    GameContext& game = contexts.game;
    // The lambda owns its two groups and a copy of the sword buff. Each rule below takes its own
    // copy, so nothing refers to this function's locals once it has returned.
    const auto weaponLevel =
        [heroes = GameGroup(game, GameMatcher::AllOf({GameMatcher::Player, GameMatcher::PlayerView})),
         previews = GameGroup(game, GameMatcher::AllOf({GameMatcher::SkinZerirUI, GameMatcher::PlayerSkinNumber})),
         sword = config.buffMeleWeapon](int level) { SetWeaponLevel(heroes, previews, level, sword); };
    // The filter refers to the game context itself, which must therefore outlive the rule. On a
    // bonus level the button leaves the weapon level as it is.
    list.Add<Rule<InputEntity>>(
        "PlayerDownGradeDamageOnArmouryHiddenReactSystem", contexts.input, InputMatcher::ButtonCompleteGame.Added(),
        [&game](InputEntity) { return !OnBonusLevel(game); }, [weaponLevel](InputEntities) { weaponLevel(0); });
    // Level 1 matches the upgrade rule below, where an upgrade level of 0 also gives 0 + 1 = 1.
    list.Add<Rule<GameEntity>>(
        "PlayerGrowUpDamageOnArmouryPurchasedReactSystem", game, GameMatcher::BuildPurchase.Added(),
        [](GameEntity e) { return e.isBuild() && e.isArmoury(); }, [weaponLevel](GameEntities) { weaponLevel(1); });
    list.Add<Rule<GameEntity>>(
        "PlayerGrowUpDamageOnArmouryUpgradeReactSystem", game, GameMatcher::BuildUpgradeLevel.Added(),
        [](GameEntity e) {
            // An upgrade level can be set on an armoury that is not bought yet; without the Bought
            // test it would already raise the hero's damage.
            return e.isBuild() && e.isArmoury() && e.hasBuildUpgradeLevel() && base_buildings::Bought(e);
        },
        [weaponLevel](GameEntities armouries) {
            // An upgrade level of 2 gives weapon level 3. With several armouries in one batch the
            // last one decides, as each call overwrites the level.
            for (GameEntity armoury : armouries)
                weaponLevel(armoury.buildUpgradeLevel().value + 1);
        });
}

// Works together with AddPlayerBuffSystems, which adds the system that answers the flag raised
// here.
void AddPlayerRestoreOnCompleteLevelSystem(engine::ecs::Feature& list, Contexts& contexts) {
    list.Add<PlayerRestoreInitialStateOnCompleteLevelStateReactSystem>(contexts.state, contexts.game);
}

// The system that changes vendor levels is added ahead of the two that turn levels into stats, so
// a bought level can take effect in the same pass. Four of the systems keep a reference to
// settings.vendor, so the settings must live as long as the list.
void AddPlayerBuffSystems(engine::ecs::Feature& list, Contexts& contexts, engine::World& world,
                          const GameConfig& config, const HeroSettings& settings) {
    list.Add<PlayerShowBuffRadiusSystem>(contexts.game);
    list.Add<PlayerRestoreInitialStateReactSystem>(contexts.game, world);
    list.Add<PlayerMagnetBuffReactiveSystem>(contexts.game, config, settings.vendor);
    list.Add<PlayerAuraBuffReactiveSystem>(contexts.game, config, settings.vendor);
    list.Add<PlayerMeleWeaponBuffReactiveSystem>(contexts.game, config);
    list.Add<PlayerVendorUpgradeLevelUpReactiveSystem>(contexts.game);
    list.Add<PlayerVendorUpgradeLeveReactiveSystem>(contexts.game, config, settings.vendor);
    list.Add<PlayerAoeAttackLevelUpgadeReactSystem>(contexts.game, settings.vendor);
    list.Add<PlayerAppliedMultiplierEffect>(contexts.game, config);
}

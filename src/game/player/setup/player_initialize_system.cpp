/*
 * Brings the hero into the game: finds the views of the hero, the warden and the pig in the scene,
 * creates an entity for each, and fills the hero's with starting values from its view and the
 * settings. Initialize drives the rest: Build adds the data, RegisterListeners subscribes the view
 * to it, and MakeStack gives each coin stack an entity of its own. The scene lookups that can
 * throw come before the first entity is created, so an incomplete scene leaves no half-built hero
 * behind. The request to load saved data goes out last.
 */
#include "game/player/setup/player_initialize_system.h"

#include <stdexcept>

#include "core/common/current_game.h"
#include "core/common/game_time.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/world.h"
#include "engine/time/frame_clock.h"
#include "game/player/effects/pig_transport_view.h"
#include "game/player/view/player_start_point.h"
#include "game/player/view/player_view.h"
#include "game/player/warden/warden_view.h"

namespace {

class PlayerInitializeSystem final : public engine::ecs::IInitializeSystem {
public:
    // The game context and the world are held by reference and must outlive the system.
    PlayerInitializeSystem(GameContext& game, engine::World& world, const HeroSettings& settings)
        : game_(game), world_(world), settings_(settings) {}

    void Initialize() override {
        // A missing view ends the set-up with a message of its own; past these checks all three
        // are used without a test.
        PlayerView* view = world_.FindBehaviour<PlayerView>(true);
        WardenView* warden = world_.FindBehaviour<WardenView>(true);
        PigTransportView* pig = world_.FindBehaviour<PigTransportView>(true);
        if (view == nullptr)
            throw std::runtime_error("Player was not found at current scene!");
        if (warden == nullptr)
            throw std::runtime_error("WardenView was not found at current scene!");
        if (pig == nullptr)
            throw std::runtime_error("PigTransportView was not found at current scene!");
        // This lookup throws too when the scene has no marker, so it also belongs before
        // CreateEntity.
        const engine::Vec3 start = PlayerStartPoint::Position(world_);

        GameEntity e = game_.CreateEntity();
        // The view is tied to its entity first, because its handlers read the skin number and the
        // sword buff back from that entity.
        view->Init(e);
        Build(e, *view, start);
        RegisterListeners(e, *view);
        e.AddHealthUp(0);
        e.AddAttackUp(0);
        e.AddSpeedUp(0);
        // These two subscriptions stand apart from RegisterListeners, so a search for what the
        // view listens to has to cover both places.
        e.AddAbilityStateTypeListener(*view);
        e.AddAbilityTypeListener(*view);

        MakeStack(view->goldStack.get(), true);
        MakeStack(view->silverStack.get(), false);
        pig->Init(game_.CreateEntity());
        warden->Init(game_.CreateEntity());
        // Comes last so that the starting values and the listeners are in place before a stored
        // record is applied.
        e.systemTriggerLoadData(true);
    }

private:
    // Meant for a fresh entity, once: components are added here, not replaced.
    void Build(GameEntity e, PlayerView& view, engine::Vec3 start) {
        const PlayerCombatProperties& p = view.CombatProperties();
        const HeroVendorTables& vendor = settings_.vendor;
        // A hero made before the profile has a level starts on the first.
        const int level = HeroLevel(game_, 1);
        e.isUnit(true);
        e.isPlayer(true);
        e.isVirtualCameraTarget(true);
        // The one flag on the view decides both, so the hero is exactly one of the two.
        e.isWarrior(view.isMelee);
        e.isArcher(!view.isMelee);
        e.AddDataKey("zerir");
        e.AddWardenActive(false);
        e.AddPlayerView(engine::Ref<PlayerView>(&view));
        // The position comes from the start marker, while the rotation is the one the view already
        // has in the scene.
        e.AddPosition(start);
        e.AddRotation(view.transform().rotation());
        e.AddPlayerPoint(start);
        e.AddSpendingIngotPoint(view.spendingIngotPoint);
        e.AddVisibilityDisabled(false);
        e.AddMovementSpeed(view.movementSpeed);
        e.AddTurningSpeed(view.turningSpeed);
        e.AddAccelerationCurve(view.acceleration);
        // Holds a moment in game time, not a flag.
        e.AddStop(Now(world_));
        e.AddArmorLevel(level);
        e.AddWeaponLevel(0);
        // Health and its maximum use the same level, so the hero starts at full health. With a
        // table of {100, 150, 200}, level 1 reads 150 and level 5 is held at 200.
        e.AddHealth(view.Health(level));
        e.AddMaxHealth(view.Health(level));
        e.AddArmor(0);
        e.AddMaxArmor(settings_.maxArmorValue);
        e.AddDamage(view.Damage(0));
        e.AddPlayerCollectMoneyRadius(view.magnetRadius);
        e.AddPlayerMoneyCollectionAdditionalRadius(0.0f);
        e.AddPlayerBuffRadius(view.buffRadius);
        e.AddPlayerBuffHealth(view.buffHealth);
        e.AddPlayerBuffDamage(view.buffDamage);
        e.AddPlayerBuffAttackRate(view.buffAttackRate);
        e.AddPlayerBuffAoeAttack(view.buffAoeAttack);
        e.AddPlayerShowBuffRadius(false);
        e.AddBuffHealth(0);
        e.AddBuffDamage(0);
        e.AddBuffAttackRate(1.0f);
        e.AddMagnetBuffActive(false);
        e.AddAuraBuffActive(false);
        e.AddMeleWeaponBuffActive(false);
        e.AddPlayerDelayTimerForHeal(view.delayHealTime);
        e.AddPlayerDelayTimerForHealCounter(0.0f);
        e.AddAttackRange(p.attackRange);
        e.AddAttackRecharge(p.attackRate);
        e.AddAttackDuration(p.attackDuration);
        // The accuracy curve is optional, so whoever reads it has to check first that the entity
        // has one.
        if (view.HasRangeProperties())
            e.AddAccuracyCurve(view.rangeProperties.accuracy);
        e.AddPlayerSpeedLevelUpgrade(0);
        e.AddPlayerAuraLevelUpgrade(0);
        e.AddPlayerMagnetLevelUpgrade(0);
        e.AddPlayerAoeAttackLevelUpgrade(0);
        // The upper limits are derived from the vendor tables, so they follow a change in the
        // settings without an edit here.
        e.AddPlayerMaxSpeedLevelUpgrade(HeroVendorTables::MaxLevel(vendor.speedValue));
        e.AddPlayerMaxAuraLevelUpgrade(HeroVendorTables::MaxLevel(vendor.auraValue));
        e.AddPlayerMaxMagnetLevelUpgrade(HeroVendorTables::MaxLevel(vendor.magnetValue));
        e.AddPlayerMaxAoeAttackLevelUpgrade(HeroVendorTables::MaxLevel(vendor.aoeAttackValue));
        // Equipped with skin 0 is the default look, the one in which the armour pieces are shown.
        e.AddIsPlayerEquip(true);
        e.AddPlayerSkinNumber(0);
    }

    // A new handler on the view needs a line here as well, or its event will not reach it.
    void RegisterListeners(GameEntity e, PlayerView& view) {
        e.AddPositionListener(view);
        e.AddRotationListener(view);
        e.AddVelocityListener(view);
        e.AddVelocityRatioListener(view);
        e.AddDeathListener(view);
        e.AddWeaponLevelListener(view);
        e.AddStartAttackListener(view);
        e.AddCompletelyHealthyListener(view);
        e.AddPlayerHealingListener(view);
        e.AddPlayerHealingRemovedListener(view);
        e.AddArmorLevelListener(view);
        e.AddArmorMaterialListener(view);
        e.AddHitHighlightListener(view);
        e.AddPlayerBeyondFrontBorderLineListener(view);
        e.AddPlayerShowBuffRadiusListener(view);
        e.AddPlayerRestoreInitialStateListener(view);
        e.AddHitJumpAnimationListener(view);
        e.AddPlayerBuffRadiusListener(view);
        e.AddMeleWeaponBuffActiveListener(view);
        e.AddMagnetBuffActiveListener(view);
        // The level-up is heard on the profile's entity, not the hero's. With no live profile at
        // this moment the subscription is skipped.
        if (GameEntity profile = game_.userDataEntity(); profile.alive())
            profile.AddPlayerLevelUpListener(view);
        e.AddVisibilityDisabledListener(view);
        e.AddPlayerMaterialListener(view);
        e.AddIsPlayerEquipListener(view);
        e.AddPlayerSkinNumberListener(view);
    }

    // The entity is made even when the object is null or carries no game view, so the count exists
    // either way.
    void MakeStack(engine::SceneObject* stackObject, bool gold) {
        GameEntity s = game_.CreateEntity();
        if (stackObject != nullptr)
            if (auto* stackView = stackObject->GetBehaviour<MonoBehAdvGame>())
                stackView->Init(s);
        s.isStack(true);
        s.isGold(gold);
        s.isGoldMoneyStack(gold);
        s.isSilver(!gold);
        s.isSilverMoneyStack(!gold);
        s.AddCount(0);
        // An empty stack starts with no size at all, to match its count of 0.
        s.AddScale({0.0f, 0.0f, 0.0f});
    }

    GameContext& game_;
    engine::World& world_;
    // A copy, so the caller's settings need not live on after construction.
    HeroSettings settings_;
};

}  // namespace

std::unique_ptr<engine::ecs::ISystem> MakePlayerInitializeSystem(GameContext& game, engine::World& world,
                                                                 const HeroSettings& settings) {
    return std::make_unique<PlayerInitializeSystem>(game, world, settings);
}

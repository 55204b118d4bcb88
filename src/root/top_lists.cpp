/*
 * Builds the running list of the whole application as two nested groups. GameCoreSystems adds
 * storage, input, audio, profile, state and outside-service groups, and then GameSystems as one
 * entry that holds the gameplay groups. Both constructors do the wiring: they read config records,
 * take clocks, worlds and stores from the run, and hand each group what it needs, so the order of
 * the Add calls matters. Several callbacks keep references to the run, the contexts or config
 * tables and read them long after construction, so those objects must outlive the lists.
 */
#include "root/top_lists.h"

#include "ads/interstitial/interstitial_systems.h"
#include "ads/rewarded/player_bonus_systems.h"
#include "ads/rewarded/reward_config.h"
#include "ads/rewarded/reward_systems.h"
#include "core/app/app_run.h"
#include "core/app/application_state_transition_systems.h"
#include "core/app/preview_scene.h"
#include "core/audio/audio_systems.h"
#include "core/common/time_stopper_systems.h"
#include "core/configs/core_read_configs.h"
#include "core/configs/game_config.h"
#include "core/input/input_group_systems.h"
#include "core/profile/user_data_systems.h"
#include "core/storage/data_storage_systems.h"
#include "core/storage/save/save_systems.h"
#include "engine/app/runtime.h"
#include "engine/physics/physics_scene.h"
#include "engine/platform/input.h"
#include "engine/platform/platform.h"
#include "engine/resources/asset_pack.h"
#include "engine/resources/resources.h"
#include "engine/scene/scene_loader.h"
#include "engine/scene/world.h"
#include "engine/time/frame_clock.h"
#include "engine/time/random.h"
#include "engine/tween/tween_manager.h"
#include "game/base/armoury/armoury_systems.h"
#include "game/base/base_systems.h"
#include "game/base/bot_spawn/bot_spawn_building_systems.h"
#include "game/base/bot_wait_area/bot_wait_area_systems.h"
#include "game/base/elytra/elytra_wings_systems.h"
#include "game/base/gold_help/help_with_gold_systems.h"
#include "game/base/golem/golem_building_systems.h"
#include "game/base/launcher/launcher_systems.h"
#include "game/base/money/money_systems.h"
#include "game/base/player_upgrade/player_upgrade_building_systems.h"
#include "game/base/storage/storage_systems.h"
#include "game/base/zones/general_systems.h"
#include "game/base/zones/spend_money_systems.h"
#include "game/base/zones/upgrade_building_systems.h"
#include "game/levels/bonus/level_change_portal.h"
#include "game/levels/camera/game_camera_systems.h"
#include "game/levels/flag/winner_flag_systems.h"
#include "game/levels/ground/cursed_ground_systems.h"
#include "game/levels/loading/game_levels_systems.h"
#include "game/levels/table/level_tables.h"
#include "game/levels/tutorial/future_state_systems.h"
#include "game/levels/tutorial/tutorial_steps.h"
#include "game/levels/tutorial/tutorial_systems.h"
#include "game/player/ability/abilities_config.h"
#include "game/player/ability/ability_systems.h"
#include "game/player/effects/player_effect_systems.h"
#include "game/player/player_systems.h"
#include "game/player/projectiles/projectile_systems.h"
#include "game/player/warden/warden_dungeon_systems.h"
#include "game/player/warden/warden_systems.h"
#include "game/trade/shop/new_skin_config.h"
#include "game/trade/shop/shop_state.h"
#include "game/trade/trader/trader_systems.h"
#include "game/trade/trader/vendor_config.h"
#include "game/units/animals/animal_config.h"
#include "game/units/units_systems.h"
#include "game/units/wait_points/warrior_pool.h"
#include "meta/infrastructure/meta_infrastructure_systems.h"
#include "meta/infrastructure/village_scene_switch.h"
#include "root/village_scene_hooks.h"
#include "services/advertising/ad_mediation_config.h"
#include "services/advertising/adv_service.h"
#include "services/advertising/adv_systems.h"
#include "services/analytics/analytic_systems.h"
#include "services/analytics/analytics_config.h"
#include "services/analytics/analytics_service.h"
#include "services/analytics/game_event.h"
#include "services/local_services.h"
#include "ui/debug/debug_systems.h"
#include "ui/debug/debug_views.h"
#include "ui/feedbacks/feedbacks_config.h"
#include "ui/feedbacks/feedbacks_systems.h"
#include "ui/ui_systems.h"

namespace {

// Joins values from two records: the transition time comes from the meta config, the interstitial
// limits from the reward config. The meta state's factory calls this when it runs, so the values
// are read then and not while the top list is being built.
VillageSceneSwitchSettings VillageSwitchSettings(AppRun& run) {
    const RewardConfig& reward = run.configs.GetConfig<RewardConfig>();
    VillageSceneSwitchSettings settings;
    settings.sceneTransitionDuration = run.configs.GetConfig<MetaConfig>().SceneTransitionDuration;
    settings.minTimeToLaunchInterstitialOnMetaEntrance = reward.MinTimeToLaunchInterstitialOnMetaEntrance();
    settings.minTimeToLaunchInterstitialOnMetaExit = reward.MinTimeToLaunchInterstitialOnMetaExit();
    settings.interstitialOvertime = reward.interstitialOvertime;
    return settings;
}

// The visit goes straight to the event analytics, when the run has a service.
VillageSceneHooks VillageHooks(AppRun& run) {
    // Starts from the root's ready set of hooks and sets just the visit report; whatever else that
    // set holds stays as it was made.
    VillageSceneHooks hooks = MakeVillageSceneHooks(run);
    // Holds the run by reference, so the hooks must not outlive it. The analytics service is
    // looked up at the moment of the report, so one that was registered after the hooks were made
    // is still found.
    hooks.reportVisit = [&run](int seconds) {
        AnalyticContext& analytic = run.contexts.analytic;
        // Two separate things can be absent: the component that carries the service, checked here
        // before it is read, and the pointer inside it, checked below. In both cases the visit is
        // dropped; nothing is queued for later.
        if (!analytic.hasEventAnalyticsService())
            return;
        if (const auto& service = analytic.eventAnalyticsService().value)
            service->ReportEvent(Adapters::GameEventMetaAttended(seconds), true);
    };
    return hooks;
}

}  // namespace

// Adds the gameplay groups one after another, so moving an Add call moves that group's turn in the
// frame. Most settings are assembled inline at the call; those that two groups share are built
// once as locals above their first use.
GameSystems::GameSystems(Contexts& contexts, const GameConfig& gameConfig, AppRun& run) {
    engine::World& world = run.runtime.world();
    // The save hooks and, much further down, UnitsSystems both get this bundle, so restored and
    // newly made units work with the same clock, random source and config.
    const UnitServices units{world.service<engine::FrameClock>(), world.service<engine::Random>(), gameConfig, &world,
                             &world.service<engine::InputState>()};
    const auto& tutorial = run.configs.GetConfig<TutorialConfig>();

    // Every feature's group in its place, in the running order.
    if (!tutorial.skipTutorial)
        Add<TutorialSystems>(contexts, tutorial, world);
    Add<SaveSystems>(contexts, run.runtime.platform().prefs(), MakeSavedUnitHooks(contexts.game, units));
    Add<MetaInfrastructureSystems>(
        contexts,
        MetaInfrastructureSettings{run.configs.GetConfig<MetaConfig>(), run.configs.GetConfig<MetaBattlePassConfig>(),
                                   run.runtime.dates(), run.runtime.clock(), run.runtime.world()});
    Add<TraderSystems>(contexts, run.configs.GetConfig<VendorConfig>(),
                       shop::ShopServices{run.configs.GetConfig<NewSkinConfig>(), run.configs.GetConfig<AnimalConfig>(),
                                          run.runtime.random(), &run.runtime.clock()});
    Add<BaseSystems>(contexts, run.runtime.world());
    // Bombs per strike by level come from the vendor's elytra offer.
    Add<ElytraWingsSystems>(contexts, run.runtime.world(), run.runtime.clock(),
                            ElytraWingsSettings{gameConfig.elytraTimerSec, gameConfig.vfxExplosion,
                                                run.configs.GetConfig<VendorConfig>().ElytraOffer.AmmoCount});
    Add<BotSpawnBuildingSystems>(contexts);
    Add<PlayerUpgradeBuildingSystems>(contexts, run.runtime.clock(), gameConfig.TimerMoveCurrency);
    Add<SpendMoneySystems>(contexts, run.runtime.clock());
    Add<UpgradeBuildingSystems>(contexts);
    Add<GolemBuildingSystems>(contexts);
    Add<BotWaitAreaSystems>(contexts);
    Add<GolemWaitAreaSystems>(contexts);
    Add<GeneralSystems>(contexts, run.runtime.clock());
    Add<ArmourySystems>(contexts);
    Add<WinnerFlagSystems>(
        contexts, WinnerFlagSettings{run.configs.GetConfig<GameLevelsConfigData>(),
                                     run.configs.GetConfig<BonusLevelsConfigData>(),
                                     run.configs.GetConfig<MetaConfig>(), gameConfig, run.runtime.clock(),
                                     run.runtime.dates(), run.runtime.platform().prefs(), run.runtime.random()});
    Add<WardenDungeonReactiveSystems>(contexts, run.runtime.world(), gameConfig);
    // The level table's length stops the check once the table is played through.
    Add<HelpWithGoldForUserReactiveSystems>(
        contexts,
        [entries = static_cast<int>(run.configs.GetConfig<GameLevelsConfigData>().LevelInfos.size())] {
            // The row count is copied when the list is built, so a table of 30 rows answers 30
            // from then on, without looking at the table again.
            return entries;
        },
        gameConfig.percentOfLoosedGold);
    // The same launch timer also goes to PlayerBonusSystems below, so a change to it in the game
    // config reaches both groups.
    Add<LauncherSystems>(contexts, run.runtime.world(),
                         LauncherSettings{gameConfig._launchTimerSec, gameConfig._explosionDistance});
    // The hero's growth comes from the trader's value tables; its armour cap from the bonus levels' settings.
    const VendorConfig& vendor = run.configs.GetConfig<VendorConfig>();
    // Built once and given to both WardenSystems and PlayerSystems, so the two read the same
    // growth tables and armour cap. The tables are passed by position: speed, turning, aura,
    // magnet, area attack. Swapping two of the same type would still compile.
    const HeroSettings heroSettings{
        HeroVendorTables{vendor.PlayerSpeedOffer.SpeedValue, vendor.PlayerSpeedOffer.SpeedRotate,
                         vendor.PlayerAuraOffer.AuraValue, vendor.PlayerMagnetOffer.MagnetValue,
                         vendor.PlayerAoeAttackOffer.AoeAttackValue},
        run.configs.GetConfig<BonusLevelSettingsConfig>().MaxArmorValue};
    Add<WardenSystems>(contexts, run.runtime.world(), gameConfig, heroSettings);
    // Added even when the tutorial is skipped, unlike TutorialSystems at the top of the list; it
    // gets the tutorial config and can read the switch itself.
    Add<FutureStateSystems>(contexts, tutorial, run.runtime.tweens(), run.runtime.clock());
    Add<StorageSystems>();
    // The plain values come from the game config; the last-stage test needs the level table, so it
    // is attached by hand before the settings are moved into the group.
    MoneySettings moneySettings = MoneySettings::From(gameConfig);
    // Refers to the config's own rows instead of copying them, so the config record has to stay
    // loaded as long as the money systems run.
    moneySettings.isLastStage = [&rows = run.configs.GetConfig<GameLevelsConfigData>().LevelInfos](int row) {
        // The range tests must stand before the indexing, as the short circuit keeps a bad row
        // from reaching the vector. With three rows, 0 to 2 are looked up, while -1 and 3 simply
        // answer false.
        return row >= 0 && row < static_cast<int>(rows.size()) && rows[static_cast<size_t>(row)].LastStage != 0;
    };
    Add<MoneySystems>(contexts, run.runtime.world(), std::move(moneySettings));
    Add<PlayerSystems>(contexts, gameConfig, run.runtime.world(), heroSettings);
    std::vector<StageVillagers> stageVillagers;
    // Takes one entry from each level row, in table order and without merging repeats, so the
    // units group gets the three values it needs and not the whole level table.
    for (const LevelInfo& stage : run.configs.GetConfig<GameLevelsConfigData>().LevelInfos)
        stageVillagers.push_back({stage.LevelNumber, stage.StageNumber, stage.VillagerTypes});
    Add<UnitsSystems>(contexts, units, run.configs.GetConfig<AnimalConfig>(), std::move(stageVillagers));
    Add<ProjectileSystems>(contexts.game, run.runtime.world());
    Add<FeedbacksSystems>(contexts.game, contexts.ui, run.runtime.world(), run.runtime.clock(),
                          run.configs.GetConfig<FeedbacksConfig>());
    Add<UISystems>(contexts,
                   UISettings{run.runtime.world(), run.runtime.platform().prefs(), run.configs, run.runtime.clock()});
    // One reward record feeds the three groups below; the village switch settings read it too, so
    // its interstitial values act in more than one place.
    const auto& rewardConfig = run.configs.GetConfig<RewardConfig>();
    Add<PlayerBonusSystems>(contexts,
                            PlayerBonusSettings{rewardConfig, run.runtime.clock(), &run.runtime.world(),
                                                gameConfig.TimerForDragonDespawn(), gameConfig._launchTimerSec});
    Add<RewardSystems>(contexts, rewardConfig, run.runtime.clock());
    Add<InterstitialSystems>(
        contexts,
        InterstitialSettings{rewardConfig, run.configs.GetConfig<NewSkinConfig>().IterstitialTimeAfterCloseShop,
                             [&world = run.runtime.world()](GameEntity interstitial, bool shown) {
                                 // The panel is searched for on each call, because it need not
                                 // exist when the list is built. Without one in the world the
                                 // result is null and the report is skipped.
                                 if (AdvDebugScreen* panel = world.FindBehaviour<AdvDebugScreen>(true))
                                     panel->Ctor(interstitial, shown);
                             }});
    Add<GameCameraSystems>(contexts, run.runtime.world(), gameConfig, run.runtime.clock());
    Add<PlayerEffectSystems>(contexts, run.runtime.world());
    // The last setting is a factory that turns a template name into a live scene object. It opens
    // the level pack on first need and keeps it in the run, so later calls reuse the same pack.
    Add<GameLevelsSystems>(
        contexts,
        GameLevelsSettings{
            run.configs.GetConfig<GameLevelsConfigData>(), run.configs.GetConfig<BonusLevelsConfigData>(),
            run.configs.GetConfig<BonusLevelSettingsConfig>(), run.configs.GetConfig<GroundBlockConfig>(), gameConfig,
            run.runtime.dates(), run.runtime.clock(), run.runtime.world().service<engine::TweenManager>(),
            run.runtime.random(), run.runtime.platform().prefs(), run.runtime.world(), run.runtime.physics(),
            [&run](const std::string& name) -> engine::SceneObject& {
                // A game scene started without the boot opens the pack itself.
                if (!run.MyLoadedAssetBundle)
                    run.MyLoadedAssetBundle = run.runtime.resources().OpenPack(PreviewScene::kLevelPack);
                // The template is taken from the pack by name and the scene loader makes the
                // instance, so the level systems never handle the pack themselves.
                return run.runtime.scenes().Instantiate(run.MyLoadedAssetBundle->Template(name));
            }});
    Add<PlaneSystems>(contexts.game, run.runtime.world());
    Add<DbgModuleSystems>(contexts);
    Add<NextStageStateHandler>(contexts.game, run.runtime.dates());
    Add<AbilitySystems>(contexts, run.runtime.world(), run.configs.GetConfig<AbilitiesConfig>());
}

// The outermost list. The saved-value bounds must be complete before the storage group takes them,
// and the gameplay list is added after the groups it shares the contexts with.
GameCoreSystems::GameCoreSystems(Contexts& contexts, AppRun& run) {
    const auto& gameConfig = run.configs.GetConfig<GameConfig>();
    // Fetched as the other configs are; the data storage systems would only keep it, since nothing reads its switch.
    (void)run.configs.GetConfig<DebugLogConfig>();

    // The same store serves the data storage and profile groups here, and the save, flag, UI and
    // level groups inside GameSystems, so their keys share one space.
    engine::PreferenceStore& prefs = run.runtime.platform().prefs();
    // A saved level row beyond its table would stop every level load.
    core::storage::SavedBounds bounds = core::storage::SavedBounds::Standard();
    // Rows count from zero, so the last valid one is the row count minus one: a table of 40 rows
    // admits 0 to 39. The component is named by plain text, so the compiler will not notice if the
    // name and the saved one drift apart.
    bounds.Set("Core.UserData.UserDataGameLevelComponent", 0,
               static_cast<int>(run.configs.GetConfig<GameLevelsConfigData>().LevelInfos.size()) - 1);
    // The profile holds all its defaults before it loads and saves them all, so a member its record lacks was lost:
    // it keeps its default (a lost row resumes the player on the first stage) and the log says so. Only the level's
    // start type is dropped in play, from a won level until the next starts.
    bounds.RequireWholeRecord(GameConfig::PlayerDataKey, {"Core.UserData.UserDataGameLevelStartTypeComponent"});
    // The bonus row is bounded by its own table, which can be shorter or longer than the main one.
    bounds.Set("Core.UserData.UserDataBonusLevelComponent", 0,
               static_cast<int>(run.configs.GetConfig<BonusLevelsConfigData>().LevelInfos.size()) - 1);
    // The hero's skin bonuses are the worn skin's or none; a huge one speeds the hero beyond any collision test.
    const auto& skins = run.configs.GetConfig<NewSkinConfig>();
    // Zero stands for no skin bonus and the config's value for a worn one, so raising a bonus in
    // the config widens the accepted range along with it.
    bounds.Set("SpeedUpComponent", 0, skins.Speed);
    bounds.Set("HealthUpComponent", 0, skins.Health);
    bounds.Set("AttackUpComponent", 0, skins.Attack);
    // The bounds are moved away here, so any new limit has to be set above this call.
    Add<DataStorageGroupSystems>(contexts.game, contexts.ui, prefs, std::move(bounds));
    engine::World& world = run.runtime.world();
    Add<InputGroupSystems>(
        contexts, world,
        [&contexts] {
            // Looked up when the callback runs, since AdvSystems joins the list only further down.
            // With no service entity, or an entity whose pointer is empty, the call does nothing.
            AdvEntity service = contexts.adv.advServiceEntity();
            if (!service.null() && service.advService().value)
                service.advService().value->ShowMediationDebugger();
        },
        [&contexts] { return MakeButtonCloseBonusLevelUIShowMessageReactSystem(contexts); });
    Add<AudioSystems>(contexts, world, run.configs.GetConfig<AudioConfigRecord>().value);
    // This pair mirrors each other: the first takes the game context and then the UI one, the
    // second the reverse, and both work on the same clock.
    Add<GameTimeStopperProcessingSystem>(contexts.game, contexts.ui, run.runtime.clock());
    Add<UiTimeStopperProcessingSystem>(contexts.ui, contexts.game, run.runtime.clock());
    const auto& vendorConfig = run.configs.GetConfig<VendorConfig>();
    // The dragon offer is passed as the number of its time values, not the values themselves: five
    // entries give 5.
    Add<UserDataSystems>(
        contexts, prefs, run.runtime.dates(),
        UserDataSettings{vendorConfig.OfferKinds(), static_cast<int>(vendorConfig.PlayerDragonOffer.TimeValue.size()),
                         gameConfig.TimerForDragonDespawn()});

    Add<ApplicationStateTransitionSystems>(
        contexts.state, contexts.game,
        ApplicationStateSettings{gameConfig, run.configs.GetConfig<BonusLevelSettingsConfig>(),
                                 run.configs.GetConfig<MetaConfig>(), run.runtime.clock(), [&contexts, &run] {
                                     // Runs inside a factory, so settings and hooks are made
                                     // afresh for each meta state system it builds.
                                     return MakeMetaStateProcessingSystem(contexts, VillageSwitchSettings(run),
                                                                          VillageHooks(run), run.runtime.dates(),
                                                                          run.runtime.tweens());
                                 }});

    // The outside services are local, and the application owns them.
    LocalServices& local = world.service<LocalServices>();
    // The callback carries the app set id taken at construction but refers to the local services,
    // which must therefore live as long as this group.
    Add<AdvSystems>(contexts, AdvSettings{run.configs.GetConfig<AdMediationConfig>(), local.ads, run.runtime.clock(),
                                          run.tools.AppSetID(), [&local, id = run.tools.AppSetID()] {
                                              local.log.Append("attribution", "start", {{"customer_user_id", id}});
                                          }});
    // Focus and pause are passed as addresses, so analytics sees their later changes; the run must
    // stay at the same place in memory. Network reach is likewise asked through a callback at the
    // time of need, not fixed here.
    Add<AnalyticSystems>(
        contexts, AnalyticSettings{local.log, run.configs.GetConfig<EventAnalyticsConfig>(), &run.AppFocus,
                                   &run.AppPause, run.tools.AppSetID(), [&local] { return local.NetworkReachable(); },
                                   TutorialStepName, BonusTutorialStepName, local.revenue});

    // Nests the whole gameplay list as one entry, behind storage, input, profile and the outside
    // services, so those take their turn before it.
    Add<GameSystems>(contexts, gameConfig, run);
    // Stands in the top list under its name and stays empty.
    Add<engine::ecs::Feature>("TearDownSystems");

    // Receives this list itself, so it comes after the last Add, when all the groups are already
    // in place.
    AddContextTables(*this, contexts);
}

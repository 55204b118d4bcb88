#include "root/top_lists.h"

#include <limits>

#include "core/app/app_run.h"
#include "core/app/application_state_transition_systems.h"
#include "core/audio/audio_systems.h"
#include "core/common/time_stopper_systems.h"
#include "core/configs/core_read_configs.h"
#include "core/configs/game_config.h"
#include "core/input/input_group_systems.h"
#include "core/profile/user_data_systems.h"
#include "core/storage/data_storage_systems.h"
#include "core/storage/save/save_systems.h"
#include "engine/app/runtime.h"
#include "engine/platform/platform.h"
#include "engine/scene/world.h"
#include "game/base/armoury/armoury_systems.h"
#include "game/base/bot_spawn/bot_spawn_building_systems.h"
#include "game/base/bot_wait_area/bot_wait_area_systems.h"
#include "game/base/elytra/elytra_wings_systems.h"
#include "game/base/gold_help/help_with_gold_systems.h"
#include "game/base/golem/golem_building_systems.h"
#include "game/base/launcher/launcher_systems.h"
#include "game/base/player_upgrade/player_upgrade_building_systems.h"
#include "game/base/storage/storage_systems.h"
#include "meta/infrastructure/meta_infrastructure_systems.h"
#include "meta/infrastructure/village_scene_switch.h"
#include "root/village_scene_hooks.h"

namespace {

// The interstitial limits come from the reward config once the offers land.
VillageSceneSwitchSettings VillageSwitchSettings(AppRun& run) {
    VillageSceneSwitchSettings settings;
    settings.sceneTransitionDuration = run.configs.GetConfig<MetaConfig>().SceneTransitionDuration;
    return settings;
}

}  // namespace

GameSystems::GameSystems(Contexts& contexts, const GameConfig& gameConfig, AppRun& run) {
    const auto& tutorial = run.configs.GetConfig<TutorialConfig>();
    // The trader's list takes VendorConfig, fetched here once its config class exists.
    auto pending = [this](const char* name) { slots_.push_back({name, false}); };

    // Each place below is filled by its feature's group when it lands, in this order.
    if (!tutorial.skipTutorial)
        pending("TutorialSystems");
    Add<SaveSystems>(contexts, run.runtime.platform().prefs());
    slots_.push_back({"SaveSystems", true});
    Add<MetaInfrastructureSystems>(contexts, MetaInfrastructureSettings{run.configs.GetConfig<MetaConfig>(),
                                                                        run.configs.GetConfig<MetaBattlePassConfig>(),
                                                                        run.runtime.dates(),
                                                                        run.runtime.clock(),
                                                                        run.runtime.world(),
                                                                        {}});
    slots_.push_back({"MetaInfrastructureSystems", true});
    pending("TraderSystems");
    pending("BaseSystems");
    // The vendor's elytra offer (bombs per strike by level) joins here with the trader's config; without it the
    // elytra stays at its first level, 10 bombs a strike.
    Add<ElytraWingsSystems>(contexts, run.runtime.world(), run.runtime.clock(),
                            ElytraWingsSettings{gameConfig.elytraTimerSec, gameConfig.vfxExplosion, {}});
    slots_.push_back({"ElytraWingsSystems", true});
    Add<BotSpawnBuildingSystems>(contexts);
    slots_.push_back({"BotSpawnBuildingSystems", true});
    Add<PlayerUpgradeBuildingSystems>(contexts, run.runtime.clock(), gameConfig.TimerMoveCurrency);
    slots_.push_back({"PlayerUpgradeBuildingSystems", true});
    pending("SpendMoneySystems");
    pending("UpgradeBuildingSystems");
    Add<GolemBuildingSystems>(contexts);
    slots_.push_back({"GolemBuildingSystems", true});
    Add<BotWaitAreaSystems>(contexts);
    slots_.push_back({"BotWaitAreaSystems", true});
    Add<GolemWaitAreaSystems>(contexts);
    slots_.push_back({"GolemWaitAreaSystems", true});
    pending("GeneralSystems");
    Add<ArmourySystems>(contexts);
    slots_.push_back({"ArmourySystems", true});
    pending("WinnerFlagSystems");
    pending("WardenDungeonReactiveSystems");
    // The level table's length stops the check once the table is played through; until its config is read here,
    // the loop flag on the profile does the same.
    Add<HelpWithGoldForUserReactiveSystems>(
        contexts, [] { return std::numeric_limits<int>::max(); }, gameConfig.percentOfLoosedGold);
    slots_.push_back({"HelpWithGoldForUserReactiveSystems", true});
    Add<LauncherSystems>(contexts, run.runtime.world(),
                         LauncherSettings{gameConfig._launchTimerSec, gameConfig._explosionDistance});
    slots_.push_back({"LauncherSystems", true});
    pending("WardenSystems");
    pending("FutureStateSystems");
    Add<StorageSystems>(contexts);
    slots_.push_back({"StorageSystems", true});
    pending("MoneySystems");
    pending("PlayerSystems");
    pending("UnitsSystems");
    pending("ProjectileSystems");
    pending("FeedbacksSystems");
    pending("UISystems");
    pending("PlayerBonusSystems");
    pending("RewardSystems");
    pending("InterstitialSystems");
    pending("GameCameraSystems");
    pending("PlayerEffectSystems");
    pending("GameLevelsSystems");
    pending("PlaneSystems");
    pending("DbgModuleSystems");
    pending("NextStageStateHandler");
    pending("AbilitySystems");
}

GameCoreSystems::GameCoreSystems(Contexts& contexts, AppRun& run) {
    const auto& gameConfig = run.configs.GetConfig<GameConfig>();
    // Handed to the data storage systems once they land.
    (void)run.configs.GetConfig<DebugLogConfig>();

    auto pending = [this](const char* name) { slots_.push_back({name, false}); };
    auto present = [this](const char* name) { slots_.push_back({name, true}); };

    engine::PreferenceStore& prefs = run.runtime.platform().prefs();
    Add<DataStorageGroupSystems>(contexts.game, contexts.ui, prefs);
    present("DataStorageGroupSystems");
    engine::World& world = run.runtime.world();
    Add<InputGroupSystems>(contexts, world);
    present("InputGroupSystems");
    Add<AudioSystems>(contexts, world, run.configs.GetConfig<AudioConfigRecord>().value);
    present("AudioSystems");
    Add<GameTimeStopperProcessingSystem>(contexts.game, contexts.ui, run.runtime.clock());
    present("GameTimeStopperProcessingSystem");
    Add<UiTimeStopperProcessingSystem>(contexts.ui, contexts.game, run.runtime.clock());
    present("UiTimeStopperProcessingSystem");
    // The vendor's offer lists join the profile's settings with the trader's config.
    Add<UserDataSystems>(contexts, prefs, run.runtime.dates(),
                         UserDataSettings{{}, 0, gameConfig.TimerForDragonDespawn()});
    present("UserDataSystems");

    Add<ApplicationStateTransitionSystems>(
        contexts.state, contexts.game, contexts.ui, contexts.meta,
        ApplicationStateSettings{gameConfig, run.configs.GetConfig<BonusLevelSettingsConfig>(),
                                 run.configs.GetConfig<MetaConfig>(), run.runtime.clock(), [&contexts, &run] {
                                     return MakeMetaStateProcessingSystem(contexts, VillageSwitchSettings(run),
                                                                          MakeVillageSceneHooks(run),
                                                                          run.runtime.dates(), run.runtime.tweens());
                                 }});
    present("ApplicationStateTransitionSystems");

    pending("AdvSystems");
    pending("AnalyticSystems");

    gameSystems_ = &Add<GameSystems>(contexts, gameConfig, run);
    present("GameSystems");
    Add<TearDownSystems>(contexts);
    present("TearDownSystems");

    Add<AdvEventSystems>(contexts.adv);
    present("AdvEventSystems");
    Add<AdvCleanupSystems>(contexts.adv);
    present("AdvCleanupSystems");
    Add<AnalyticEventSystems>(contexts.analytic);
    present("AnalyticEventSystems");
    Add<AnalyticCleanupSystems>(contexts.analytic);
    present("AnalyticCleanupSystems");
    Add<GameEventSystems>(contexts.game);
    present("GameEventSystems");
    Add<GameCleanupSystems>(contexts.game);
    present("GameCleanupSystems");
    Add<InputCleanupSystems>(contexts.input);
    present("InputCleanupSystems");
    Add<InputEventSystems>(contexts.input);
    present("InputEventSystems");
    Add<StateEventSystems>(contexts.state);
    present("StateEventSystems");
    Add<StateCleanupSystems>(contexts.state);
    present("StateCleanupSystems");
    Add<UiEventSystems>(contexts.ui);
    present("UiEventSystems");
    Add<UiCleanupSystems>(contexts.ui);
    present("UiCleanupSystems");
}

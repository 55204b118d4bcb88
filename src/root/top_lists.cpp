#include "root/top_lists.h"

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
#include "game/player/ability/abilities_config.h"
#include "game/player/ability/ability_systems.h"
#include "game/player/effects/player_effect_systems.h"
#include "game/player/player_systems.h"
#include "game/player/projectiles/projectile_systems.h"
#include "game/player/warden/warden_dungeon_systems.h"
#include "game/player/warden/warden_systems.h"

GameSystems::GameSystems(Contexts& contexts, const GameConfig& gameConfig, AppRun& run) {
    const auto& tutorial = run.configs.GetConfig<TutorialConfig>();
    // The trader's list takes VendorConfig, fetched here once its config class exists.
    auto pending = [this](const char* name) { slots_.push_back({name, false}); };

    // Each place below is filled by its feature's group when it lands, in this order.
    if (!tutorial.skipTutorial)
        pending("TutorialSystems");
    Add<SaveSystems>(contexts, run.runtime.platform().prefs());
    slots_.push_back({"SaveSystems", true});
    pending("MetaInfrastructureSystems");
    pending("TraderSystems");
    pending("BaseSystems");
    pending("ElytraWingsSystems");
    pending("BotSpawnBuildingSystems");
    pending("PlayerUpgradeBuildingSystems");
    pending("SpendMoneySystems");
    pending("UpgradeBuildingSystems");
    pending("GolemBuildingSystems");
    pending("BotWaitAreaSystems");
    pending("GolemWaitAreaSystems");
    pending("GeneralSystems");
    pending("ArmourySystems");
    pending("WinnerFlagSystems");
    Add<WardenDungeonReactiveSystems>(contexts, run.runtime.world(), gameConfig);
    slots_.push_back({"WardenDungeonReactiveSystems", true});
    pending("HelpWithGoldForUserReactiveSystems");
    pending("LauncherSystems");
    // The trader's value tables and the bonus levels' armour cap join the hero's settings once their configs land.
    const HeroSettings heroSettings{};
    Add<WardenSystems>(contexts, run.runtime.world(), gameConfig, heroSettings);
    slots_.push_back({"WardenSystems", true});
    pending("FutureStateSystems");
    pending("StorageSystems");
    pending("MoneySystems");
    Add<PlayerSystems>(contexts, gameConfig, run.runtime.world(), heroSettings);
    slots_.push_back({"PlayerSystems", true});
    pending("UnitsSystems");
    Add<ProjectileSystems>(contexts.game, run.runtime.world());
    slots_.push_back({"ProjectileSystems", true});
    pending("FeedbacksSystems");
    pending("UISystems");
    pending("PlayerBonusSystems");
    pending("RewardSystems");
    pending("InterstitialSystems");
    pending("GameCameraSystems");
    Add<PlayerEffectSystems>(contexts, run.runtime.world());
    slots_.push_back({"PlayerEffectSystems", true});
    pending("GameLevelsSystems");
    pending("PlaneSystems");
    pending("DbgModuleSystems");
    pending("NextStageStateHandler");
    Add<AbilitySystems>(contexts, run.runtime.world(), run.configs.GetConfig<AbilitiesConfig>());
    slots_.push_back({"AbilitySystems", true});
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

    Add<ApplicationStateTransitionSystems>(contexts.state, contexts.game, contexts.ui, contexts.meta,
                                           ApplicationStateSettings{gameConfig,
                                                                    run.configs.GetConfig<BonusLevelSettingsConfig>(),
                                                                    run.configs.GetConfig<MetaConfig>(),
                                                                    run.runtime.clock(),
                                                                    {}});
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

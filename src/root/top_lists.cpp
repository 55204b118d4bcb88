#include "root/top_lists.h"

#include "ads/interstitial/interstitial_systems.h"
#include "ads/rewarded/player_bonus_systems.h"
#include "ads/rewarded/reward_config.h"
#include "ads/rewarded/reward_systems.h"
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
#include "engine/platform/input.h"
#include "engine/platform/platform.h"
#include "engine/scene/world.h"
#include "engine/time/frame_clock.h"
#include "engine/time/random.h"
#include "game/levels/tutorial/future_state_systems.h"
#include "game/levels/tutorial/tutorial_steps.h"
#include "game/levels/tutorial/tutorial_systems.h"
#include "game/units/units_systems.h"
#include "game/units/wait_points/warrior_pool.h"
#include "meta/infrastructure/meta_infrastructure_systems.h"
#include "meta/infrastructure/village_scene_switch.h"
#include "root/village_scene_hooks.h"
#include "services/advertising/ad_mediation_config.h"
#include "services/advertising/adv_systems.h"
#include "services/analytics/analytic_systems.h"
#include "services/analytics/analytics_config.h"
#include "services/analytics/analytics_service.h"
#include "services/analytics/game_event.h"
#include "services/local_services.h"

namespace {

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
    VillageSceneHooks hooks = MakeVillageSceneHooks(run);
    hooks.reportVisit = [&run](int seconds) {
        AnalyticContext& analytic = run.contexts.analytic;
        if (!analytic.hasEventAnalyticsService())
            return;
        if (const auto& service = analytic.eventAnalyticsService().value)
            service->ReportEvent(Adapters::GameEventMetaAttended(seconds), true);
    };
    return hooks;
}

}  // namespace

GameSystems::GameSystems(Contexts& contexts, const GameConfig& gameConfig, AppRun& run) {
    engine::World& world = run.runtime.world();
    const UnitServices units{world.service<engine::FrameClock>(), world.service<engine::Random>(), gameConfig, &world,
                             &world.service<engine::InputState>()};
    const auto& tutorial = run.configs.GetConfig<TutorialConfig>();
    // The trader's list takes VendorConfig, fetched here once its config class exists.
    auto pending = [this](const char* name) { slots_.push_back({name, false}); };

    // Each place below is filled by its feature's group when it lands, in this order.
    if (!tutorial.skipTutorial) {
        Add<TutorialSystems>(contexts, tutorial, world);
        slots_.push_back({"TutorialSystems", true});
    }
    Add<SaveSystems>(contexts, run.runtime.platform().prefs(), MakeSavedUnitHooks(contexts.game, units));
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
    pending("WardenDungeonReactiveSystems");
    pending("HelpWithGoldForUserReactiveSystems");
    pending("LauncherSystems");
    pending("WardenSystems");
    Add<FutureStateSystems>(contexts, tutorial, run.runtime.tweens(), run.runtime.clock());
    slots_.push_back({"FutureStateSystems", true});
    pending("StorageSystems");
    pending("MoneySystems");
    pending("PlayerSystems");
    Add<UnitsSystems>(contexts, units);
    slots_.push_back({"UnitsSystems", true});
    pending("ProjectileSystems");
    pending("FeedbacksSystems");
    pending("UISystems");
    const auto& rewardConfig = run.configs.GetConfig<RewardConfig>();
    Add<PlayerBonusSystems>(contexts,
                            PlayerBonusSettings{rewardConfig, run.runtime.clock(), &run.runtime.world(),
                                                gameConfig.TimerForDragonDespawn(), gameConfig._launchTimerSec});
    slots_.push_back({"PlayerBonusSystems", true});
    Add<RewardSystems>(contexts, rewardConfig, run.runtime.clock());
    slots_.push_back({"RewardSystems", true});
    // The shop's close-time setting joins here once the shop's config lands.
    Add<InterstitialSystems>(contexts, InterstitialSettings{rewardConfig, 0.0f});
    slots_.push_back({"InterstitialSystems", true});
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
                                                                          VillageHooks(run), run.runtime.dates(),
                                                                          run.runtime.tweens());
                                 }});
    present("ApplicationStateTransitionSystems");

    // The outside services are local; without them (a bare engine in tests) their places stay empty.
    if (LocalServices* local = world.TryService<LocalServices>()) {
        Add<AdvSystems>(contexts,
                        AdvSettings{run.configs.GetConfig<AdMediationConfig>(), local->ads, run.runtime.clock(),
                                    run.tools.AppSetID(), [local, id = run.tools.AppSetID()] {
                                        local->log.Append("attribution", "start", {{"customer_user_id", id}});
                                    }});
        present("AdvSystems");
        Add<AnalyticSystems>(contexts, AnalyticSettings{local->log, run.configs.GetConfig<EventAnalyticsConfig>(),
                                                        &run.AppFocus, &run.AppPause, run.tools.AppSetID(),
                                                        [] { return false; }, TutorialStepName, BonusTutorialStepName});
        present("AnalyticSystems");
    } else {
        pending("AdvSystems");
        pending("AnalyticSystems");
    }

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

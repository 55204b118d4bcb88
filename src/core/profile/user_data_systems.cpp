// The player profile's life: creation, defaults, load, and the bookkeeping the profile does for levels.
#include "core/profile/user_data_systems.h"

#include <map>
#include <utility>

#include "core/common/current_game.h"
#include "core/configs/game_config.h"
#include "ecs/generated/types_json.h"
#include "engine/core/log.h"
#include "engine/ecs/members.h"
#include "engine/platform/preference_store.h"
#include "engine/time/date_time_source.h"

namespace {

// Every member of the generated enumeration, each at zero.
template <class Enum>
std::map<Enum, int> EveryKindAtZero() {
    // The argument of EnumNames only selects the enumeration. Its values are cast back to keys, so
    // a kind added to the enumeration gets its zero entry without a change here.
    std::map<Enum, int> map;
    for (const engine::EnumName& name : EnumNames(Enum{}))
        map[static_cast<Enum>(name.value)] = 0;
    return map;
}

// Creates the profile when the list is built; gives it its defaults and asks for its load in the initialise
// pass, so the load finds every default in place.
class UserDataInitializeSystem final : public engine::ecs::IInitializeSystem {
public:
    UserDataInitializeSystem(GameContext& game, UserDataSettings settings)
        : game_(game), settings_(std::move(settings)) {
        // The flag is set in the constructor, not in Initialize, so that userDataEntity() already
        // has an entity to return when the initialise pass starts.
        game_.isUserData(true);
    }

    void Initialize() override {
        // The components are added, not replaced: this is written to run once, on a profile that
        // carries none of them yet. A component that other systems read from the profile without a
        // has-check needs its default in this list.
        GameEntity profile = game_.userDataEntity();
        profile.AddDataKey(GameConfig::PlayerDataKey);
        profile.AddDataKeyTearDown(GameConfig::PlayerDataKeyTearDown);
        profile.AddUserDataPlayerLevel(1);
        profile.AddUserDataMaxPlayerLevel(100);
        profile.AddUserDataMaxPlayerLevelOnGameLevel(3);
        profile.AddUserDataMaxPlayerLevelReached(false);
        profile.AddUserDataGameLoop(false);
        profile.AddUserDataBonusLoop(false);
        profile.AddUserDataGold(0);
        profile.AddUserDataSilver(0);
        profile.AddUserDataHardCurrency(0);
        profile.AddUserDataMetaCurrency(0);
        profile.AddUserDataPercentOfLoosedGold(0.0f);
        profile.AddUserDataHelpToPlayerWithGold(false);
        profile.AddUserDataGameLevelNumberAnalytic(0);
        profile.AddUserDataBonusLevelNumberAnalytic(1000);
        profile.AddUserDataGameLevelPlayTimeCloseGame(0);
        profile.AddUserDataGameLevelStartType("");
        profile.AddUserDataBonusLevelStartType("");
        profile.AddFirstCleanupComplete(false);
        profile.AddUserDataGameLevelProgress(0.0f);
        profile.AddListOfAliveBot({});
        profile.AddListOfDeathEnemy({});
        profile.AddListOfMoney({});
        profile.AddListOfTransferredMoney({});
        profile.AddListOfFreeVillagers({});
        profile.AddListOfEmptyChests({});
        profile.AddListOfOpenedSkinChests({});
        // The offers are stored by name rather than by enumeration value, in the order of the
        // settings.
        profile.AddVendorEnumList(VendorBuffNames());
        profile.AddUserDataCurrentEnemyOnLevel(0);
        profile.AddUserDataDeathEnemyOnLevel(0);
        profile.AddUserDataMaxEnemyOnLevel(0);
        profile.AddUserDataLevelNumberOfCurrentStage(0);
        profile.AddUserDataBonusLevel(0);
        profile.AddUserDataKeyInInventory(0);
        profile.AddUserDataAlreadyBeenOnBonusLevel(false);
        profile.AddUserDataGameLevel(0);
        profile.AddUserDataGameLevelStage(0);
        profile.AddUserDataGameLevelForUI(-1);
        profile.AddUserDataLastStageOfLevel(false);
        profile.AddUserDataLevelType(LevelType::Main);
        profile.AddUserDataGameLevelNumber(0);
        profile.AddUserDataGameLevelCount(0);
        profile.AddUserDataBonusLevelCount(0);
        profile.AddUserDataGameLevelLoop(1);
        profile.AddUserDataBonusLevelLoop(1);
        profile.AddTutorialEnded(false);
        profile.AddTutorialCurrentStep(0);
        profile.AddBonusTutorialEnded(false);
        profile.AddBonusTutorialCurrentStep(1000);
        profile.AddMetaBuildingDataSet(EveryBuildingUnbuilt());
        // The villager maps are built by separate calls, so the settled, rescued and buffered
        // counts start equal but are independent of one another.
        profile.AddSettledVillagersData(EveryKindAtZero<VillagerType>());
        profile.AddSettledVillagerNumber(0);
        profile.AddRescuedVillagersData(EveryKindAtZero<VillagerType>());
        profile.AddRescuedVillagerTemporaryBuffer(EveryKindAtZero<VillagerType>());
        profile.AddRescuedVillagersDataRecoveringStatus(false);
        profile.AddPreviousVillagerNumberOnRoutines(0);
        profile.AddExpectedMetaReward(0);
        profile.AddMetaTutorialStep(0);
        profile.AddMetaTutorialStatus(false);
        // This only raises the request. The components added after it are still in place before
        // the load runs, because the load belongs to a later pass than this method.
        profile.systemTriggerLoadData(true);
        profile.AddDragoIsLive(false);
        profile.AddDragonBuffLevel(-1);
        // The highest level is the last index into the offer time values: four values give 3. With
        // no values it is -1, the same as the starting level above.
        profile.AddDragonBuffMaxLevel(settings_.dragonOfferTimeValueCount - 1);
        profile.AddDragonMaxTimeOfBattleField(settings_.timerForDragonDespawn);
        profile.AddSkinAvailableForObjectList({});
        profile.AddSkinReserveForObjectList({});
    }

private:
    std::vector<std::string> VendorBuffNames() const {
        std::vector<std::string> names;
        // Order and duplicates of the configured offers are kept. The names come from the
        // enumeration, so renaming a button type also changes the strings stored in the profile.
        for (ButtonType kind : settings_.vendorBuffOffers)
            names.emplace_back(ecs::EnumName(kind));
        return names;
    }

    // Does for buildings what EveryKindAtZero does for counters, with a progress record as the
    // value in place of a number.
    static std::map<BuildingType, BuildingProgressData> EveryBuildingUnbuilt() {
        std::map<BuildingType, BuildingProgressData> map;
        for (const engine::EnumName& name : EnumNames(BuildingType{}))
            map[static_cast<BuildingType>(name.value)] = BuildingProgressData{0, false};
        return map;
    }

    GameContext& game_;
    UserDataSettings settings_;
};

// Nothing stored: the defaults stand, are saved in the next frame, and the load counts as done.
class UserDataLoadFailedSystem final : public engine::ecs::ReactiveSystem<GameEntity> {
public:
    explicit UserDataLoadFailedSystem(GameContext& game)
        : ReactiveSystem(game, GameMatcher::LoadingDataFailed.Added()) {}

private:
    // LoadingDataFailed and LoadingDataSuccessful are raised on launchers, armouries and air
    // fields as well as on the profile. Each system picks its own kind by flag; without the filter
    // a failed launcher load would also save the profile and report it as loaded.
    bool Filter(GameEntity e) const override { return e.isUserData(); }
    void Execute(GameEntities profiles) override {
        for (GameEntity profile : profiles) {
            profile.systemTriggerSaveData(true);
            // Raising success here sends a first run down the same path as a stored profile:
            // UserDataLoadCompleteSystem and LoadLastClosedTimeSystem react to it just as they do
            // to a real load.
            profile.systemTriggerLoadingDataSuccessful(true);
        }
    }
};

// The loaded profile lets the game be entered.
class UserDataLoadCompleteSystem final : public engine::ecs::ReactiveSystem<GameEntity> {
public:
    UserDataLoadCompleteSystem(GameContext& game, StateContext& state)
        : ReactiveSystem(game, GameMatcher::LoadingDataSuccessful.Added()), state_(state) {}

private:
    bool Filter(GameEntity e) const override { return e.isUserData(); }
    void Execute(GameEntities) override {
        // The loaded entities are not looked at; it is enough that the profile was among them. The
        // transition is raised once per reaction, however many were gathered.
        StateEntity appState = state_.appStateEntity();
        if (appState.null()) {
            // The application states make their entity first; without it the event still goes out.
            engine::Log::Warning("No application-state entity to enter the game on; raising EnterGame on a new one");
            appState = state_.CreateEntity();
        }
        appState.transitionEnterGame(true);
    }
    StateContext& state_;
};

// Takes over the play time of the level that was left unfinished in the last run, then clears its key.
class LoadLastClosedTimeSystem final : public engine::ecs::ReactiveSystem<GameEntity>,
                                       public engine::ecs::INamedSystem {
public:
    using Setter = void (GameEntity::*)(int) const;
    // One class serves two list entries that differ in level type, key and setter, which is why
    // the name is passed in. The name and key are kept as bare pointers, so they must outlive the
    // system; the string literals given in UserDataSystems do.
    LoadLastClosedTimeSystem(const char* name, GameContext& game, engine::PreferenceStore& store, LevelType levelType,
                             const char* key, Setter setter)
        : ReactiveSystem(game, GameMatcher::LoadingDataSuccessful.Added()),
          name_(name),
          store_(store),
          levelType_(levelType),
          key_(key),
          setter_(setter) {}

    std::string_view name() const override { return name_; }

private:
    // A profile has one level type, so at most one of the two entries acts on a load. The other
    // entry's key keeps its stored time until the profile is loaded with that level type.
    bool Filter(GameEntity e) const override {
        return e.isUserData() && e.hasUserDataLevelType() && e.userDataLevelType().Value == levelType_;
    }
    void Execute(GameEntities profiles) override {
        for (GameEntity profile : profiles) {
            (profile.*setter_)(store_.GetInt(key_, 0));
            // The key is cleared only after its value has reached the profile. A stored 95 is
            // handed over once, and the next load reads 0 unless a new time was written in
            // between; a key that was never stored also reads as 0.
            store_.SetInt(key_, 0);
        }
    }
    const char* name_;
    engine::PreferenceStore& store_;
    LevelType levelType_;
    const char* key_;
    Setter setter_;
};

// A launcher with nothing stored starts ready, and its defaults are saved.
class LaucherDataLoadFailedSystem final : public engine::ecs::ReactiveSystem<GameEntity> {
public:
    explicit LaucherDataLoadFailedSystem(GameContext& game)
        : ReactiveSystem(game, GameMatcher::LoadingDataFailed.Added()) {}

private:
    bool Filter(GameEntity e) const override { return e.isLauncher(); }
    void Execute(GameEntities launchers) override {
        for (GameEntity launcher : launchers) {
            // The timer is made ready before the save is asked for, so the ready state is part of
            // the defaults that get saved.
            launcher.ReplaceTimerReady(0);
            launcher.systemTriggerSaveData(true);
            launcher.systemTriggerLoadingDataSuccessful(true);
        }
    }
};

// A loaded launcher needs nothing more; the rule stands so the list keeps the launcher's pair of answers.
class LaucherDataLoadCompleteSystem final : public engine::ecs::ReactiveSystem<GameEntity> {
public:
    explicit LaucherDataLoadCompleteSystem(GameContext& game)
        : ReactiveSystem(game, GameMatcher::LoadingDataSuccessful.Added()) {}

private:
    bool Filter(GameEntity e) const override { return e.isLauncher(); }
    // The empty body is deliberate: the launcher's loaded components are used as they stand, and
    // the filter marks which entities the rule is about.
    void Execute(GameEntities) override {}
};

// An armoury with nothing stored counts as loaded with its defaults, which are not saved.
class ArmoryDataLoadFailedSystem final : public engine::ecs::ReactiveSystem<GameEntity> {
public:
    explicit ArmoryDataLoadFailedSystem(GameContext& game)
        : ReactiveSystem(game, GameMatcher::LoadingDataFailed.Added()) {}

private:
    bool Filter(GameEntity e) const override { return e.isArmoury(); }
    void Execute(GameEntities armouries) override {
        // The success raised here wakes ArmoryDataLoadCompleteSystem, so an armoury that starts
        // from defaults has its available weapons filled in the same way as one that was loaded.
        for (GameEntity armoury : armouries)
            armoury.systemTriggerLoadingDataSuccessful(true);
    }
};

// The weapons an armoury holds are the weapons still to be claimed.
class ArmoryDataLoadCompleteSystem final : public engine::ecs::ReactiveSystem<GameEntity> {
public:
    explicit ArmoryDataLoadCompleteSystem(GameContext& game)
        : ReactiveSystem(game, GameMatcher::LoadingDataSuccessful.Added()) {}

private:
    // An armoury without a quantity is passed over, because the body reads that component without
    // a check of its own.
    bool Filter(GameEntity e) const override { return e.isArmoury() && e.hasArmouryCurentQuantityWeapon(); }
    void Execute(GameEntities armouries) override {
        // The available count is overwritten, not added to: an armoury holding 3 weapons ends with
        // 3 available, whatever the count was before. Handling the same load result twice
        // therefore does no harm.
        for (GameEntity armoury : armouries)
            armoury.ReplaceArmouryCurrentQuantityAvailableWeapon(armoury.armouryCurentQuantityWeapon().value);
    }
};

// The HUD's rescued-villager counter follows the winner flags' locked villagers; the last flag decides.
void ShowVillagerCounters(UiContext& ui, GameContext& game, bool onlyWhenStarted) {
    // Every flag writes to every counter in turn, which is how the last one decides: flags with 2
    // and then 0 locked villagers leave the counter hidden. With no winner flag at all the
    // counters are not touched.
    const auto counters = Members(ui, UiMatcher::UIPlayerVillager);
    const auto flags = Members(game, GameMatcher::WinnerFlag);
    const bool started = GameStarted(game);
    for (UiEntity counter : counters) {
        for (GameEntity flag : flags) {
            // A flag without the counter component is treated as having no locked villagers, so it
            // hides the counter instead of being skipped.
            const int locked = flag.hasLockedVillagerCounter() ? flag.lockedVillagerCounter().value : 0;
            // In this mode the numbers are refreshed even while the counter stays hidden, so they
            // are right when play starts. The other mode changes visibility alone and leaves the
            // numbers as they were last written.
            if (onlyWhenStarted) {
                counter.ReplaceSetActive(started && locked >= 1);
                counter.ReplaceUIPlayerVillagerMaxValue(locked);
                counter.ReplaceUIPlayerVillagerValue(locked);
            } else {
                counter.ReplaceSetActive(locked > 0);
            }
        }
    }
}

// When play begins or a level is set up: refresh the villager counter, note the start time, save.
class StartPlayGameLevelReactSystem final : public engine::ecs::ReactiveSystem<GameEntity> {
public:
    // Two different events lead here, and the entity gathered may be the one that carries
    // GameStarted or the one that carries Level. Execute has to tell them apart before it touches
    // the start time.
    StartPlayGameLevelReactSystem(GameContext& game, UiContext& ui, const engine::DateTimeSource& clock)
        : ReactiveSystem(game, {GameMatcher::GameStarted.Added(), GameMatcher::Level.Added()}),
          game_(game),
          ui_(ui),
          clock_(clock) {}

private:
    void Execute(GameEntities entities) override {
        for (GameEntity e : entities) {
            ShowVillagerCounters(ui_, game_, true);
            GameEntity profile = game_.userDataEntity();
            // Setting up a level must not move the start time, so the clock is read only for an
            // entity that carries GameStarted. The counter refresh and the save happen in both
            // cases.
            if (e.isGameStarted())
                profile.ReplaceUserDataGameLevelStartPlayTime(clock_.LocalNow());
            profile.systemTriggerSaveData(true);
        }
    }
    GameContext& game_;
    UiContext& ui_;
    const engine::DateTimeSource& clock_;
};

// On victory the counter is shown or hidden by the locked villagers alone, without asking whether
// the game is still started, and the numbers on it are kept. One save is requested for the whole
// reaction, not one per gathered state entity.
class UserWonTheGameReactSystem final : public engine::ecs::ReactiveSystem<StateEntity> {
public:
    UserWonTheGameReactSystem(StateContext& state, GameContext& game, UiContext& ui)
        : ReactiveSystem(state, StateMatcher::Victory.Added()), game_(game), ui_(ui) {}

private:
    void Execute(StateEntities) override {
        ShowVillagerCounters(ui_, game_, false);
        game_.userDataEntity().systemTriggerSaveData(true);
    }
    GameContext& game_;
    UiContext& ui_;
};

// An air field with nothing stored counts as loaded, and its defaults are saved.
class AirFieldDataLoadFailedSystem final : public engine::ecs::ReactiveSystem<GameEntity> {
public:
    explicit AirFieldDataLoadFailedSystem(GameContext& game)
        : ReactiveSystem(game, GameMatcher::LoadingDataFailed.Added()) {}

private:
    bool Filter(GameEntity e) const override { return e.isAirField(); }
    void Execute(GameEntities fields) override {
        for (GameEntity field : fields) {
            // Unlike the armoury, an air field writes its defaults back, so the next run has
            // stored data to find. Both requests are raised on the field itself, not on the
            // profile.
            field.systemTriggerSaveData(true);
            field.systemTriggerLoadingDataSuccessful(true);
        }
    }
};

// A loaded air field needs nothing more.
class AirFieldDataLoadCompleteSystem final : public engine::ecs::ReactiveSystem<GameEntity> {
public:
    explicit AirFieldDataLoadCompleteSystem(GameContext& game)
        : ReactiveSystem(game, GameMatcher::LoadingDataSuccessful.Added()) {}

private:
    bool Filter(GameEntity e) const override { return e.isAirField(); }
    // Nothing is derived from a loaded field, in contrast to the armoury, where the available
    // weapons are computed after the load.
    void Execute(GameEntities) override {}
};

// A lost or restarted level leaves the profile as it is; the rules stand in the list as the places for it.
class UserFailedTheGameLevelReactSystem final : public engine::ecs::ReactiveSystem<StateEntity> {
public:
    explicit UserFailedTheGameLevelReactSystem(StateContext& state)
        : ReactiveSystem(state, StateMatcher::Defeat.Added()) {}

private:
    void Execute(StateEntities) override {}
};

// Kept apart from the defeat rule because it listens to a different state, Restart, so either can
// be given a body without affecting the other.
class UserRestartCurrentGameLevelReactSystem final : public engine::ecs::ReactiveSystem<StateEntity> {
public:
    explicit UserRestartCurrentGameLevelReactSystem(StateContext& state)
        : ReactiveSystem(state, StateMatcher::Restart.Added()) {}

private:
    void Execute(StateEntities) override {}
};

}  // namespace

UserDataSystems::UserDataSystems(Contexts& contexts, engine::PreferenceStore& store,
                                 const engine::DateTimeSource& clock, UserDataSettings settings) {
    GameContext& game = contexts.game;
    StateContext& state = contexts.state;
    // This must come first, since its constructor makes the profile that the other systems fetch.
    // The settings are moved into it and must not be used further down.
    Add<UserDataInitializeSystem>(game, std::move(settings));
    // Each failed rule stands before the rules that react to success. The success it raises is
    // thus picked up in the same pass, and a first run enters the game without waiting for another
    // one.
    Add<UserDataLoadFailedSystem>(game);
    Add<UserDataLoadCompleteSystem>(game, state);
    // The setter has to match the level type and key beside it, as nothing checks the three
    // against each other: main time goes to the game component and bonus time to the bonus one.
    Add<LoadLastClosedTimeSystem>("UserDataLoadLastTimeComponentSystem", game, store, LevelType::Main,
                                  "last_time_game_closed", &GameEntity::ReplaceUserDataGameWasClosedTime);
    Add<LoadLastClosedTimeSystem>("UserDataLoadLastTimeBonusComponentSystem", game, store, LevelType::Bonus,
                                  "last_time_bonus_closed", &GameEntity::ReplaceUserDataBonusWasClosedTime);
    Add<LaucherDataLoadFailedSystem>(game);
    Add<LaucherDataLoadCompleteSystem>(game);
    Add<ArmoryDataLoadFailedSystem>(game);
    Add<ArmoryDataLoadCompleteSystem>(game);
    Add<StartPlayGameLevelReactSystem>(game, contexts.ui, clock);
    Add<UserWonTheGameReactSystem>(state, game, contexts.ui);
    Add<UserFailedTheGameLevelReactSystem>(state);
    Add<UserRestartCurrentGameLevelReactSystem>(state);
}

// The air field's pair forms a list of its own, so it can be placed apart from the profile's
// rules. Within it the failed rule again precedes the one for success.
AirFieldDataLoadSystems::AirFieldDataLoadSystems(GameContext& game) {
    Add<AirFieldDataLoadFailedSystem>(game);
    Add<AirFieldDataLoadCompleteSystem>(game);
}

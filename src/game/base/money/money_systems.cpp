#include "game/base/money/money_systems.h"

#include "core/configs/game_config.h"
#include "game/base/money/money_parts.h"

MoneySettings MoneySettings::From(const GameConfig& config) {
    MoneySettings s;
    s.goldMoneyPrefab = config.GoldMoneyPrefab();
    s.silverMoneyPrefab = config.SilverMoneyPrefab();
    s.objectForChestPrefab = config.ObjectForChestPrefab();
    s.moneyHeight = config.MoneyHeight();
    s.rangeBetweenStacks = config.RangeBetweenStacks();
    s.enderanGoldDrop = config.EnderanGoldDrop;
    s.collectedMoneyPerFrame = config.CollectedMoneyPerFrame;
    s.allMoneyCollectionIsEnabledInEndOfStage = config.AllMoneyCollectionIsEnabledInEndOfStage;
    s.allMoneyCollectionIsEnabledOnlyInLastStage = config.AllMoneyCollectionIsEnabledOnlyInLastStage;
    s.starterMoneyStackAmount = config.StarterMoneyStackAmount();
    return s;
}

struct MoneySystems::State {
    money::MoneyServices services;
};

MoneySystems::MoneySystems(Contexts& contexts, engine::World& world, MoneySettings settings)
    : state_(std::make_unique<State>(State{money::MoneyServices{contexts, world, std::move(settings)}})) {
    using namespace money;
    MoneyServices& s = state_->services;
    Add(MakeMakeMoneyCleanupSystem(s));
    Add(MakeMakeStarterStackMoneyInitializeSystem(s));
    Add(MakeMakeStartLevelSilverPackSystem(s));
    Add(MakeMakeStarterPackSetActiveReactiveSystem(s));
    Add(MakeMakeRequestMoneyReactSystem(s));
    Add(MakeMakeRequestObjectReactSystem(s));
    Add(MakeMakePlayerMultiplySilverAfterOffer(s));
    Add(MakeMakeMoneyAppearInStarterStackReactiveSystem(s));
    Add(MakeMakeStarterStackMoneyStateReactiveSystem(s));
    Add(MakeMakeRemoveAllMoneyAfterLevelCompletedReactSystem(s));
    Add(MakeMakeSavedMoneyCleanupSystem(s));
    Add(MakeMakeRemoveAllObjectFromChestAfterStagedCompletedReactSystem(s));
    Add(MakeMakeObjectFromChestCleanupSystem(s));
    Add(MakeMakeMoneySpawnOnBackOfPlayerAfterLoadingReactSystem(s));
    Add(MakeMakePopUpChestAfterPlayerGotInsideDetectionArea(s));
    Add(MakeMakeOpenChestForPlayerSystem(s));
    Add(MakeMakeCreateChestMoneyPackSystem(s));
    Add(MakeMakeCreateChestObjectPackSystem(s));
    Add(MakeMakeSpawnMoneyInsideChestSystem(s));
    Add(MakeMakeSpawnObjectInsideChestSystem(s));
    Add(MakeMakeDestoryChestAfterEmptyItSystem(s));
    Add(MakeMakeDestroyChestAfterCompleteLvlSystem(s));
    Add(MakeMakeChestOpeningSystem(s));
    Add(MakeMakeHideHardCurrencyUiReactSystem(s));
    Add(MakeMakeHideHardCurrencyGameReactSystem(s));
    // Places 26 and 27, the gold-to-silver convertor's, stay empty: the game leaves the convertor out.
    Add(MakeMakeUnitDropMoneyWhenDieSystem(s));
    Add(MakeMakeDroppedMoneyJumpAnimationSystem(s));
    Add(MakeMakeLevitateMoneyOnGroundReactSystem(s));
    Add(MakeMakeMoneyCollectedByPlayerSystem(s));
    Add(MakeMakeStackCollectedByPlayerSystem(s));
    Add(MakeMakeObjectForChestCollectedByPlayerReactSystem(s));
    Add(MakeMakeDecreaseGoldSystem(s));
    Add(MakeMakeDecreaseSilverSystem(s));
    Add(MakeMakeArmoryDecreaseSilverSystem(s));
    Add(MakeMakeRelocateMoneyFromStackSystem(s));
    Add(MakeMakeRelocateMoneyToStackSystem(s));
    Add(MakeMakeSetParentMoneyBackOfPlayer(s));
    Add(MakeMakePlayerDropAllMoneyWhenDieSystem(s));
    Add(MakeMakePlayerMoneyDropJumpAnimationSystem(s));
    Add(MakeMakePlayersMoneyLevitateTweenActiveSystem(s));
    Add(MakeMakeMoneyGetOnPositionBehindSystem(s));
    Add(MakeMakeMoneyStackSortSystem(s));
    Add(MakeMakeMoneyTransformToNextLevelReactSystem(s));
    Add(MakeMakeMoneyTransformToStarterStackFromTransferredPileReactSystem(s));
    Add(MakeMakePlayerMoneyCollectionRadiusTemporaryIncreasingSystem(s));
    Add(MakeMakeFastSilverSpendReactiveSystem(s));
    Add(MakeMakeRemoveObjectAfterTransitionToNextLevelReactSystem(s));
    Add(MakeMakeTransferedMoneyStackSortSystem(s));
    Add(MakeMakeMoneyStarterStackSortSystem(s));
    Add(MakeMakeTransferredMoneyPlacementSystem(s));
    Add(MakeMakeHardCurrencyAmountChangeRequestProcessingSystem(s));
    Add(MakeMakeHardCurrencyAmountChangeReactingSystem(s));
    Add(MakeMakeMetaCurrencyAmountChangeRequestProcessingSystem(s));
}

MoneySystems::~MoneySystems() = default;

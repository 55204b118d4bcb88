/*
 * Copies the balance numbers into plain settings, then builds the money rules around one services
 * object and adds them in running order. The settings are made first and moved into that object,
 * which the list keeps on the heap. The rules talk to each other through entities and components
 * rather than direct calls, so the order of the Add calls decides which of them sees another's
 * changes within the same pass.
 */
#include "game/base/money/money_systems.h"

#include "core/configs/game_config.h"
#include "game/base/convertor/convertor_systems.h"
#include "game/base/money/money_parts.h"

MoneySettings MoneySettings::From(const GameConfig& config) {
    MoneySettings s;
    // Only pointers to the templates are copied, so the templates must outlive the settings.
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
    // The last-stage test is not filled in here. It stays empty until the caller sets it, and
    // calling an empty std::function throws, so it has to be checked before use.
    return s;
}

// Gives the services a fixed heap address that stays valid after the constructor returns.
struct MoneySystems::State {
    money::MoneyServices services;
};

MoneySystems::MoneySystems(Contexts& contexts, engine::World& world, MoneySettings settings)
    : state_(std::make_unique<State>(State{money::MoneyServices{contexts, world, std::move(settings)}})) {
    using namespace money;
    // The rules must be given this stored object, not a local one, because they keep references to
    // it.
    MoneyServices& s = state_->services;
    Add(MakeMoneyCleanupSystem(s));
    Add(MakeStarterStackMoneyInitializeSystem(s));
    Add(MakeStartLevelSilverPackSystem(s));
    Add(MakeStarterPackSetActiveReactiveSystem(s));
    Add(MakeRequestMoneyReactSystem(s));
    Add(MakeRequestObjectReactSystem(s));
    Add(MakePlayerMultiplySilverAfterOffer(s));
    Add(MakeMoneyAppearInStarterStackReactiveSystem(s));
    Add(MakeStarterStackMoneyStateReactiveSystem(s));
    Add(MakeRemoveAllMoneyAfterLevelCompletedReactSystem(s));
    Add(MakeSavedMoneyCleanupSystem(s));
    Add(MakeRemoveAllObjectFromChestAfterStagedCompletedReactSystem(s));
    Add(MakeObjectFromChestCleanupSystem(s));
    Add(MakeMoneySpawnOnBackOfPlayerAfterLoadingReactSystem(s));
    Add(MakePopUpChestAfterPlayerGotInsideDetectionArea(s));
    Add(MakeOpenChestForPlayerSystem(s));
    // Packs are created before the spawn rules below, so a pack made in this pass is already there
    // when they run.
    Add(MakeCreateChestMoneyPackSystem(s));
    Add(MakeCreateChestObjectPackSystem(s));
    Add(MakeSpawnMoneyInsideChestSystem(s));
    Add(MakeSpawnObjectInsideChestSystem(s));
    Add(MakeDestoryChestAfterEmptyItSystem(s));
    Add(MakeDestroyChestAfterCompleteLvlSystem(s));
    Add(MakeChestOpeningSystem(s));
    Add(MakeHideHardCurrencyUiReactSystem(s));
    Add(MakeHideHardCurrencyGameReactSystem(s));
    // The convertor's two rules stand here, though no list of the game sets a convertor up (see its header).
    AddConvertorMoneyRules(*this, contexts.game);
    Add(MakeUnitDropMoneyWhenDieSystem(s));
    Add(MakeDroppedMoneyJumpAnimationSystem(s));
    Add(MakeLevitateMoneyOnGroundReactSystem(s));
    Add(MakeMoneyCollectedByPlayerSystem(s));
    Add(MakeStackCollectedByPlayerSystem(s));
    Add(MakeObjectForChestCollectedByPlayerReactSystem(s));
    Add(MakeDecreaseGoldSystem(s));
    Add(MakeDecreaseSilverSystem(s));
    Add(MakeArmoryDecreaseSilverSystem(s));
    Add(MakeRelocateMoneyFromStackSystem(s));
    Add(MakeRelocateMoneyToStackSystem(s));
    Add(MakeSetParentMoneyBackOfPlayer(s));
    Add(MakePlayerDropAllMoneyWhenDieSystem(s));
    Add(MakePlayerMoneyDropJumpAnimationSystem(s));
    Add(MakePlayersMoneyLevitateTweenActiveSystem(s));
    Add(MakeMoneyGetOnPositionBehindSystem(s));
    Add(MakeMoneyStackSortSystem(s));
    Add(MakeMoneyTransformToNextLevelReactSystem(s));
    Add(MakeMoneyTransformToStarterStackFromTransferredPileReactSystem(s));
    Add(MakePlayerMoneyCollectionRadiusTemporaryIncreasingSystem(s));
    Add(MakeFastSilverSpendReactiveSystem(s));
    Add(MakeRemoveObjectAfterTransitionToNextLevelReactSystem(s));
    Add(MakeTransferedMoneyStackSortSystem(s));
    Add(MakeMoneyStarterStackSortSystem(s));
    Add(MakeTransferredMoneyPlacementSystem(s));
    // Processing stands before reacting so that a gem request can change the counter and have the
    // new amount shown in the same pass.
    Add(MakeHardCurrencyAmountChangeRequestProcessingSystem(s));
    Add(MakeHardCurrencyAmountChangeReactingSystem(s));
    Add(MakeMetaCurrencyAmountChangeRequestProcessingSystem(s));
}

// Defaulted here, where State is complete, because destroying a unique_ptr needs the full type.
MoneySystems::~MoneySystems() = default;

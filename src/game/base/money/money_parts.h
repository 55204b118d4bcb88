#pragma once
// What the money rules share inside the money feature: its services, a few coin helpers, and the factories of its
// rules, which the list in money_systems.cpp registers in running order.

#include <memory>

#include "core/common/entity_position.h"
#include "ecs/contexts.h"
#include "game/base/money/money_settings.h"

namespace engine {
class World;
class TweenManager;
class Random;
class SceneTransform;
}  // namespace engine

namespace money {

struct MoneyServices {
    Contexts& contexts;
    engine::World& world;
    MoneySettings settings;

    GameContext& game() const { return contexts.game; }
    engine::TweenManager& tweens() const;
    engine::Random& random() const;
};

using SystemPtr = std::unique_ptr<engine::ecs::ISystem>;

engine::SceneTransform* TransformOf(GameEntity e);
// Reparents a coin's view, keeping its world pose.
void Reparent(GameEntity coin, engine::SceneTransform* parent);

// Spawning, drops and clean-up.
SystemPtr MakeMoneyCleanupSystem(MoneyServices& s);
SystemPtr MakeRequestMoneyReactSystem(MoneyServices& s);
SystemPtr MakeRemoveAllMoneyAfterLevelCompletedReactSystem(MoneyServices& s);
SystemPtr MakeSavedMoneyCleanupSystem(MoneyServices& s);
SystemPtr MakeUnitDropMoneyWhenDieSystem(MoneyServices& s);
SystemPtr MakeDroppedMoneyJumpAnimationSystem(MoneyServices& s);
SystemPtr MakeLevitateMoneyOnGroundReactSystem(MoneyServices& s);
SystemPtr MakePlayerDropAllMoneyWhenDieSystem(MoneyServices& s);
SystemPtr MakePlayerMoneyDropJumpAnimationSystem(MoneyServices& s);
SystemPtr MakePlayersMoneyLevitateTweenActiveSystem(MoneyServices& s);

// Pick-up and the carried stack.
SystemPtr MakeMoneySpawnOnBackOfPlayerAfterLoadingReactSystem(MoneyServices& s);
SystemPtr MakeMoneyCollectedByPlayerSystem(MoneyServices& s);
SystemPtr MakeStackCollectedByPlayerSystem(MoneyServices& s);
SystemPtr MakeRelocateMoneyToStackSystem(MoneyServices& s);
SystemPtr MakeSetParentMoneyBackOfPlayer(MoneyServices& s);
SystemPtr MakeMoneyGetOnPositionBehindSystem(MoneyServices& s);
SystemPtr MakeMoneyStackSortSystem(MoneyServices& s);
SystemPtr MakePlayerMoneyCollectionRadiusTemporaryIncreasingSystem(MoneyServices& s);

// Spending and the transferred pile.
SystemPtr MakeDecreaseGoldSystem(MoneyServices& s);
SystemPtr MakeDecreaseSilverSystem(MoneyServices& s);
SystemPtr MakeArmoryDecreaseSilverSystem(MoneyServices& s);
SystemPtr MakeRelocateMoneyFromStackSystem(MoneyServices& s);
SystemPtr MakeMoneyTransformToNextLevelReactSystem(MoneyServices& s);
SystemPtr MakeMoneyTransformToStarterStackFromTransferredPileReactSystem(MoneyServices& s);
SystemPtr MakeFastSilverSpendReactiveSystem(MoneyServices& s);
SystemPtr MakeTransferedMoneyStackSortSystem(MoneyServices& s);
SystemPtr MakeTransferredMoneyPlacementSystem(MoneyServices& s);

// Starter stack and the level silver pack.
SystemPtr MakeStarterStackMoneyInitializeSystem(MoneyServices& s);
SystemPtr MakeStartLevelSilverPackSystem(MoneyServices& s);
SystemPtr MakeStarterPackSetActiveReactiveSystem(MoneyServices& s);
SystemPtr MakePlayerMultiplySilverAfterOffer(MoneyServices& s);
SystemPtr MakeMoneyAppearInStarterStackReactiveSystem(MoneyServices& s);
SystemPtr MakeStarterStackMoneyStateReactiveSystem(MoneyServices& s);
SystemPtr MakeMoneyStarterStackSortSystem(MoneyServices& s);

// Money chests and skin-object chests.
SystemPtr MakePopUpChestAfterPlayerGotInsideDetectionArea(MoneyServices& s);
SystemPtr MakeOpenChestForPlayerSystem(MoneyServices& s);
SystemPtr MakeCreateChestMoneyPackSystem(MoneyServices& s);
SystemPtr MakeSpawnMoneyInsideChestSystem(MoneyServices& s);
SystemPtr MakeDestoryChestAfterEmptyItSystem(MoneyServices& s);
SystemPtr MakeDestroyChestAfterCompleteLvlSystem(MoneyServices& s);
SystemPtr MakeChestOpeningSystem(MoneyServices& s);
SystemPtr MakeRequestObjectReactSystem(MoneyServices& s);
SystemPtr MakeRemoveAllObjectFromChestAfterStagedCompletedReactSystem(MoneyServices& s);
SystemPtr MakeObjectFromChestCleanupSystem(MoneyServices& s);
SystemPtr MakeCreateChestObjectPackSystem(MoneyServices& s);
SystemPtr MakeSpawnObjectInsideChestSystem(MoneyServices& s);
SystemPtr MakeObjectForChestCollectedByPlayerReactSystem(MoneyServices& s);
SystemPtr MakeRemoveObjectAfterTransitionToNextLevelReactSystem(MoneyServices& s);

// Hard and meta currency.
SystemPtr MakeHideHardCurrencyUiReactSystem(MoneyServices& s);
SystemPtr MakeHideHardCurrencyGameReactSystem(MoneyServices& s);
SystemPtr MakeHardCurrencyAmountChangeRequestProcessingSystem(MoneyServices& s);
SystemPtr MakeHardCurrencyAmountChangeReactingSystem(MoneyServices& s);
SystemPtr MakeMetaCurrencyAmountChangeRequestProcessingSystem(MoneyServices& s);

}  // namespace money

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
SystemPtr MakeMakeMoneyCleanupSystem(MoneyServices& s);
SystemPtr MakeMakeRequestMoneyReactSystem(MoneyServices& s);
SystemPtr MakeMakeRemoveAllMoneyAfterLevelCompletedReactSystem(MoneyServices& s);
SystemPtr MakeMakeSavedMoneyCleanupSystem(MoneyServices& s);
SystemPtr MakeMakeUnitDropMoneyWhenDieSystem(MoneyServices& s);
SystemPtr MakeMakeDroppedMoneyJumpAnimationSystem(MoneyServices& s);
SystemPtr MakeMakeLevitateMoneyOnGroundReactSystem(MoneyServices& s);
SystemPtr MakeMakePlayerDropAllMoneyWhenDieSystem(MoneyServices& s);
SystemPtr MakeMakePlayerMoneyDropJumpAnimationSystem(MoneyServices& s);
SystemPtr MakeMakePlayersMoneyLevitateTweenActiveSystem(MoneyServices& s);

// Pick-up and the carried stack.
SystemPtr MakeMakeMoneySpawnOnBackOfPlayerAfterLoadingReactSystem(MoneyServices& s);
SystemPtr MakeMakeMoneyCollectedByPlayerSystem(MoneyServices& s);
SystemPtr MakeMakeStackCollectedByPlayerSystem(MoneyServices& s);
SystemPtr MakeMakeRelocateMoneyToStackSystem(MoneyServices& s);
SystemPtr MakeMakeSetParentMoneyBackOfPlayer(MoneyServices& s);
SystemPtr MakeMakeMoneyGetOnPositionBehindSystem(MoneyServices& s);
SystemPtr MakeMakeMoneyStackSortSystem(MoneyServices& s);
SystemPtr MakeMakePlayerMoneyCollectionRadiusTemporaryIncreasingSystem(MoneyServices& s);

// Spending and the transferred pile.
SystemPtr MakeMakeDecreaseGoldSystem(MoneyServices& s);
SystemPtr MakeMakeDecreaseSilverSystem(MoneyServices& s);
SystemPtr MakeMakeArmoryDecreaseSilverSystem(MoneyServices& s);
SystemPtr MakeMakeRelocateMoneyFromStackSystem(MoneyServices& s);
SystemPtr MakeMakeMoneyTransformToNextLevelReactSystem(MoneyServices& s);
SystemPtr MakeMakeMoneyTransformToStarterStackFromTransferredPileReactSystem(MoneyServices& s);
SystemPtr MakeMakeFastSilverSpendReactiveSystem(MoneyServices& s);
SystemPtr MakeMakeTransferedMoneyStackSortSystem(MoneyServices& s);
SystemPtr MakeMakeTransferredMoneyPlacementSystem(MoneyServices& s);

// Starter stack and the level silver pack.
SystemPtr MakeMakeStarterStackMoneyInitializeSystem(MoneyServices& s);
SystemPtr MakeMakeStartLevelSilverPackSystem(MoneyServices& s);
SystemPtr MakeMakeStarterPackSetActiveReactiveSystem(MoneyServices& s);
SystemPtr MakeMakePlayerMultiplySilverAfterOffer(MoneyServices& s);
SystemPtr MakeMakeMoneyAppearInStarterStackReactiveSystem(MoneyServices& s);
SystemPtr MakeMakeStarterStackMoneyStateReactiveSystem(MoneyServices& s);
SystemPtr MakeMakeMoneyStarterStackSortSystem(MoneyServices& s);

// Money chests and skin-object chests.
SystemPtr MakeMakePopUpChestAfterPlayerGotInsideDetectionArea(MoneyServices& s);
SystemPtr MakeMakeOpenChestForPlayerSystem(MoneyServices& s);
SystemPtr MakeMakeCreateChestMoneyPackSystem(MoneyServices& s);
SystemPtr MakeMakeSpawnMoneyInsideChestSystem(MoneyServices& s);
SystemPtr MakeMakeDestoryChestAfterEmptyItSystem(MoneyServices& s);
SystemPtr MakeMakeDestroyChestAfterCompleteLvlSystem(MoneyServices& s);
SystemPtr MakeMakeChestOpeningSystem(MoneyServices& s);
SystemPtr MakeMakeRequestObjectReactSystem(MoneyServices& s);
SystemPtr MakeMakeRemoveAllObjectFromChestAfterStagedCompletedReactSystem(MoneyServices& s);
SystemPtr MakeMakeObjectFromChestCleanupSystem(MoneyServices& s);
SystemPtr MakeMakeCreateChestObjectPackSystem(MoneyServices& s);
SystemPtr MakeMakeSpawnObjectInsideChestSystem(MoneyServices& s);
SystemPtr MakeMakeObjectForChestCollectedByPlayerReactSystem(MoneyServices& s);
SystemPtr MakeMakeRemoveObjectAfterTransitionToNextLevelReactSystem(MoneyServices& s);

// Hard and meta currency.
SystemPtr MakeMakeHideHardCurrencyUiReactSystem(MoneyServices& s);
SystemPtr MakeMakeHideHardCurrencyGameReactSystem(MoneyServices& s);
SystemPtr MakeMakeHardCurrencyAmountChangeRequestProcessingSystem(MoneyServices& s);
SystemPtr MakeMakeHardCurrencyAmountChangeReactingSystem(MoneyServices& s);
SystemPtr MakeMakeMetaCurrencyAmountChangeRequestProcessingSystem(MoneyServices& s);

}  // namespace money

/*
 * Hands one shared services object to a set of factories, each hiding its concrete rule behind an
 * owning pointer to the engine's system interface. The caller builds the services first, passes
 * the same object to each factory and takes over the rules that come back. Rules can keep
 * references into that object, as the gem rules do, so it has to outlive them and stay at one
 * address. The order of declarations here follows subject and has no effect on when a rule runs.
 */
#pragma once
// What the money rules share inside the money feature: its services, a few coin helpers, and the factories of its
// rules, which the list in money_systems.cpp registers in running order.

#include <memory>

#include "core/common/entity_position.h"
#include "ecs/contexts.h"
#include "game/base/money/money_settings.h"

namespace engine {
// Names are enough here because these types appear only behind references and pointers. A source
// file that calls into them needs their full headers.
class World;
class TweenManager;
class Random;
class SceneTransform;
}  // namespace engine

namespace money {

// Filled by position as contexts, world, settings, so reordering the members means changing the
// place that builds it. A copy would share the contexts and the world but carry its own settings,
// and the reference members rule out assignment.
struct MoneyServices {
    // Neither the contexts nor the world is owned; both must outlive the rules.
    Contexts& contexts;
    engine::World& world;
    // Held by value, so the rules read the numbers as they were when the list was made.
    MoneySettings settings;

    // Const covers only the reference itself, so a rule holding const services can still change
    // entities through the context it gets.
    GameContext& game() const { return contexts.game; }
    engine::TweenManager& tweens() const;
    engine::Random& random() const;
};

// Reparents a coin's view, keeping its world pose.
void Reparent(GameEntity coin, engine::SceneTransform* parent);

// Spawning, drops and clean-up.
std::unique_ptr<engine::ecs::ISystem> MakeMoneyCleanupSystem(MoneyServices& s);
std::unique_ptr<engine::ecs::ISystem> MakeRequestMoneyReactSystem(MoneyServices& s);
// The list adds this directly before MakeSavedMoneyCleanupSystem, and the corresponding pair for
// chest objects comes straight after them.
std::unique_ptr<engine::ecs::ISystem> MakeRemoveAllMoneyAfterLevelCompletedReactSystem(MoneyServices& s);
std::unique_ptr<engine::ecs::ISystem> MakeSavedMoneyCleanupSystem(MoneyServices& s);
// This and the next two are added back to back, ahead of the pick-up rules. The hero's own drop,
// with its jump and levitation, is added only after pick-up and spending.
std::unique_ptr<engine::ecs::ISystem> MakeUnitDropMoneyWhenDieSystem(MoneyServices& s);
std::unique_ptr<engine::ecs::ISystem> MakeDroppedMoneyJumpAnimationSystem(MoneyServices& s);
std::unique_ptr<engine::ecs::ISystem> MakeLevitateMoneyOnGroundReactSystem(MoneyServices& s);
std::unique_ptr<engine::ecs::ISystem> MakePlayerDropAllMoneyWhenDieSystem(MoneyServices& s);
std::unique_ptr<engine::ecs::ISystem> MakePlayerMoneyDropJumpAnimationSystem(MoneyServices& s);
std::unique_ptr<engine::ecs::ISystem> MakePlayersMoneyLevitateTweenActiveSystem(MoneyServices& s);

// Pick-up and the carried stack.
std::unique_ptr<engine::ecs::ISystem> MakeMoneySpawnOnBackOfPlayerAfterLoadingReactSystem(MoneyServices& s);
// From here to the end of the group the list keeps the order shown, but with other rules in
// between: the spending ones stand between collecting coins and relocating them to the stack.
std::unique_ptr<engine::ecs::ISystem> MakeMoneyCollectedByPlayerSystem(MoneyServices& s);
std::unique_ptr<engine::ecs::ISystem> MakeStackCollectedByPlayerSystem(MoneyServices& s);
std::unique_ptr<engine::ecs::ISystem> MakeRelocateMoneyToStackSystem(MoneyServices& s);
std::unique_ptr<engine::ecs::ISystem> MakeSetParentMoneyBackOfPlayer(MoneyServices& s);
std::unique_ptr<engine::ecs::ISystem> MakeMoneyGetOnPositionBehindSystem(MoneyServices& s);
std::unique_ptr<engine::ecs::ISystem> MakeMoneyStackSortSystem(MoneyServices& s);
std::unique_ptr<engine::ecs::ISystem> MakePlayerMoneyCollectionRadiusTemporaryIncreasingSystem(MoneyServices& s);

// Spending and the transferred pile.
std::unique_ptr<engine::ecs::ISystem> MakeDecreaseGoldSystem(MoneyServices& s);
std::unique_ptr<engine::ecs::ISystem> MakeDecreaseSilverSystem(MoneyServices& s);
std::unique_ptr<engine::ecs::ISystem> MakeArmoryDecreaseSilverSystem(MoneyServices& s);
// Added right after the three decrease rules and right before MakeRelocateMoneyToStackSystem, so
// coins leaving the stack are dealt with ahead of coins joining it.
std::unique_ptr<engine::ecs::ISystem> MakeRelocateMoneyFromStackSystem(MoneyServices& s);
std::unique_ptr<engine::ecs::ISystem> MakeMoneyTransformToNextLevelReactSystem(MoneyServices& s);
std::unique_ptr<engine::ecs::ISystem> MakeMoneyTransformToStarterStackFromTransferredPileReactSystem(MoneyServices& s);
std::unique_ptr<engine::ecs::ISystem> MakeFastSilverSpendReactiveSystem(MoneyServices& s);
std::unique_ptr<engine::ecs::ISystem> MakeTransferedMoneyStackSortSystem(MoneyServices& s);
std::unique_ptr<engine::ecs::ISystem> MakeTransferredMoneyPlacementSystem(MoneyServices& s);

// Starter stack and the level silver pack.
std::unique_ptr<engine::ecs::ISystem> MakeStarterStackMoneyInitializeSystem(MoneyServices& s);
std::unique_ptr<engine::ecs::ISystem> MakeStartLevelSilverPackSystem(MoneyServices& s);
std::unique_ptr<engine::ecs::ISystem> MakeStarterPackSetActiveReactiveSystem(MoneyServices& s);
std::unique_ptr<engine::ecs::ISystem> MakePlayerMultiplySilverAfterOffer(MoneyServices& s);
std::unique_ptr<engine::ecs::ISystem> MakeMoneyAppearInStarterStackReactiveSystem(MoneyServices& s);
std::unique_ptr<engine::ecs::ISystem> MakeStarterStackMoneyStateReactiveSystem(MoneyServices& s);
// Runs apart from the rest of its group, near the end of the list, between the sorting and the
// placement of the transferred pile.
std::unique_ptr<engine::ecs::ISystem> MakeMoneyStarterStackSortSystem(MoneyServices& s);

// Money chests and skin-object chests.
std::unique_ptr<engine::ecs::ISystem> MakePopUpChestAfterPlayerGotInsideDetectionArea(MoneyServices& s);
std::unique_ptr<engine::ecs::ISystem> MakeOpenChestForPlayerSystem(MoneyServices& s);
// Coin and object chests are interleaved in the list: both pack rules are added first, then both
// spawn rules, and only then the two that destroy chests.
std::unique_ptr<engine::ecs::ISystem> MakeCreateChestMoneyPackSystem(MoneyServices& s);
std::unique_ptr<engine::ecs::ISystem> MakeSpawnMoneyInsideChestSystem(MoneyServices& s);
std::unique_ptr<engine::ecs::ISystem> MakeDestoryChestAfterEmptyItSystem(MoneyServices& s);
std::unique_ptr<engine::ecs::ISystem> MakeDestroyChestAfterCompleteLvlSystem(MoneyServices& s);
std::unique_ptr<engine::ecs::ISystem> MakeChestOpeningSystem(MoneyServices& s);
std::unique_ptr<engine::ecs::ISystem> MakeRequestObjectReactSystem(MoneyServices& s);
std::unique_ptr<engine::ecs::ISystem> MakeRemoveAllObjectFromChestAfterStagedCompletedReactSystem(MoneyServices& s);
std::unique_ptr<engine::ecs::ISystem> MakeObjectFromChestCleanupSystem(MoneyServices& s);
std::unique_ptr<engine::ecs::ISystem> MakeCreateChestObjectPackSystem(MoneyServices& s);
std::unique_ptr<engine::ecs::ISystem> MakeSpawnObjectInsideChestSystem(MoneyServices& s);
std::unique_ptr<engine::ecs::ISystem> MakeObjectForChestCollectedByPlayerReactSystem(MoneyServices& s);
std::unique_ptr<engine::ecs::ISystem> MakeRemoveObjectAfterTransitionToNextLevelReactSystem(MoneyServices& s);

// Hard and meta currency.
std::unique_ptr<engine::ecs::ISystem> MakeHideHardCurrencyUiReactSystem(MoneyServices& s);
std::unique_ptr<engine::ecs::ISystem> MakeHideHardCurrencyGameReactSystem(MoneyServices& s);
std::unique_ptr<engine::ecs::ISystem> MakeHardCurrencyAmountChangeRequestProcessingSystem(MoneyServices& s);
std::unique_ptr<engine::ecs::ISystem> MakeHardCurrencyAmountChangeReactingSystem(MoneyServices& s);
// Village money has no reacting rule beside it in this group, unlike gems, whose new amount is
// written to the money rows by the rule above.
std::unique_ptr<engine::ecs::ISystem> MakeMetaCurrencyAmountChangeRequestProcessingSystem(MoneyServices& s);

}  // namespace money

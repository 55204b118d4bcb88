// The animal companion's one-frame marks are gone by the next frame, and its coin counts are saved ones.
#include <gtest/gtest.h>

#include "ecs/contexts.h"

namespace {

// Eight marks and one count are put on a single animal and the cleanup systems run on their own,
// with no other system between, so whatever is gone afterwards was taken by the cleanup.
TEST(AnimalRecords, OneFrameMarksLeaveAtCleanup) {
    Contexts contexts;
    GameCleanupSystems cleanup(contexts.game);
    GameEntity animal = contexts.game.CreateEntity();
    animal.isAnimalAttacking(true);
    animal.isAnimalCanCollect(true);
    animal.isAnimalGiveMoney(true);
    animal.isAnimalDelayTimerFinish(true);
    animal.requestAnimalTeleportation(true);
    animal.AddAnimalTeleport({1, 0, 1});
    animal.AddAnimalPlaySound(AnimalSpecies::wolf);
    animal.isAnimalDieingFinish(true);
    // The count is the control: a cleanup that stripped the whole entity would fail on it.
    animal.AddAnimalGoldCount(3);
    cleanup.Cleanup();
    EXPECT_FALSE(animal.isAnimalAttacking() || animal.isAnimalCanCollect() || animal.isAnimalGiveMoney() ||
                 animal.isAnimalDelayTimerFinish() || animal.requestAnimalTeleportation() ||
                 animal.hasAnimalTeleport() || animal.hasAnimalPlaySound() || animal.isAnimalDieingFinish());
    EXPECT_EQ(animal.animalGoldCount().value, 3);
}

}  // namespace

#include "engine/core/slot_pool.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <set>
#include <vector>

namespace engine {
namespace {

std::uintptr_t Address(const void* p) {
    return reinterpret_cast<std::uintptr_t>(p);
}

TEST(SlotPool, SlotsAreWholeLinesHandedOutSideBySideAndNeverTwiceWhileHeld) {
    for (const std::size_t bytes : {std::size_t{1}, std::size_t{64}, std::size_t{65}, std::size_t{432}}) {
        SCOPED_TRACE(bytes);
        SlotPool pool(bytes);
        EXPECT_EQ(pool.slotBytes() % SlotPool::kLine, 0u);
        EXPECT_GE(pool.slotBytes(), bytes);
        EXPECT_LT(pool.slotBytes(), bytes + SlotPool::kLine);

        // Two blocks and a little more: within a block each slot follows the last.
        std::vector<void*> held;
        for (std::size_t i = 0; i < 2 * SlotPool::kSlotsPerBlock + 3; ++i) {
            held.push_back(pool.Allocate());
            EXPECT_EQ(Address(held.back()) % SlotPool::kLine, 0u);
            std::memset(held.back(), 0xab, pool.slotBytes());  // the whole slot is the holder's
            if (i % SlotPool::kSlotsPerBlock != 0) {
                EXPECT_EQ(Address(held[i]), Address(held[i - 1]) + pool.slotBytes()) << i;
            }
        }
        EXPECT_EQ(std::set<void*>(held.begin(), held.end()).size(), held.size());
    }
}

TEST(SlotPool, FreedSlotsComeBackInAddressOrderOnceHalfABlockIsFree) {
    SlotPool pool(432);
    std::vector<void*> first;
    for (std::size_t i = 0; i < SlotPool::kSlotsPerBlock; ++i)
        first.push_back(pool.Allocate());

    // A few holes in a full block are left; the next object starts a new block.
    for (int i : {5, 9, 20})
        pool.Free(first[static_cast<std::size_t>(i)]);
    void* fresh = pool.Allocate();
    EXPECT_EQ(std::count(first.begin(), first.end(), fresh), 0);

    // With half the first block free again, a run goes back to it, lowest slot first, after the new block's rest.
    for (std::size_t i = 0; i < SlotPool::kSlotsPerBlock; i += 2)
        if (i != 20)
            pool.Free(first[i]);
    for (std::size_t i = 1; i < SlotPool::kSlotsPerBlock; ++i)
        EXPECT_EQ(std::count(first.begin(), first.end(), pool.Allocate()), 0) << i;
    std::vector<void*> expected;
    for (std::size_t i = 0; i < SlotPool::kSlotsPerBlock; ++i)
        if (i % 2 == 0 || i == 5 || i == 9)
            expected.push_back(first[i]);
    for (void* slot : expected)
        EXPECT_EQ(pool.Allocate(), slot);
    pool.Free(nullptr);  // as a delete of a null pointer: nothing happens
}

#if defined(__SANITIZE_ADDRESS__)
TEST(SlotPoolDeathTest, AFreedSlotIsPoisoned) {
    SlotPool pool(128);
    auto* slot = static_cast<volatile char*>(pool.Allocate());
    slot[100] = 1;
    pool.Free(const_cast<char*>(slot));
    EXPECT_DEATH(slot[100] = 2, "use-after-poison");
}
#endif

}  // namespace
}  // namespace engine

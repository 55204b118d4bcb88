/*
 * Hands out fixed-size slots from 64-slot blocks, each block tracking its free slots in one 64-bit
 * word. Allocate takes the lowest free bit at or past a cursor in the current block, and moves to
 * another block or makes one when none is left there. Free finds the block by address and sets the
 * bit again. Both hold the mutex throughout, and the block move relies on its caller holding it.
 */
#include "engine/core/slot_pool.h"

#include <algorithm>
#include <bit>
#include <new>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/asan_interface.h>
#endif

namespace engine {

namespace {
void Poison([[maybe_unused]] void* slot, [[maybe_unused]] std::size_t bytes) {
#if defined(__SANITIZE_ADDRESS__)
    __asan_poison_memory_region(slot, bytes);
#endif
}
void Unpoison([[maybe_unused]] void* slot, [[maybe_unused]] std::size_t bytes) {
#if defined(__SANITIZE_ADDRESS__)
    __asan_unpoison_memory_region(slot, bytes);
#endif
}

constexpr std::uint64_t kAllFree = ~std::uint64_t{0};
static_assert(SlotPool::kSlotsPerBlock == 64, "a block's free slots are the bits of one 64-bit word");
}  // namespace

// Zero counts as one byte, so a slot is never empty: 0 gives 64 and 65 gives 128.
SlotPool::SlotPool(std::size_t bytes) : slotBytes_((std::max(bytes, std::size_t{1}) + kLine - 1) / kLine * kLine) {}

SlotPool::~SlotPool() {
    for (const Block& block : blocks_) {
        // Free slots are still poisoned here, so the mark is lifted before the memory leaves the
        // pool.
        Unpoison(block.start, blockBytes());
        ::operator delete (block.start, std::align_val_t{kLine});
    }
}

void SlotPool::MoveToRoomiestBlock() {
    std::size_t best = blocks_.size();
    // Starting at 31 means a block needs 32 free slots to win; on a tie the lower address stays.
    int bestFree = static_cast<int>(kSlotsPerBlock / 2) - 1;  // a block less than half free is not worth moving to
    for (std::size_t i = 0; i < blocks_.size(); ++i) {
        const int free = std::popcount(blocks_[i].free);
        if (free > bestFree) {
            best = i;
            bestFree = free;
        }
    }
    cursor_ = 0;
    if (best < blocks_.size()) {
        current_ = best;
        return;
    }
    blocks_.reserve(blocks_.size() + 1);  // so that the insert below cannot throw once the block is held
    auto* start = static_cast<std::byte*>(::operator new (blockBytes(), std::align_val_t{kLine}));
    Poison(start, blockBytes());
    auto at = std::upper_bound(blocks_.begin(), blocks_.end(), start,
                               [](const std::byte* p, const Block& block) { return p < block.start; });
    current_ = static_cast<std::size_t>(at - blocks_.begin());
    blocks_.insert(at, Block{start, kAllFree});
}

void* SlotPool::Allocate() {
    std::lock_guard lock(mutex_);
    // The free slots of the current block at or past the cursor.
    auto ahead = [this] {
        // The cursor is 64 once the last slot has been handed out, and shifting a 64-bit word by
        // 64 is undefined.
        if (current_ >= blocks_.size() || cursor_ >= kSlotsPerBlock)
            return std::uint64_t{0};
        return blocks_[current_].free & (kAllFree << cursor_);
    };
    if (ahead() == 0)
        MoveToRoomiestBlock();
    Block& block = blocks_[current_];
    // Read again because the move may have changed block and cursor; at least one bit is now set,
    // so the index is below 64.
    const std::uint64_t candidates = ahead();
    const auto index = static_cast<std::size_t>(std::countr_zero(candidates));
    block.free &= ~(std::uint64_t{1} << index);
    cursor_ = index + 1;
    void* slot = block.start + index * slotBytes_;
    Unpoison(slot, slotBytes_);
    return slot;
}

void SlotPool::Free(void* slot) noexcept {
    if (slot == nullptr)
        return;
    std::lock_guard lock(mutex_);
    auto* p = static_cast<std::byte*>(slot);
    auto after = std::upper_bound(blocks_.begin(), blocks_.end(), p,
                                  [](const std::byte* q, const Block& block) { return q < block.start; });
    Block& block = *(after - 1);  // the last block starting at or below the slot holds it
    const auto index = static_cast<std::size_t>(p - block.start) / slotBytes_;
    // A slot freed behind the cursor waits until the pool next picks this block and restarts the
    // cursor at 0.
    block.free |= std::uint64_t{1} << index;
    Poison(slot, slotBytes_);
}

}  // namespace engine

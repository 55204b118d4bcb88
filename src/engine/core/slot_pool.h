#pragma once
// Memory for many objects of one size: slots of whole cache lines, each starting on one, cut from blocks of 64.
// Objects made one after another (a model's parts) take neighbouring slots of one block, so a frame that walks them
// reads a few neighbouring lines each rather than lines from wherever the general heap found room among names,
// lists and buffers.
//
// Promises:
// - Each call takes one lock, so any thread may use the pool.
// - A slot is never handed out twice before it is freed.
// - Slots are handed out in address order within the block last taken from. When it has none left past the last
//   one handed out, the pool moves to the block with the most free slots if half of it is free, else to a new block:
//   a run of objects lands on one stretch of memory, and the pool holds at most about twice the most slots ever in use
//   at once.
// - The blocks stay until the pool goes; a freed slot goes back to the pool, never to the system.
// - Where the address sanitizer is on, a free slot is poisoned, so a read or write after free is still reported.

#include <cstddef>
#include <cstdint>
#include <mutex>
#include <vector>

namespace engine {

class SlotPool final {
public:
    static constexpr std::size_t kLine = 64;
    static constexpr std::size_t kSlotsPerBlock = 64;

    // Slots of at least `bytes` each, rounded up to whole cache lines.
    explicit SlotPool(std::size_t bytes);
    ~SlotPool();
    SlotPool(const SlotPool&) = delete;
    SlotPool& operator=(const SlotPool&) = delete;

    std::size_t slotBytes() const { return slotBytes_; }

    void* Allocate();
    void Free(void* slot) noexcept;

private:
    struct Block {
        std::byte* start;
        std::uint64_t free;  // bit n set while slot n is free
    };
    std::size_t blockBytes() const { return slotBytes_ * kSlotsPerBlock; }
    void MoveToRoomiestBlock();

    std::mutex mutex_;
    const std::size_t slotBytes_;
    std::vector<Block> blocks_;  // in address order, so a freed slot's block is found by halving
    std::size_t current_ = 0;    // the block handed out from last; blocks_.size() before the first
    std::size_t cursor_ = 0;     // the slot after the one handed out last
};

}  // namespace engine

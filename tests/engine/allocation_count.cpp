// The replaced global allocator: every form of `operator new` counts once and takes its memory from malloc.
#include "engine/allocation_count.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace {
// Its constexpr constructor sets the count before any dynamic initialisation runs, so allocations
// made by other static objects' constructors are not lost to a later reset.
std::atomic<long long> gAllocations{0};
}  // namespace

namespace engine::testing {

#if defined(__SANITIZE_ADDRESS__)
bool AllocationsCounted() {
    return false;
}
#else
bool AllocationsCounted() {
    return true;
}
#endif

long long AllocationsSoFar() {
    // Relaxed order is enough: the count publishes no other memory, and atomic additions lose none
    // between threads.
    return gAllocations.load(std::memory_order_relaxed);
}

}  // namespace engine::testing

#if !defined(__SANITIZE_ADDRESS__)

namespace {

void* Allocate(std::size_t size) {
    gAllocations.fetch_add(1, std::memory_order_relaxed);
    // malloc(0) may return null, which the throwing forms would take for failure, so an empty
    // request asks for one byte.
    return std::malloc(size == 0 ? 1 : size);
}

void* AllocateAligned(std::size_t size, std::align_val_t align) {
    gAllocations.fetch_add(1, std::memory_order_relaxed);
    const auto alignment = static_cast<std::size_t>(align);
    // aligned_alloc wants a size that is a multiple of the alignment.
    const std::size_t rounded = (size + alignment - 1) / alignment * alignment;
    // For 20 bytes aligned to 16, (20 + 15) / 16 * 16 gives 32; a size of 0 rounds to 0 and takes
    // one whole alignment instead.
    return std::aligned_alloc(alignment, rounded == 0 ? alignment : rounded);
}

}  // namespace

void* operator new(std::size_t size) {
    if (void* p = Allocate(size))
        return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) {
    // Forwards without counting, since the single-object form already counts; counting here too
    // would make each array two.
    return operator new(size);
}
// Null from malloc goes straight back to the caller instead of becoming an exception.
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    return Allocate(size);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    return Allocate(size);
}
void* operator new(std::size_t size, std::align_val_t align) {
    if (void* p = AllocateAligned(size, align))
        return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size, std::align_val_t align) {
    return operator new(size, align);
}
// Every delete form ends in free, which takes memory from both malloc and aligned_alloc, so size
// and alignment can be ignored. The count does not go down: it tells allocations made, not blocks
// alive.
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete(void* p, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept {
    std::free(p);
}

#endif

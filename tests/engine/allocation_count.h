#pragma once
// Heap allocations as a replaced global allocator counts them, for the tests and the benchmarks that hold a frame
// to allocating nothing; the game itself keeps the standard allocator. The sanitizer build keeps the allocator for
// itself, so there nothing is counted.

namespace engine::testing {

// True where this binary counts its allocations.
bool AllocationsCounted();

// Allocations made so far, by every thread of the process.
long long AllocationsSoFar();

}  // namespace engine::testing

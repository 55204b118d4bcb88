#pragma once
// Heap allocations as a replaced global allocator counts them, for the tests and the benchmarks that hold a frame
// to allocating nothing; the game itself keeps the standard allocator. The sanitizer build keeps the allocator for
// itself, so there nothing is counted.

namespace engine::testing {

// True where this binary counts its allocations.
bool AllocationsCounted();

// Allocations made so far, by every thread of the process.
long long AllocationsSoFar();

// The allocations of a run of frames, each frame between its Begin and its End: how many in all, and in how many
// frames any was made (a steady frame makes none; a rare event, a save or a shot, does).
class FrameAllocations {
public:
    void Begin() { before_ = AllocationsSoFar(); }
    void End() {
        const long long made = AllocationsSoFar() - before_;
        total_ += made;
        allocating_ += made > 0 ? 1 : 0;
        ++frames_;
    }
    long long total() const { return total_; }
    int frames() const { return frames_; }
    int allocatingFrames() const { return allocating_; }
    double perFrame() const { return frames_ == 0 ? 0.0 : static_cast<double>(total_) / frames_; }
    double allocatingShare() const { return frames_ == 0 ? 0.0 : static_cast<double>(allocating_) / frames_; }

private:
    long long before_ = 0;
    long long total_ = 0;
    int frames_ = 0;
    int allocating_ = 0;
};

}  // namespace engine::testing

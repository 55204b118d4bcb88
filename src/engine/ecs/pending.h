#pragma once
// Which members of an ordered list have work for the next pass, kept as a bit set: a pass over thousands of idle
// members costs a scan of words. System lists and the event tables schedule with it, so both keep one promise.
//
// Promise: a pass visits the pending positions and the ones marked to run always, in increasing order, each once;
// a pending bit is cleared just before its position runs. A position that becomes pending during a pass runs later
// in that pass when it stands after the running one; the running one itself and those before it wait for the next
// pass.
//
//   PendingBits bits;
//   bits.Resize(rows);
//   bits.Mark(3);
//   bits.Pass([&](std::size_t row) { Run(row); });

#include <bit>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine::ecs {

class PendingBits {
public:
    // Room for `count` positions; new ones start idle.
    void Resize(std::size_t count) {
        count_ = count;
        pending_.resize((count + 63) / 64, 0);
        always_.resize(pending_.size(), 0);
    }
    std::size_t size() const { return count_; }

    void Mark(std::size_t position) { pending_[position / 64] |= Bit(position); }
    void MarkAlways(std::size_t position) { always_[position / 64] |= Bit(position); }
    bool anyPending() const {
        for (std::uint64_t word : pending_)
            if (word != 0)
                return true;
        return false;
    }

    template <class Run>
    void Pass(Run&& run) {
        for (std::size_t position = Next(0); position < count_; position = Next(position + 1)) {
            pending_[position / 64] &= ~Bit(position);
            run(position);
        }
    }

private:
    static std::uint64_t Bit(std::size_t position) { return std::uint64_t{1} << (position % 64); }

    // The first position at or after `from` that runs this pass, or size(). Positions before `from` are masked
    // out, so one that became pending behind the pass waits for the next.
    std::size_t Next(std::size_t from) const {
        std::size_t word = from / 64;
        if (word >= pending_.size())
            return count_;
        std::uint64_t bits = (always_[word] | pending_[word]) & (~std::uint64_t{0} << (from % 64));
        while (bits == 0) {
            if (++word >= pending_.size())
                return count_;
            bits = always_[word] | pending_[word];
        }
        return word * 64 + static_cast<std::size_t>(std::countr_zero(bits));
    }

    std::size_t count_ = 0;
    std::vector<std::uint64_t> pending_;
    std::vector<std::uint64_t> always_;
};

}  // namespace engine::ecs

#include "engine/ecs/systems.h"

namespace engine::ecs {

namespace {
// Room for the bit at `position`; new words start cleared.
void Reserve(std::vector<std::uint64_t>& bits, std::size_t position) {
    if (bits.size() <= position / 64)
        bits.resize(position / 64 + 1, 0);
}
}  // namespace

Systems::~Systems() {
    for (IExecuteSystem* system : execute_)
        system->AttachPending(nullptr, 0);
}

Systems& Systems::Add(std::unique_ptr<ISystem> system) {
    ISystem* raw = system.get();
    owned_.push_back(std::move(system));
    if (auto* s = dynamic_cast<IInitializeSystem*>(raw))
        initialize_.push_back(s);
    if (auto* s = dynamic_cast<IExecuteSystem*>(raw)) {
        const std::size_t position = execute_.size();
        execute_.push_back(s);
        Reserve(pending_, position);
        Reserve(always_, position);
        if (!s->AttachPending(this, static_cast<std::uint32_t>(position)))
            always_[position / 64] |= std::uint64_t{1} << (position % 64);
    }
    if (auto* s = dynamic_cast<ICleanupSystem*>(raw))
        cleanup_.push_back(s);
    if (auto* s = dynamic_cast<ITearDownSystem*>(raw))
        tearDown_.push_back(s);
    return *this;
}

void Systems::MarkPending(std::uint32_t position) {
    pending_[position / 64] |= std::uint64_t{1} << (position % 64);
}

std::size_t Systems::NextToRun(std::size_t from) const {
    std::size_t word = from / 64;
    if (word >= always_.size())
        return execute_.size();
    std::uint64_t bits = (always_[word] | pending_[word]) & (~std::uint64_t{0} << (from % 64));
    while (bits == 0) {
        if (++word >= always_.size())
            return execute_.size();
        bits = always_[word] | pending_[word];
    }
    return word * 64 + static_cast<std::size_t>(__builtin_ctzll(bits));
}

void Systems::Initialize() {
    for (IInitializeSystem* system : initialize_)
        system->Initialize();
}

void Systems::Execute() {
    for (std::size_t position = NextToRun(0); position < execute_.size(); position = NextToRun(position + 1)) {
        pending_[position / 64] &= ~(std::uint64_t{1} << (position % 64));
        execute_[position]->Execute();
    }
}

void Systems::Cleanup() {
    for (ICleanupSystem* system : cleanup_)
        system->Cleanup();
}

void Systems::TearDown() {
    for (ITearDownSystem* system : tearDown_)
        system->TearDown();
}

}  // namespace engine::ecs

#pragma once
// The identity of an entity: a slot index and the generation that slot had when the entity was made.
// Generation 0 is never handed out, so a default EntityId is the null entity.

#include <cstdint>

namespace engine::ecs {

struct EntityId {
    std::uint32_t index = 0;
    std::uint32_t generation = 0;

    bool null() const { return generation == 0; }
    bool operator==(const EntityId&) const = default;
};

}  // namespace engine::ecs

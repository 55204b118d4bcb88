#pragma once
// The identity of an entity: a slot index and the generation that slot had when the entity was made.
// Generation 0 is never handed out, so a default EntityId is the null entity.

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>

namespace engine::ecs {

struct EntityId {
    std::uint32_t index = 0;
    std::uint32_t generation = 0;

    bool null() const { return generation == 0; }
    bool operator==(const EntityId&) const = default;
};

// The length a list kept by entity index takes to have room for `index`: the next power of two, at least 64. Every
// such list then grows through the same few lengths, so once a battle stops making new entity indices each list
// grows at most once more, instead of again at each index a little past its end.
inline std::size_t IndexRoom(std::uint32_t index) {
    return std::max<std::size_t>(64, std::bit_ceil(std::size_t{index} + 1));
}

}  // namespace engine::ecs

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

// As IndexRoom, at least the entities the context has reserved room for (Context::ReserveEntities), so that a list
// first reached by a high index takes the room of the whole stage at once.
inline std::size_t IndexRoom(std::uint32_t index, std::size_t reserved) {
    return std::max(IndexRoom(index), reserved);
}

// The room a list of entities (a group's members, a collector's gathering) takes when it is full at `size`: at least
// 64, then twice as much, and once past 64 at least the entities the context has reserved room for. Such a list
// never holds more than the context's live entities, so within the reserve it grows at most twice.
inline std::size_t CountRoom(std::size_t size, std::size_t reserved) {
    if (size < 64)
        return 64;
    return std::max(2 * size, reserved);
}

// Takes the room such a list needs when the context reserves `reserved` entities: the first few for any list, and
// the whole reserve for one that already held more than a few, as it would at its next growth.
template <class List>
void ReserveCount(List& list, std::size_t reserved) {
    if (list.capacity() < 64)
        list.reserve(64);
    else if (list.capacity() < reserved)
        list.reserve(reserved);
}

}  // namespace engine::ecs

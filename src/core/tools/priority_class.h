#pragma once
// A priority paired with a value. Designers rank buildings in the base layout with lists of these; the pair itself
// has no behaviour.

template <class TKey, class TValue>
struct PriorityClass {
    TKey Priority{};
    TValue Zones{};
};

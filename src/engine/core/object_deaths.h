#pragma once
// How many objects have been destroyed so far in this run. A weak handle seen alive when the count stood at some
// value is still alive while the count stays there, so a holder that checks a handle every frame may skip the
// look at the handle's target in the common case of nothing having died.

#include <cstdint>

namespace engine {

std::uint64_t ObjectDeaths();

}  // namespace engine

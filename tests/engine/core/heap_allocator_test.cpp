// Every program of the game takes its memory from mimalloc (cmake/Dependencies.cmake). Nothing calls it by name, so
// a link that dropped it would quietly put the frame's objects back on the system allocator: this catches that.
#ifdef FLAGSTEAD_MIMALLOC

#include <mimalloc.h>

#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <memory>

namespace engine {
namespace {

TEST(HeapAllocator, MallocAndNewTakeTheirMemoryFromTheGamesAllocator) {
    void* fromMalloc = std::malloc(48);
    auto fromNew = std::make_unique<std::array<int, 12>>();
    EXPECT_TRUE(mi_is_in_heap_region(fromMalloc));
    EXPECT_TRUE(mi_is_in_heap_region(fromNew.get()));
    std::free(fromMalloc);
}

}  // namespace
}  // namespace engine

#endif

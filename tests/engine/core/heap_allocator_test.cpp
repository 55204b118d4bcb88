// Every program of the game takes its memory from mimalloc (cmake/Dependencies.cmake). Nothing calls it by name, so
// a link that dropped it would quietly put the frame's objects back on the system allocator: this catches that.
#ifdef FLAGSTEAD_EXPECT_MIMALLOC

#include <dlfcn.h>

#include <gtest/gtest.h>

#include <string>

namespace engine {
namespace {

// The library that the process's own look-up finds `name` in: the one every call of it goes to.
std::string LibraryDefining(const char* name) {
    void* symbol = dlsym(RTLD_DEFAULT, name);
    Dl_info info{};
    if (symbol == nullptr || dladdr(symbol, &info) == 0 || info.dli_fname == nullptr)
        return {};
    return info.dli_fname;
}

TEST(HeapAllocator, MallocAndFreeAreTheGamesAllocator) {
    for (const char* name : {"malloc", "free", "realloc"}) {
        SCOPED_TRACE(name);
        EXPECT_NE(LibraryDefining(name).find("mimalloc"), std::string::npos) << LibraryDefining(name);
    }
}

}  // namespace
}  // namespace engine

#endif

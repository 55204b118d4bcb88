#include "render_test_support.h"

#include <memory>

namespace engine::render::testing {

OffscreenContext& Context() {
    // Kept alive to the very end on purpose: tearing EGL down at exit unloads the GL driver, whose own small
    // allocations then look like leaks to the sanitizer build.
    static OffscreenContext* context = OffscreenContext::Create().release();
    context->MakeCurrent();  // a window test of the same process may have made its own current
    return *context;
}

std::filesystem::path BuildFolder() {
    return std::filesystem::canonical("/proc/self/exe").parent_path();
}

}  // namespace engine::render::testing

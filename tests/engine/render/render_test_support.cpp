#include "render_test_support.h"

#include <memory>

namespace engine::render::testing {

OffscreenContext& Context() {
    static std::unique_ptr<OffscreenContext> context = OffscreenContext::Create();
    return *context;
}

std::filesystem::path BuildFolder() {
    return std::filesystem::canonical("/proc/self/exe").parent_path();
}

}  // namespace engine::render::testing

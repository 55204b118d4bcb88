#pragma once
// Shared by the renderer tests: one offscreen GL context a test process, and the build folder's paths.

#include <filesystem>

#include "engine/render/offscreen_context.h"

namespace engine::render::testing {

// The offscreen context, made on first use and kept until the process ends.
OffscreenContext& Context();

// The build folder: where the test binary lives and the build stages assets.
std::filesystem::path BuildFolder();
inline std::filesystem::path ModelFolder() {
    return BuildFolder() / "assets" / "models";
}

}  // namespace engine::render::testing

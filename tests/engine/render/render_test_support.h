#pragma once
// Shared by the renderer tests: one offscreen GL context a test process, and the build folder's paths.

#include <filesystem>

#include "engine/core/geometry.h"
#include "engine/render/offscreen_context.h"

namespace engine::render::testing {

// The offscreen context, made on first use and kept until the process ends.
OffscreenContext& Context();

// The build folder: where the test binary lives and the build stages assets.
std::filesystem::path BuildFolder();
inline std::filesystem::path ModelFolder() {
    return BuildFolder() / "assets" / "models";
}

// How bright a drawn colour looks, by the usual weights of red, green and blue.
inline float Luminance(Color c) {
    return 0.299f * c.r + 0.587f * c.g + 0.114f * c.b;
}

}  // namespace engine::render::testing

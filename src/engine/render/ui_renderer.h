#pragma once
// Draws the interface mesh: sprites and glyphs with a program each, so that a pixel pays only for the taps of its
// own kind, and a batch in as few draw calls as keep the picture (see ui_kind_order.h); screen batches in window
// pixels on top of everything, world
// batches with the camera's matrix (depth tested, not written), scissor for clipped batches. Sprite sheets are
// uploaded on first use and again when they change; glyphs come from the fonts' atlases.
//
// Promise: Draw leaves blending off, depth testing on and the scissor test off, as the scene renderer expects.
// It needs the GL context it was made with to be current.

#include <cstdint>
#include <functional>
#include <memory>
#include <unordered_map>

#include <glm/mat4x4.hpp>

#include "engine/render/shader_sources.h"
#include "engine/ui/ui_mesh.h"

namespace engine::render {

class RenderTexture;
class Texture;

class UiRenderer {
public:
    explicit UiRenderer(const ProgramSources& programs = {});
    ~UiRenderer();
    UiRenderer(const UiRenderer&) = delete;
    UiRenderer& operator=(const UiRenderer&) = delete;

    // Into the window's framebuffer (viewport width x height), or into a render texture.
    void Draw(const UiMesh& mesh, int width, int height, const glm::mat4& worldViewProjection = glm::mat4(1.0f));
    void Draw(const UiMesh& mesh, RenderTexture& target, const glm::mat4& worldViewProjection = glm::mat4(1.0f));

    int drawCalls() const { return drawCalls_; }
    int triangles() const { return triangles_; }
    // Where batches find the camera pictures they name; a picture not found draws white.
    std::function<const Texture*(int)> pictures;

private:
    struct Impl;
    void DrawInto(unsigned int framebuffer, int width, int height, const UiMesh& mesh,
                  const glm::mat4& worldViewProjection);
    const Texture& SheetTexture(const SpriteSheet& sheet);

    std::unique_ptr<Impl> impl_;
    int drawCalls_ = 0;
    int triangles_ = 0;
};

}  // namespace engine::render

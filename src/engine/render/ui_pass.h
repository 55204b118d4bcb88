#pragma once
// The interface's drawing for a run: the bold outlined font, the renderer and the frame's mesh, drawing every
// canvas of a world over a finished frame. Hook Draw into the presenter's drawInterface.
//
// Promise: the pass reuses its mesh and buffers frame after frame; it needs a current GL context only in Draw.

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include <glm/mat4x4.hpp>

#include "engine/render/shader_sources.h"
#include "engine/render/ui_glyph_font.h"
#include "engine/render/ui_renderer.h"
#include "engine/ui/ui_draw.h"
#include "engine/ui/ui_mesh.h"

namespace engine {
class UiSpriteSet;
class World;
}  // namespace engine

namespace engine::render {

class RenderTexture;
class Texture;

class UiPass {
public:
    // The sprite set must outlive the pass. Throws RenderError when the font cannot be read. Texts that name a
    // font of their own find it beside the interface font, read at its first use.
    UiPass(const UiSpriteSet& sprites, const std::filesystem::path& fontFile, const ProgramSources& programs = {},
           int fontPixels = 56, int outlinePixels = 5);
    ~UiPass();

    // A font beside the interface font by its file name; nullptr (and one warning) when it cannot be read.
    UiGlyphFont* NamedFont(std::string_view name);

    // Lays nothing out: call after the frame's interface layout. `target` null draws into the window.
    void Draw(const World& world, RenderTexture* target, Vec2 screenSize, const glm::mat4& viewProjection);

    UiGlyphFont& font() { return font_; }
    const UiMesh& mesh() const { return mesh_; }
    int drawCalls() const { return renderer_ ? renderer_->drawCalls() : 0; }
    int triangles() const { return renderer_ ? renderer_->triangles() : 0; }
    UiLook look;
    // The camera pictures that raw images show, by picture id.
    std::function<const Texture*(int)> pictures;

private:
    const UiSpriteSet& sprites_;
    UiGlyphFont font_;
    std::filesystem::path fontFolder_;
    int fontPixels_, outlinePixels_;
    ProgramSources programs_;
    std::map<std::string, std::unique_ptr<UiGlyphFont>, std::less<>> namedFonts_;
    std::unique_ptr<UiRenderer> renderer_;  // made at the first draw, when a context is current
    UiMesh mesh_;
};

}  // namespace engine::render

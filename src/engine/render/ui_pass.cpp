/*
 * Ties together the fonts, the mesh builder and the renderer for one frame of interface. Each Draw
 * rebuilds mesh_ from the world, loading fonts that texts name through NamedFont, and then passes
 * it to the renderer. The mesh has to be complete first, because building it adds the glyphs that
 * the renderer uploads.
 */
#include "engine/render/ui_pass.h"

#include "engine/core/log.h"
#include "engine/render/render_error.h"
#include "engine/render/texture.h"

namespace engine::render {

UiPass::UiPass(const UiSpriteSet& sprites, const std::filesystem::path& fontFile, const ProgramSources& programs,
               int fontPixels, int outlinePixels)
    : sprites_(sprites),
      font_(fontFile, fontPixels, outlinePixels),
      fontFolder_(fontFile.parent_path()),
      fontPixels_(fontPixels),
      outlinePixels_(outlinePixels),
      programs_(programs) {}

UiPass::~UiPass() = default;

UiGlyphFont* UiPass::NamedFont(std::string_view name) {
    // Looked up by the name as given, not by the file name taken from it. A null entry means an
    // earlier attempt failed.
    auto it = namedFonts_.find(name);
    if (it == namedFonts_.end()) {
        std::unique_ptr<UiGlyphFont> loaded;
        try {
            // Only a plain file name: a text cannot reach outside the fonts folder.
            const std::filesystem::path file = std::filesystem::path(name).filename();
            loaded = std::make_unique<UiGlyphFont>(fontFolder_ / file, fontPixels_, outlinePixels_);
        } catch (const RenderError& error) {
            Log::Warning("the font {} cannot be read, its texts use the interface font: {}", name, error.what());
        }
        // A font that failed is remembered too, so the warning comes once.
        it = namedFonts_.emplace(std::string(name), std::move(loaded)).first;
    }
    return it->second.get();
}

void UiPass::Draw(const World& world, RenderTexture* target, Vec2 screenSize, const glm::mat4& viewProjection) {
    // Creating the renderer builds shaders and buffers, which needs the GL context that the
    // constructor does without.
    if (!renderer_)
        renderer_ = std::make_unique<UiRenderer>(programs_);
    // Copied on every draw, so a callback set or changed between frames takes effect.
    renderer_->pictures = pictures;
    BuildUiMesh(world, &font_, &sprites_, mesh_, look, [this](std::string_view name) { return NamedFont(name); });
    if (target != nullptr)
        renderer_->Draw(mesh_, *target, viewProjection);
    else
        renderer_->Draw(mesh_, static_cast<int>(screenSize.x), static_cast<int>(screenSize.y), viewProjection);
}

}  // namespace engine::render

#include "engine/render/ui_pass.h"

#include "engine/render/texture.h"

namespace engine::render {

UiPass::UiPass(const UiSpriteSet& sprites, const std::filesystem::path& fontFile, int fontPixels, int outlinePixels)
    : sprites_(sprites), font_(fontFile, fontPixels, outlinePixels) {}

void UiPass::Draw(const World& world, RenderTexture* target, Vec2 screenSize, const glm::mat4& viewProjection) {
    if (!renderer_)
        renderer_ = std::make_unique<UiRenderer>();
    renderer_->pictures = pictures;
    BuildUiMesh(world, &font_, &sprites_, mesh_, look);
    if (target != nullptr)
        renderer_->Draw(mesh_, *target, viewProjection);
    else
        renderer_->Draw(mesh_, static_cast<int>(screenSize.x), static_cast<int>(screenSize.y), viewProjection);
}

}  // namespace engine::render

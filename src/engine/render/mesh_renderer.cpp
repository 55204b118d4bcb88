#include "engine/render/mesh_renderer.h"

#include <fmt/format.h>

#include "engine/render/render_error.h"

namespace engine::render {

MeshRenderer::MeshRenderer(std::shared_ptr<const ModelAsset> model, std::shared_ptr<Material> material)
    : shared_(std::move(material)) {
    SetModel(std::move(model));
}

MeshRenderer::MeshRenderer(std::shared_ptr<const Mesh> mesh, std::shared_ptr<Material> material)
    : mesh_(std::move(mesh)), shared_(std::move(material)) {}

void MeshRenderer::SetModel(std::shared_ptr<const ModelAsset> model) {
    model_ = std::move(model);
    mesh_.reset();
    pose_.assign(model_ ? model_->parts().size() : 0, PartPose{});
}

void MeshRenderer::SetMesh(std::shared_ptr<const Mesh> mesh) {
    mesh_ = std::move(mesh);
    model_.reset();
    pose_.clear();
}

void MeshRenderer::SetSharedMaterial(std::shared_ptr<Material> material) {
    shared_ = std::move(material);
    instance_.reset();
}

Material* MeshRenderer::material() {
    if (!instance_ && shared_)
        instance_ = shared_->Clone();
    return instance_.get();
}

void MeshRenderer::SetMaterial(std::shared_ptr<Material> material) {
    instance_ = material ? material->Clone() : nullptr;
    if (!instance_)
        shared_.reset();
}

PartPose& MeshRenderer::partPose(std::string_view partName) {
    int index = model_ ? model_->FindPart(partName) : -1;
    if (index < 0)
        throw RenderError(fmt::format("'{}' has no model part '{}'", object().name(), partName));
    return pose_[static_cast<size_t>(index)];
}

}  // namespace engine::render

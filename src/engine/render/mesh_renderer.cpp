/*
 * Holds what one object draws: a model with one pose per part, or a plain mesh with no poses, plus
 * a material that stays shared until a separate copy is asked for. Bind fills in names from scene
 * data, and Awake later turns them into a model and material. SetModel and SetMesh replace each
 * other's geometry and move poseResets_, which ModelRig compares to know that it must copy every
 * pose again.
 */
#include "engine/render/mesh_renderer.h"

#include <fmt/format.h>

#include "engine/render/model_library.h"
#include "engine/render/render_error.h"
#include "engine/scene/field_binder.h"
#include "engine/scene/world.h"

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
    // One rest pose per part keeps pose_ indexed like the model's parts, so an index from FindPart
    // fits here. A null model leaves it empty.
    pose_.assign(model_ ? model_->parts().size() : 0, PartPose{});
    ++poseResets_;
}

void MeshRenderer::SetMesh(std::shared_ptr<const Mesh> mesh) {
    mesh_ = std::move(mesh);
    model_.reset();
    pose_.clear();
    ++poseResets_;
}

void MeshRenderer::SetSharedMaterial(std::shared_ptr<Material> material) {
    shared_ = std::move(material);
    // drawnMaterial() prefers the instance, so keeping it would hide the new shared material.
    instance_.reset();
}

Material* MeshRenderer::material() {
    if (!instance_ && shared_)
        instance_ = shared_->Clone();
    return instance_.get();
}

void MeshRenderer::SetMaterial(const std::shared_ptr<Material>& material) {
    // A null material clears both pointers and nothing is left to draw with; otherwise shared_
    // stays behind the new clone.
    instance_ = material ? material->Clone() : nullptr;
    if (!instance_)
        shared_.reset();
}

void MeshRenderer::Bind(FieldBinder& binder) {
    binder.Field("model", boundModel_);
    binder.Field("castShadows", castShadows_);
    binder.Optional("material", boundMaterial_, "a model is drawn with its own shared material unless one is named");
}

// A model set in code wins over the bound name. The material is the one already set, else the
// named one, else the model's shared one. The named one is held without ownership, so this pointer
// does not keep it alive.
void MeshRenderer::Awake() {
    if (boundModel_.empty() || model_ != nullptr)
        return;
    ModelLibrary& library = world().service<ModelLibrary>();
    SetModel(library.Model(boundModel_));
    // A named material stays the library's; the renderer only points at it.
    if (!shared_ && boundMaterial_)
        shared_ = std::shared_ptr<Material>(std::shared_ptr<void>(), boundMaterial_.get());
    if (!shared_)
        shared_ = library.SharedMaterial(boundModel_);
}

PartPose& MeshRenderer::partPose(std::string_view partName) {
    // A renderer with a plain mesh has no model, so any part name throws here.
    int index = model_ ? model_->FindPart(partName) : -1;
    if (index < 0)
        throw RenderError(fmt::format("'{}' has no model part '{}'", object().name(), partName));
    return pose_[static_cast<size_t>(index)];
}

}  // namespace engine::render

#pragma once
// The scene side of drawing: a behaviour that shows a box model (or a plain mesh, such as a merged terrain chunk)
// at its object's transform, with a material.
//
// Materials follow the usual split: sharedMaterial() is the material many renderers point at; material() gives
// this renderer its own instance, cloned from the shared one on first use, so a hit flash or buff glow on one unit
// leaves the others alone. Setting a shared material drops the instance.
//
// In scene data: "model" names a box model of the ModelLibrary service, which supplies the model and its shared
// material when the renderer wakes; "material" may name a material of the library to draw it with instead (a blade
// that glows of itself); "castShadows" as below.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/material.h"
#include "engine/render/model_asset.h"
#include "engine/scene/behaviour.h"

namespace engine::render {

class MeshRenderer : public Behaviour {
public:
    static constexpr StatedKind<MeshRenderer> kKind{BehaviourKind::MeshRenderer};
    BehaviourKind behaviourKind() const final { return kKind.kind; }
    MeshRenderer() = default;
    MeshRenderer(std::shared_ptr<const ModelAsset> model, std::shared_ptr<Material> material);
    MeshRenderer(std::shared_ptr<const Mesh> mesh, std::shared_ptr<Material> material);

    const std::shared_ptr<const ModelAsset>& model() const { return model_; }
    void SetModel(std::shared_ptr<const ModelAsset> model);
    const std::shared_ptr<const Mesh>& mesh() const { return mesh_; }
    void SetMesh(std::shared_ptr<const Mesh> mesh);
    bool hasMesh() const { return model_ != nullptr || mesh_ != nullptr; }

    // The material shared with other renderers (the instance when this renderer has made one).
    const std::shared_ptr<Material>& sharedMaterial() const { return instance_ ? instance_ : shared_; }
    void SetSharedMaterial(std::shared_ptr<Material> material);
    // This renderer's own material, made on first call; nullptr when it has no material at all.
    Material* material();
    // Puts a material of this renderer's own in place (it is not shared, whatever its origin).
    void SetMaterial(const std::shared_ptr<Material>& material);
    bool hasOwnMaterial() const { return instance_ != nullptr; }
    // The material that will be drawn.
    const Material* drawnMaterial() const { return instance_ ? instance_.get() : shared_.get(); }

    bool castShadows() const { return castShadows_; }
    void SetCastShadows(bool cast) { castShadows_ = cast; }

    // Part poses of a box model; clips write them. An unknown part name throws RenderError. On a rigged model the
    // rig owns them: it writes a part's pose again only when that part's transform moves.
    std::vector<PartPose>& pose() { return pose_; }
    const std::vector<PartPose>& pose() const { return pose_; }
    PartPose& partPose(std::string_view partName);
    // Moves each time a new model or mesh puts the poses back to rest, so one who copies poses in knows to copy all.
    std::uint32_t poseResets() const { return poseResets_; }

    void Bind(FieldBinder& binder) override;

protected:
    void Awake() override;
    unsigned hooks() const override { return kNone; }

private:
    std::shared_ptr<const ModelAsset> model_;
    std::shared_ptr<const Mesh> mesh_;
    std::shared_ptr<Material> shared_;
    std::shared_ptr<Material> instance_;
    std::vector<PartPose> pose_;
    std::uint32_t poseResets_ = 0;
    bool castShadows_ = true;
    std::string boundModel_;
    Ref<Material> boundMaterial_;
};

}  // namespace engine::render

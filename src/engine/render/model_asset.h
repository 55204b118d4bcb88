#pragma once
// A box model made ready to draw: one mesh for all its parts (each vertex names its part) and one texel atlas, so
// a whole character is a single draw call. Part poses (one PartPose a part) move the parts; PartMatrices turns them
// into the matrices the shader applies per part.

#include <memory>
#include <string>
#include <vector>

#include <glm/mat4x4.hpp>

#include "engine/render/box_model.h"
#include "engine/render/mesh.h"
#include "engine/render/part_pose.h"
#include "engine/render/texture.h"

namespace engine::render {

inline constexpr int kMaxModelParts = 24;

struct ModelPartInfo {
    std::string name;
    int parent = -1;
    Vec3 pivot{0};
};

// The CPU side of the build, without GL: the mesh and the atlas picture.
struct BuiltModel {
    MeshData mesh;
    Image atlas;
};
BuiltModel BuildModelMesh(const BoxModel& model);

class ModelAsset {
public:
    // Works without GL: the mesh and atlas go to the GPU on first use, so headless runs load the same models.
    // Throws RenderError for more parts than the shader can move.
    explicit ModelAsset(const BoxModel& model);

    const std::string& name() const { return name_; }
    // Needs a current GL context on first call.
    const Mesh& mesh() const;
    // The mesh in memory, at rest, for baking static copies into one mesh.
    const MeshData& meshData() const { return meshData_; }
    // Needs a current GL context on first call.
    const std::shared_ptr<Texture>& atlas() const;
    const std::vector<ModelPartInfo>& parts() const { return parts_; }
    int FindPart(std::string_view partName) const;
    // The rest bounds of the whole model; posed parts may reach a little outside.
    const Bounds& bounds() const { return bounds_; }
    // The rest bounds grown by a margin that posed limbs, swinging past the rest box, stay within.
    Bounds posedBounds() const {
        Bounds grown = bounds_;
        grown.extents += Vec3(glm::length(bounds_.extents) * 0.25f);
        return grown;
    }

    // One matrix a part, parents applied; an empty or short pose leaves parts at rest.
    void PartMatrices(const std::vector<PartPose>& pose, std::vector<glm::mat4>& out) const;

private:
    std::string name_;
    std::vector<ModelPartInfo> parts_;
    MeshData meshData_;
    Image atlasImage_;
    Bounds bounds_;
    mutable std::unique_ptr<Mesh> mesh_;
    mutable std::shared_ptr<Texture> atlas_;
};

}  // namespace engine::render

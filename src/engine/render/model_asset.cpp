/*
 * Turns a box model into one mesh, one atlas picture and a flat list of parts, all held in memory;
 * the Mesh and Texture objects are made from these on first request and then kept. The part index
 * ties everything together: it is stored in each vertex and is also the position in parts_, in a
 * pose and in the matrices PartMatrices writes.
 */
#include "engine/render/model_asset.h"

#include <fmt/format.h>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/rotation.h"
#include "engine/render/box_geometry.h"
#include "engine/render/texel_atlas.h"

namespace engine::render {

BuiltModel BuildModelMesh(const BoxModel& model) {
    TexelAtlas atlas(128);
    // Atlas slots of each box's faces, noted in a first pass because the rectangles are looked up
    // only after Build. The second pass must visit the boxes in the same order.
    std::vector<std::array<int, kBoxFaceCount>> slots;
    for (const ModelPart& part : model.parts)
        for (const ModelBox& box : part.boxes) {
            std::array<int, kBoxFaceCount> faceSlots{};
            for (int f = 0; f < kBoxFaceCount; ++f)
                faceSlots[static_cast<size_t>(f)] = atlas.Add(box.faces[static_cast<size_t>(f)]);
            slots.push_back(faceSlots);
        }
    BuiltModel built;
    built.atlas = atlas.Build();
    size_t boxIndex = 0;
    for (size_t p = 0; p < model.parts.size(); ++p) {
        const ModelPart& part = model.parts[p];
        for (const ModelBox& box : part.boxes) {
            // boxIndex runs on across parts: after a part with two boxes, the next part's first
            // box reads slots[2].
            const auto& faceSlots = slots[boxIndex++];
            // Adding the pivot puts the vertices in model space at rest, which is why PartMatrices
            // takes the pivot off before turning a part.
            for (int f = 0; f < kBoxFaceCount; ++f)
                AddBoxFace(built.mesh, part.pivot + box.offset, box.size * 0.5f, static_cast<BoxFace>(f),
                           atlas.rect(faceSlots[static_cast<size_t>(f)]), static_cast<std::uint8_t>(p), 1.0f, 0.82f);
        }
    }
    return built;
}

ModelAsset::ModelAsset(const BoxModel& model) : name_(model.name) {
    // Checked before the mesh is built; the limit also keeps the part index well within the
    // vertex's one byte.
    if (model.parts.size() > static_cast<size_t>(kMaxModelParts))
        throw RenderError(fmt::format("model '{}' has {} parts; at most {} can move", model.name, model.parts.size(),
                                      kMaxModelParts));
    for (const ModelPart& part : model.parts)
        parts_.push_back({part.name, part.parent, part.pivot});
    BuiltModel built = BuildModelMesh(model);
    meshData_ = std::move(built.mesh);
    atlasImage_ = std::move(built.atlas);
    bounds_ = meshData_.bounds();
}

const Mesh& ModelAsset::mesh() const {
    if (!mesh_)
        mesh_ = std::make_unique<Mesh>(meshData_);
    return *mesh_;
}

const std::shared_ptr<Texture>& ModelAsset::atlas() const {
    if (!atlas_)
        atlas_ = std::make_shared<Texture>(atlasImage_, TextureFilter::Nearest);
    return atlas_;
}

// Names are compared in part order, so the first of two equal names is found; -1 means none.
int ModelAsset::FindPart(std::string_view partName) const {
    for (size_t i = 0; i < parts_.size(); ++i)
        if (parts_[i].name == partName)
            return static_cast<int>(i);
    return -1;
}

void ModelAsset::PartMatrices(const std::vector<PartPose>& pose, std::vector<glm::mat4>& out) const {
    out.resize(parts_.size());
    for (size_t i = 0; i < parts_.size(); ++i) {
        const ModelPartInfo& part = parts_[i];
        glm::mat4 local(1.0f);
        // A part beyond the end of the pose keeps an identity local matrix but still follows its
        // parent.
        if (i < pose.size()) {
            const PartPose& p = pose[i];
            // Read right to left: the pivot goes to the origin, the pose scales and turns about
            // it, then the part returns to its pivot plus the pose's offset. With the pivot at y 2
            // and a scale of 2, a vertex at y 3 lands at (3 - 2) * 2 + 2 = 4, while the pivot
            // stays at 2.
            local =
                PoseMatrix(part.pivot + p.position, p.rotation, p.scale) * glm::translate(glm::mat4(1.0f), -part.pivot);
        }
        // Parents come before their children in the file, so theirs is already final.
        out[i] = part.parent >= 0 ? out[static_cast<size_t>(part.parent)] * local : local;
    }
}

}  // namespace engine::render

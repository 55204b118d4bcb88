#pragma once
// One frame's worth of things to draw, gathered before any GL call: meshes with their material and matrices, and
// sprites (images and glyphs) on the screen or in the world. The renderer culls, sorts and batches them.
//
// The list holds plain pointers to meshes, materials and textures; they must outlive the Render call.

#include <cstdint>
#include <vector>

#include <glm/mat4x4.hpp>

#include "engine/core/geometry.h"
#include "engine/render/part_pose.h"

namespace engine::render {

class Mesh;
class Material;
class Texture;
class ModelAsset;

struct DrawItem {
    const Mesh* mesh = nullptr;
    const Material* material = nullptr;
    // Drawn instead of the material's texture when the material has none: a model's own atlas.
    const Texture* texture = nullptr;
    glm::mat4 model{1.0f};
    Bounds worldBounds;
    std::uint32_t firstPart = 0;  // into DrawList::partMatrices; partCount 0 means a plain mesh
    std::uint32_t partCount = 0;
    int layer = 0;
    bool castShadows = true;
};

struct SpriteVertex {
    Vec3 position{0};
    Vec2 uv{0};
    std::uint8_t color[4] = {255, 255, 255, 255};
    std::uint8_t outline[4] = {0, 0, 0, 0};
};

// A run of quads with one texture, in the screen (pixels, y up) or the world.
struct SpriteBatchRun {
    const Texture* texture = nullptr;
    bool world = false;
    bool text = false;
    bool greyscale = false;
    int layer = 0;
    std::uint32_t firstQuad = 0;
    std::uint32_t quadCount = 0;
    Vec3 sortPoint{0};  // world runs are drawn back to front by it
};

class DrawList {
public:
    void Clear();

    // A mesh at a world matrix; bounds are taken from the mesh.
    void AddMesh(const Mesh& mesh, const Material& material, const glm::mat4& model, int layer = 0,
                 bool castShadows = true);
    // A box model in a pose (empty for rest), one draw for all its parts.
    void AddModel(const ModelAsset& model, const Material& material, const glm::mat4& world,
                  const std::vector<PartPose>& pose = {}, int layer = 0, bool castShadows = true);

    // A screen image in pixels (origin lower left, y up); uv covers the whole texture unless given.
    void AddScreenSprite(const Texture& texture, Rect rect, Color color = {}, Rect uv = {0, 0, 1, 1},
                         bool greyscale = false, int layer = 0);

    // Quads for text and other custom geometry: four vertices each, in the order lower left, lower right, upper
    // right, upper left. World quads are stored as offsets from `anchor` in camera right/up units when `billboard`.
    void AddQuads(const Texture& texture, const std::vector<SpriteVertex>& vertices, bool world, bool text,
                  Vec3 anchor = Vec3(0), bool billboard = false, int layer = 0);

    const std::vector<DrawItem>& items() const { return items_; }
    const std::vector<glm::mat4>& partMatrices() const { return partMatrices_; }
    const std::vector<SpriteVertex>& spriteVertices() const { return spriteVertices_; }
    const std::vector<SpriteBatchRun>& spriteRuns() const { return spriteRuns_; }
    // Billboarded world quads keep an anchor; the renderer turns them to the camera.
    struct Billboard {
        std::uint32_t firstQuad;
        std::uint32_t quadCount;
        Vec3 anchor;
    };
    const std::vector<Billboard>& billboards() const { return billboards_; }

private:
    void AppendRun(const Texture& texture, bool world, bool text, bool greyscale, int layer, Vec3 sortPoint,
                   std::uint32_t quads);

    std::vector<DrawItem> items_;
    std::vector<glm::mat4> partMatrices_;
    std::vector<SpriteVertex> spriteVertices_;
    std::vector<SpriteBatchRun> spriteRuns_;
    std::vector<Billboard> billboards_;
    std::vector<glm::mat4> scratch_;
};

}  // namespace engine::render

/*
 * Collects what is to be drawn into flat lists. Meshes and models become draw items, a model's
 * part matrices going into one shared array, while sprites and text become quads in one vertex
 * array, described by runs. Items and runs hold plain pointers to meshes, materials and textures,
 * so these must live until the list has been used or cleared.
 */
#include "engine/render/draw_list.h"

#include "engine/render/material.h"

#include <algorithm>
#include <cmath>

#include "engine/core/color_bytes.h"
#include "engine/render/mesh.h"
#include "engine/render/model_asset.h"
#include "engine/render/render_camera.h"

namespace engine::render {

// Items, runs and billboards hold positions in the shared arrays, so all are emptied together.
void DrawList::Clear() {
    items_.clear();
    partMatrices_.clear();
    spriteVertices_.clear();
    spriteRuns_.clear();
    billboards_.clear();
}

void DrawList::AddMesh(const Mesh& mesh, const Material& material, const glm::mat4& model, int layer,
                       bool castShadows) {
    DrawItem item;
    item.mesh = &mesh;
    item.material = &material;
    item.model = model;
    item.worldBounds = TransformBounds(mesh.bounds(), model);
    item.layer = layer;
    item.castShadows = castShadows;
    items_.push_back(item);
}

void DrawList::AddModel(const ModelAsset& model, const Material& material, const glm::mat4& world,
                        const std::vector<PartPose>& pose, int layer, bool castShadows) {
    DrawItem item;
    item.mesh = &model.mesh();
    item.material = &material;
    // A texture on the material wins; the model's own atlas is the fallback.
    if (!material.texture())
        item.texture = model.atlas().get();
    item.model = world;
    // Posed limbs can swing past the rest box; a margin keeps them from being culled early.
    item.worldBounds = TransformBounds(model.posedBounds(), world);
    item.layer = layer;
    item.castShadows = castShadows;
    model.PartMatrices(pose, scratch_);
    // Taken before the insert, so it is where this model's matrices begin: after 10 matrices, a
    // model of 4 gets first 10 and count 4.
    item.firstPart = static_cast<std::uint32_t>(partMatrices_.size());
    item.partCount = static_cast<std::uint32_t>(scratch_.size());
    partMatrices_.insert(partMatrices_.end(), scratch_.begin(), scratch_.end());
    items_.push_back(item);
}

void DrawList::AppendRun(const Texture& texture, bool world, bool text, bool greyscale, int layer, Vec3 sortPoint,
                         std::uint32_t quads) {
    // The quads must already be in spriteVertices_: with 40 vertices and 2 new quads, the first is
    // 10 - 2 = 8.
    auto first = static_cast<std::uint32_t>(spriteVertices_.size() / 4) - quads;
    // Only the last run is tried, which keeps the order of drawing. World quads stay apart because
    // each run has its own sort point.
    if (!spriteRuns_.empty()) {
        SpriteBatchRun& last = spriteRuns_.back();
        // Screen quads with the same texture and mode join the previous run: one draw call for many icons.
        if (!world && !last.world && last.texture == &texture && last.text == text && last.greyscale == greyscale &&
            last.layer == layer && last.firstQuad + last.quadCount == first) {
            last.quadCount += quads;
            return;
        }
    }
    spriteRuns_.push_back({&texture, world, text, greyscale, layer, first, quads, sortPoint});
}

void DrawList::AddScreenSprite(const Texture& texture, Rect rect, Color color, Rect uv, bool greyscale, int layer) {
    SpriteVertex v[4];
    Vec2 corners[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    for (int i = 0; i < 4; ++i) {
        v[i].position = {rect.x + corners[i].x * rect.width, rect.y + corners[i].y * rect.height, 0};
        // Texture rows start at the top of the picture, screen y goes up.
        v[i].uv = {uv.x + corners[i].x * uv.width, uv.y + (1.0f - corners[i].y) * uv.height};
        PackColor(color, v[i].color);
    }
    spriteVertices_.insert(spriteVertices_.end(), v, v + 4);
    AppendRun(texture, false, false, greyscale, layer, {}, 1);
}

void DrawList::AddQuads(const Texture& texture, const std::vector<SpriteVertex>& vertices, bool world, bool text,
                        Vec3 anchor, bool billboard, int layer) {
    // Vertices beyond the last full four are left out: 10 give 2 quads, and 8 are copied.
    auto quads = static_cast<std::uint32_t>(vertices.size() / 4);
    if (quads == 0)
        return;
    auto first = static_cast<std::uint32_t>(spriteVertices_.size() / 4);
    spriteVertices_.insert(spriteVertices_.end(), vertices.begin(), vertices.begin() + quads * 4);
    // Notes which quads turn about which anchor; screen quads are not listed even if billboard is
    // set.
    if (world && billboard)
        billboards_.push_back({first, quads, anchor});
    AppendRun(texture, world, text, false, layer, anchor, quads);
}

}  // namespace engine::render

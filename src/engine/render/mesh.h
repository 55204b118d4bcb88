#pragma once
// Triangle meshes: MeshData is the editable copy in memory, Mesh its upload to the GPU.
//
// Every renderer mesh shares one vertex layout, so any mesh can be drawn by any lit or depth shader. The colour's
// alpha carries ambient occlusion (1 = open); `part` selects the part matrix of a box model (0 for plain meshes).
//
// Every draw is instanced: a copy's world matrix and the place of its part matrices come from a buffer of
// MeshInstance, so copies of one mesh in different poses still share a draw.

#include <cstdint>
#include <memory>
#include <vector>

#include <glm/mat4x4.hpp>

#include "engine/core/geometry.h"
#include "engine/render/gl_handle.h"

namespace engine::render {

struct Vertex {
    Vec3 position{0};
    Vec3 normal{0, 1, 0};
    Vec2 uv{0};
    std::uint8_t color[4] = {255, 255, 255, 255};
    std::uint8_t part = 0;
    std::uint8_t padding[3] = {0, 0, 0};
};

// One copy of a mesh in an instanced draw: its world matrix, the index of its first part matrix in the frame's
// table of part matrices (a plain mesh points at an identity there), and what of its material may differ from the
// other copies' and still share the draw.
struct MeshInstance {
    glm::mat4 world{1.0f};
    float firstPart = 0;
    Vec4 color{1};  // the material's colour, its hit flash in w
    Vec4 tint{1};   // the material's tint, its buff glow in w
};

struct MeshData {
    std::vector<Vertex> vertices;
    std::vector<std::uint32_t> indices;

    // Adds a quad of four corners in counter-clockwise order seen from its front (two triangles).
    void AddQuad(const Vertex& a, const Vertex& b, const Vertex& c, const Vertex& d);
    // Bakes a copy of another mesh in at a matrix (static props merged into one draw); parts are flattened to 0.
    void AppendTransformed(const MeshData& other, const glm::mat4& matrix);
    size_t triangleCount() const { return indices.size() / 3; }
    Bounds bounds() const;
};

// A mesh on the GPU. It keeps its data in memory until first drawn, so meshes can be made (and scenes loaded)
// without a GL context; only drawing needs one.
class Mesh {
public:
    explicit Mesh(const MeshData& data);

    // Draws `count` copies, read from `instanceBuffer` (tightly packed MeshInstance) from `firstInstance` on.
    void Draw(unsigned int instanceBuffer, int firstInstance, int count) const;
    std::uint32_t indexCount() const { return indexCount_; }
    std::uint32_t triangleCount() const { return indexCount_ / 3; }
    const Bounds& bounds() const { return bounds_; }

private:
    void Upload() const;

    mutable std::unique_ptr<MeshData> pending_;
    mutable GlVertexArray vao_;
    mutable GlBuffer vertices_;
    mutable GlBuffer indices_;
    std::uint32_t indexCount_ = 0;
    Bounds bounds_;
};

}  // namespace engine::render

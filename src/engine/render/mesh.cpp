/*
 * Builds triangle geometry in memory and draws it instanced through GL. MeshData gathers vertices
 * and indices; a Mesh copies them without touching GL, and its first Draw uploads them and frees
 * the copy. Each Draw then points the per-copy attributes at a range of the caller's instance
 * buffer, so one mesh can be drawn many times in one call.
 */
#include "engine/render/mesh.h"

#include <cstddef>
#include <utility>

#include "engine/render/gl.h"
#include "engine/render/vertex_layout.h"

namespace engine::render {

namespace {
// Where the programs read a copy's world matrix (four locations), its first part matrix and its look.
constexpr GLuint kInstanceLocation = 5;
// The matrix takes locations 5 to 8, one a column, so the next free one is 9. These numbers must
// match the shader programs.
constexpr GLuint kFirstPartLocation = 9;
constexpr GLuint kLookColorLocation = 10;
constexpr GLuint kLookTintLocation = 11;
}  // namespace

// The corners must go round the quad in order. Both splits keep that direction, so culling treats
// them alike. With alpha 255 at b and d, 255 at a and 100 at c, 355 is less than 510 and the split
// runs from b to d; a tie splits from a to c.
void MeshData::AddQuad(const Vertex& a, const Vertex& b, const Vertex& c, const Vertex& d) {
    auto base = static_cast<std::uint32_t>(vertices.size());
    vertices.insert(vertices.end(), {a, b, c, d});
    // Split along the diagonal with the brighter ends, so occlusion shading does not show a crease.
    bool flip = static_cast<int>(a.color[3]) + c.color[3] < static_cast<int>(b.color[3]) + d.color[3];
    if (flip)
        indices.insert(indices.end(), {base + 1, base + 2, base + 3, base + 1, base + 3, base});
    else
        indices.insert(indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
}

// The matrix must be invertible, as normals go through its inverse transpose to stay perpendicular
// under uneven scale. Pass a different MeshData than this one, since the vertices grow while the
// other's are read. Indices shift by the old vertex count: with 8 vertices present, index 2
// becomes 10.
void MeshData::AppendTransformed(const MeshData& other, const glm::mat4& matrix) {
    auto base = static_cast<std::uint32_t>(vertices.size());
    glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(matrix)));
    for (Vertex v : other.vertices) {
        v.position = Vec3(matrix * Vec4(v.position, 1.0f));
        v.normal = glm::normalize(normalMatrix * v.normal);
        v.part = 0;
        vertices.push_back(v);
    }
    for (std::uint32_t index : other.indices)
        indices.push_back(base + index);
}

// Gives the centre and half the size: x from -1 to 3 becomes centre 1, extent 2. No vertices give
// default bounds.
Bounds MeshData::bounds() const {
    if (vertices.empty())
        return {};
    Vec3 lo = vertices.front().position, hi = lo;
    for (const Vertex& v : vertices) {
        lo = glm::min(lo, v.position);
        hi = glm::max(hi, v.position);
    }
    return {(lo + hi) * 0.5f, (hi - lo) * 0.5f};
}

// The index count and bounds are taken now because the data is gone after the upload.
Mesh::Mesh(const MeshData& data)
    : pending_(std::make_unique<MeshData>(data)),
      indexCount_(static_cast<std::uint32_t>(data.indices.size())),
      bounds_(data.bounds()) {}

// Needs a current GL context; later calls return at once. The attributes are listed in location
// order. Colour bytes are normalised, so 255 reads as 1.0, while the part stays a plain number, so
// 3 reads as 3.0.
void Mesh::Upload() const {
    if (!pending_)
        return;
    const MeshData& data = *pending_;
    BuildVertexArray(vao_, vertices_, indices_, sizeof(Vertex),
                     {{3, GL_FLOAT, false, offsetof(Vertex, position)},
                      {3, GL_FLOAT, false, offsetof(Vertex, normal)},
                      {2, GL_FLOAT, false, offsetof(Vertex, uv)},
                      {4, GL_UNSIGNED_BYTE, true, offsetof(Vertex, color)},
                      {1, GL_UNSIGNED_BYTE, false, offsetof(Vertex, part)}});
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.vertices.size() * sizeof(Vertex)), data.vertices.data(),
                 GL_STATIC_DRAW);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.indices.size() * sizeof(std::uint32_t)),
                 data.indices.data(), GL_STATIC_DRAW);
    // Unbinding keeps later index buffer bindings from changing this vertex array.
    glBindVertexArray(0);
    pending_.reset();
}

// The range from firstInstance on must already lie in the buffer as MeshInstance records.
void Mesh::Draw(unsigned int instanceBuffer, int firstInstance, int count) const {
    Upload();
    glBindVertexArray(vao_.get());
    // glVertexAttribPointer records the buffer bound at the time of the call, so this must come
    // before the pointers below.
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer);
    // ES 3.0 has no base instance, so the copies' attributes start at the first one's bytes instead.
    const std::size_t base = static_cast<std::size_t>(firstInstance) * sizeof(MeshInstance);
    // A mat4 attribute takes four locations, one a column; the part index follows them.
    for (GLuint column = 0; column < 4; ++column) {
        glEnableVertexAttribArray(kInstanceLocation + column);
        glVertexAttribPointer(
            kInstanceLocation + column, 4, GL_FLOAT, GL_FALSE, sizeof(MeshInstance),
            reinterpret_cast<const void*>(base + offsetof(MeshInstance, world) + sizeof(float) * 4 * column));
        // A divisor of 1 advances the attribute once a copy instead of once a vertex.
        glVertexAttribDivisor(kInstanceLocation + column, 1);
    }
    glEnableVertexAttribArray(kFirstPartLocation);
    glVertexAttribPointer(kFirstPartLocation, 1, GL_FLOAT, GL_FALSE, sizeof(MeshInstance),
                          reinterpret_cast<const void*>(base + offsetof(MeshInstance, firstPart)));
    glVertexAttribDivisor(kFirstPartLocation, 1);
    for (const auto& [location, offset] : {std::pair(kLookColorLocation, offsetof(MeshInstance, color)),
                                           std::pair(kLookTintLocation, offsetof(MeshInstance, tint))}) {
        glEnableVertexAttribArray(location);
        glVertexAttribPointer(location, 4, GL_FLOAT, GL_FALSE, sizeof(MeshInstance),
                              reinterpret_cast<const void*>(base + offset));
        glVertexAttribDivisor(location, 1);
    }
    // The null pointer is offset 0 in the index buffer that the vertex array remembers.
    glDrawElementsInstanced(GL_TRIANGLES, static_cast<GLsizei>(indexCount_), GL_UNSIGNED_INT, nullptr, count);
}

}  // namespace engine::render

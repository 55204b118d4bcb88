/*
 * Builds the quad for one face of an axis-aligned box. AddBoxFace takes the face's directions from
 * AxesOf, scales them by the half size and adds four vertices to the mesh.
 */
#include "engine/render/box_geometry.h"

#include <algorithm>
#include <cmath>

#include "engine/core/color_bytes.h"

namespace engine::render {

const FaceAxes& AxesOf(BoxFace face) {
    // Rows follow the order of BoxFace, whose value is the index. In each row right cross up is
    // the opposite of the normal, so all six quads wind the same way; a changed row must keep
    // that.
    static const std::array<FaceAxes, kBoxFaceCount> kAxes = {{
        {{0, 0, 1}, {-1, 0, 0}, {0, 1, 0}},   // front
        {{0, 0, -1}, {1, 0, 0}, {0, 1, 0}},   // back
        {{-1, 0, 0}, {0, 0, -1}, {0, 1, 0}},  // left
        {{1, 0, 0}, {0, 0, 1}, {0, 1, 0}},    // right
        {{0, 1, 0}, {1, 0, 0}, {0, 0, 1}},    // top, read from behind the model
        {{0, -1, 0}, {1, 0, 0}, {0, 0, -1}},  // bottom
    }};
    return kAxes[static_cast<size_t>(face)];
}

void AddBoxFace(MeshData& mesh, Vec3 center, Vec3 half, BoxFace face, const AtlasRect& rect, std::uint8_t part,
                float shade, float bottomShade) {
    const FaceAxes& axes = AxesOf(face);
    // The dot product picks the half size along the axis: for half (1, 2, 3) the front face gets n
    // (0, 0, 3), r (-1, 0, 0) and u (0, 2, 0).
    Vec3 n = axes.normal * glm::dot(glm::abs(axes.normal), half);
    Vec3 r = axes.right * glm::dot(glm::abs(axes.right), half);
    Vec3 u = axes.up * glm::dot(glm::abs(axes.up), half);
    auto corner = [&](Vec3 position, Vec2 uv, float ao) {
        Vertex v;
        v.position = position;
        v.normal = axes.normal;
        v.uv = uv;
        auto level = ColorByte(shade);
        v.color[0] = v.color[1] = v.color[2] = level;
        v.color[3] = ColorByte(ao);
        v.part = part;
        return v;
    };
    bool side = axes.normal.y == 0.0f;
    float low = side ? bottomShade : 1.0f;
    Vec3 c = center + n;
    // v grows down the pattern, so the lower corners take uvMax.y.
    mesh.AddQuad(corner(c - r - u, {rect.uvMin.x, rect.uvMax.y}, low), corner(c + r - u, rect.uvMax, low),
                 corner(c + r + u, {rect.uvMax.x, rect.uvMin.y}, 1.0f), corner(c - r + u, rect.uvMin, 1.0f));
}

}  // namespace engine::render

#pragma once
// The six faces of an axis-aligned box as the renderer lays them out: for each face its outward normal and the
// axes a viewer facing it sees as right and up, so patterns read the same from every side.

#include <array>

#include "engine/render/box_model.h"
#include "engine/render/mesh.h"
#include "engine/render/texel_atlas.h"

namespace engine::render {

struct FaceAxes {
    Vec3 normal;
    Vec3 right;
    Vec3 up;
};

const FaceAxes& AxesOf(BoxFace face);

// Adds one face of the box (centre, half size) with its pattern rectangle; `bottomShade` darkens the lower edge of
// side faces, `shade` multiplies the whole face.
void AddBoxFace(MeshData& mesh, Vec3 center, Vec3 half, BoxFace face, const AtlasRect& rect, std::uint8_t part,
                float shade = 1.0f, float bottomShade = 1.0f);

}  // namespace engine::render

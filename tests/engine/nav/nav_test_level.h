#pragma once
// Small hand-made levels for the navigation tests: ground of 2 m cubes with its top at y = 0, and box obstacles.

#include "engine/nav/nav_geometry.h"

namespace engine::test {

// Cubes covering x in [x0, x1) and z in [z0, z1), both multiples of 2.
inline void AddGround(NavGeometry& geometry, int x0, int x1, int z0, int z1) {
    for (int x = x0; x < x1; x += 2)
        for (int z = z0; z < z1; z += 2)
            geometry.walkable.push_back(NavBox{Vec3(x + 1.0f, -1.0f, z + 1.0f), Vec3(1.0f)});
}

// An upright box obstacle standing on the ground from minimum to maximum corner (x, z).
inline NavObstacle Wall(float xmin, float zmin, float xmax, float zmax, float height = 2.0f) {
    return NavObstacle{{{xmin, zmin}, {xmax, zmin}, {xmax, zmax}, {xmin, zmax}}, 0.0f, height};
}

}  // namespace engine::test

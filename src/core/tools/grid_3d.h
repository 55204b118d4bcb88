#pragma once
// Stacked levels of point grids around a world position: x and z centred on it, levels rising from half a cell
// above it. Each level also keeps one integer value per point, all 0 at start.

#include <span>
#include <vector>

#include "engine/core/geometry.h"

class Grid3D {
public:
    // Dimensions are kept as given; a negative one throws std::invalid_argument.
    Grid3D(int width, int height, int depth, const engine::Vec3& size, const engine::Vec3& worldPosition);
    // The same grid at the world origin. Note the order: width, depth, height.
    Grid3D(int width, int depth, int height, const engine::Vec3& size)
        : Grid3D(width, height, depth, size, engine::Vec3(0.0f)) {}

    int Width;
    int Depth;
    int Height;
    int PointsCount;
    engine::Vec3 Size;
    // Level by level; within a level index = i × Depth + k.
    std::vector<engine::Vec3> Points;

    // The points of one level; throws std::out_of_range for a level outside 0 .. Height - 1.
    std::span<const engine::Vec3> GetPointsByLevel(int gridLevel) const;

    // Every value of every level back to 0.
    void Clear();

private:
    std::vector<std::vector<engine::Vec3>> pointsByLevels_;
    std::vector<std::vector<int>> values_;
};

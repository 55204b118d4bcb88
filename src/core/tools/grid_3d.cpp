/*
 * Builds a box of points level by level and stores each point twice, in one flat list and in a
 * list per level. The two are separate copies, so a later change to one does not reach the other.
 * A parallel set of integers, one per point, can be reset without touching the positions.
 */
#include "core/tools/grid_3d.h"

#include <algorithm>
#include <stdexcept>

Grid3D::Grid3D(int width, int height, int depth, const engine::Vec3& size, const engine::Vec3& worldPosition)
    : Width(width), Depth(depth), Height(height), PointsCount(width * depth * height), Size(size) {
    // Must come before the casts below, which would turn a negative dimension into a huge unsigned
    // size.
    if (width < 0 || height < 0 || depth < 0)
        throw std::invalid_argument("a grid cannot have a negative width, height or depth");
    const auto perLevel = static_cast<std::size_t>(width) * static_cast<std::size_t>(depth);
    Points.resize(perLevel * static_cast<std::size_t>(height));
    pointsByLevels_.assign(static_cast<std::size_t>(height), std::vector<engine::Vec3>(perLevel));
    values_.assign(static_cast<std::size_t>(height), std::vector<int>(perLevel, 0));

    const float halfX = size.x * static_cast<float>(width - 1) / 2.0f;
    const float halfZ = size.z * static_cast<float>(depth - 1) / 2.0f;
    for (int level = 0; level < height; ++level)
        for (int i = 0; i < width; ++i)
            for (int k = 0; k < depth; ++k) {
                engine::Vec3 point(worldPosition.x + size.x * static_cast<float>(i) - halfX,
                                   worldPosition.y + size.y / 2.0f + size.y * static_cast<float>(level),
                                   worldPosition.z + size.z * static_cast<float>(k) - halfZ);
                const std::size_t inLevel =
                    static_cast<std::size_t>(i) * static_cast<std::size_t>(depth) + static_cast<std::size_t>(k);
                pointsByLevels_[static_cast<std::size_t>(level)][inLevel] = point;
                Points[static_cast<std::size_t>(level) * perLevel + inLevel] = point;
            }
}

std::span<const engine::Vec3> Grid3D::GetPointsByLevel(int gridLevel) const {
    if (gridLevel < 0 || gridLevel >= Height)
        throw std::out_of_range("no such grid level");
    // The span views the grid's own storage, so it must not outlive the grid.
    return pointsByLevels_[static_cast<std::size_t>(gridLevel)];
}

void Grid3D::Clear() {
    for (auto& level : values_)
        std::fill(level.begin(), level.end(), 0);
}

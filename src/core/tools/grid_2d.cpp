/*
 * Lays out a centred grid of points once, then answers neighbour and border queries by index
 * arithmetic alone. A step of Depth changes the row and a step of 1 changes the column, so the
 * sideways queries also compare rows. Queries depend on Width, Depth and PointsCount staying
 * consistent after construction.
 */
#include "core/tools/grid_2d.h"

#include <algorithm>

// Members initialise in the order the class declares them: PointsCount needs the clamped Width and
// Depth, and Points needs PointsCount, so the fields must keep that order.
Grid2D::Grid2D(int width, int depth, float size, const engine::Vec3& worldPosition)
    : Width(std::max(width, 1)),
      Depth(std::max(depth, 1)),
      Size(size > 0 ? size : 1.0f),
      PointsCount(Width * Depth),
      Points(static_cast<std::size_t>(PointsCount)) {
    // Depth 3 and size 2 give a half span of 2, so the columns stand at -2, 0 and 2 from the
    // centre.
    const float halfAcross = size * static_cast<float>(depth - 1) / 2.0f;
    const float halfAlong = size * static_cast<float>(width - 1) / 2.0f;
    for (int row = 0; row < Width; ++row)
        for (int column = 0; column < Depth; ++column)
            Points[static_cast<std::size_t>(row) * static_cast<std::size_t>(Depth) + static_cast<std::size_t>(column)] =
                engine::Vec3(worldPosition.x + size * static_cast<float>(column) - halfAcross, worldPosition.y,
                             worldPosition.z + size * static_cast<float>(row) - halfAlong);
}

int Grid2D::IndexRow(int value) const {
    // Whole-number division: the ratio times the index in single precision puts the first cell of a row into the
    // row before it for some depths (41, 47, ...), which made right and left neighbours wrap across rows.
    return value / Depth;
}

void Grid2D::GetCellAddress(int index, int& row, int& column) const {
    if (index < 0 || index >= PointsCount) {
        row = -1;
        column = -1;
        return;
    }
    // With Depth 4, index 6 is row 1, column 2.
    row = index / Depth;
    column = index % Depth;
}

bool Grid2D::Contains(int index) const {
    return index >= 0 && index < PointsCount;
}

int Grid2D::GetForwardNeighbor(int index) const {
    if (!Contains(index))
        return -1;
    int next = index + Depth;
    return next < PointsCount ? next : -1;
}

int Grid2D::GetRightNeighbor(int index) const {
    if (!Contains(index))
        return -1;
    int next = index + 1;
    // With Depth 4, index 3 ends row 0 and 4 starts row 1, so 3 has no right neighbour.
    return next < PointsCount && IndexRow(next) == IndexRow(index) ? next : -1;
}

int Grid2D::GetBackwardNeighbor(int index) const {
    if (!Contains(index))
        return -1;
    int previous = index - Depth;
    return previous >= 0 ? previous : -1;
}

int Grid2D::GetLeftNeighbor(int index) const {
    if (!Contains(index))
        return -1;
    int previous = index - 1;
    // The sign test is needed besides the row test: -1 / 4 cuts to 0, so index -1 would pass as
    // part of row 0.
    return previous >= 0 && IndexRow(previous) == IndexRow(index) ? previous : -1;
}

std::array<int, 4> Grid2D::GetCellNeighbors(int index) const {
    return {GetForwardNeighbor(index), GetRightNeighbor(index), GetBackwardNeighbor(index), GetLeftNeighbor(index)};
}

bool Grid2D::IsOuterCell(int index) const {
    if (!Contains(index))
        return false;
    int row = 0, column = 0;
    GetCellAddress(index, row, column);
    // In a grid of one row or one column every cell is on the border.
    return row == 0 || row == Width - 1 || column == 0 || column == Depth - 1;
}

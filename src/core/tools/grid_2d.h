#pragma once
// A flat grid of points around a world position: `Width` rows along z, `Depth` columns along x, centred on the
// position. Index = row × Depth + column. Neighbour queries answer -1 where there is none.

#include <array>
#include <vector>

#include "engine/core/geometry.h"

class Grid2D {
public:
    // Width and depth below 1 count as 1 and a size of 0 or less as 1 for the counts; the points are laid out from
    // the values as passed.
    Grid2D(int width, int depth, float size, const engine::Vec3& worldPosition);
    Grid2D(int width, int depth, float size) : Grid2D(width, depth, size, engine::Vec3(0.0f)) {}

    int Width;
    int Depth;
    float Size;
    int PointsCount;
    std::vector<engine::Vec3> Points;

    // Width / PointsCount: the share of a row in one index.
    float RowsRatio() const { return static_cast<float>(Width) / static_cast<float>(PointsCount); }
    // The row of a point index.
    int IndexRow(int value) const;

    // Row and column of an index; -1 and -1 outside the grid.
    void GetCellAddress(int index, int& row, int& column) const;

    // A cell outside the grid has no neighbours.
    int GetForwardNeighbor(int index) const;   // next row, +z
    int GetRightNeighbor(int index) const;     // next column, +x, same row
    int GetBackwardNeighbor(int index) const;  // previous row
    int GetLeftNeighbor(int index) const;      // previous column, same row
    // Forward, right, backward, left.
    std::array<int, 4> GetCellNeighbors(int index) const;

    // On the border of the grid; an index outside it is not.
    bool IsOuterCell(int index) const;

private:
    bool Contains(int index) const;
};

/*
 * Checks how the flat and the stacked grid number their cells and place their points. Both keep
 * the points in one list, so the tests tie an index to a row, column or level and to a position.
 * They also fix what happens at the borders and with dimensions or indices out of range.
 */
#include <gtest/gtest.h>

#include <array>
#include <stdexcept>
#include <vector>

#include "core/tools/grid_2d.h"
#include "core/tools/grid_3d.h"

using engine::Vec3;

TEST(Grid2D, LaysOutRowsAlongZAndColumnsAlongXCentredOnItsPosition) {
    // Width counts the rows and depth the cells in a row, so here index = row * 2 + column.
    const Grid2D grid(3, 2, 1.0f);
    EXPECT_EQ(grid.PointsCount, 6);
    EXPECT_EQ(grid.Points, (std::vector<Vec3>{Vec3(-0.5f, 0, -1), Vec3(0.5f, 0, -1), Vec3(-0.5f, 0, 0),
                                              Vec3(0.5f, 0, 0), Vec3(-0.5f, 0, 1), Vec3(0.5f, 0, 1)}));

    const Grid2D placed(2, 3, 2.0f, Vec3(10, 5, 20));
    // Three columns 2 apart start at x = 10 - 2, and two rows 2 apart start at z = 20 - 1.
    EXPECT_EQ(placed.Points.front(), Vec3(8, 5, 19));
    EXPECT_EQ(placed.Points.back(), Vec3(12, 5, 21));
}

TEST(Grid2D, DimensionsBelowOneCountAsOne) {
    const Grid2D grid(0, -4, -1.0f);
    EXPECT_EQ(grid.Width, 1);
    EXPECT_EQ(grid.Depth, 1);
    EXPECT_EQ(grid.Size, 1.0f);
    EXPECT_EQ(grid.PointsCount, 1);
    EXPECT_EQ(grid.Points.size(), 1u);
}

TEST(Grid2D, NeighboursAndAddresses) {
    const Grid2D grid(3, 2, 1.0f);
    // The order is next row, right, previous row, left, with -1 where there is no cell.
    EXPECT_EQ(grid.GetCellNeighbors(2), (std::array<int, 4>{4, 3, 0, -1}));
    EXPECT_EQ(grid.GetCellNeighbors(5), (std::array<int, 4>{-1, -1, 3, 4}));
    EXPECT_EQ(grid.GetCellNeighbors(1), (std::array<int, 4>{3, -1, -1, 0}));
    EXPECT_EQ(grid.GetCellNeighbors(6), (std::array<int, 4>{-1, -1, -1, -1}));
    EXPECT_EQ(grid.GetCellNeighbors(-1), (std::array<int, 4>{-1, -1, -1, -1}));

    int row = 0, column = 0;
    grid.GetCellAddress(5, row, column);
    EXPECT_EQ(row, 2);
    EXPECT_EQ(column, 1);
    grid.GetCellAddress(6, row, column);
    EXPECT_EQ(row, -1);
    EXPECT_EQ(column, -1);
    EXPECT_FLOAT_EQ(grid.RowsRatio(), 0.5f);
}

TEST(Grid2D, RightAndLeftNeverWrapIntoTheNextRow) {
    // Depths at which a single-precision row ratio misplaces the first cell of a row.
    for (int depth : {41, 47, 55}) {
        const Grid2D grid(2, depth, 1.0f);
        // With depth 41, cell 40 ends row 0 and cell 41 begins row 1: each index has a valid
        // number beside it that is not its neighbour.
        EXPECT_EQ(grid.GetRightNeighbor(depth - 1), -1) << depth;
        EXPECT_EQ(grid.GetLeftNeighbor(depth), -1) << depth;
        EXPECT_EQ(grid.IndexRow(depth), 1) << depth;
    }
}

TEST(Grid2D, OuterCells) {
    const Grid2D twoDeep(4, 2, 1.0f);
    for (int i = 0; i < twoDeep.PointsCount; ++i)
        EXPECT_TRUE(twoDeep.IsOuterCell(i)) << i;

    const Grid2D square(3, 3, 1.0f);
    for (int i = 0; i < square.PointsCount; ++i)
        EXPECT_EQ(square.IsOuterCell(i), i != 4) << i;
    // An index outside the grid is not an outer cell.
    EXPECT_FALSE(square.IsOuterCell(9));
    EXPECT_FALSE(square.IsOuterCell(-1));
}

TEST(Grid3D, StacksLevelsFromHalfACellAboveItsPosition) {
    // Sizes are width, height, depth. Depth runs fastest, then width, then the level, so each
    // level holds 2 * 2 = 4 points in a row.
    const Grid3D grid(2, 3, 2, Vec3(2, 1, 4), Vec3(0, 10, 0));
    EXPECT_EQ(grid.PointsCount, 12);
    ASSERT_EQ(grid.Points.size(), 12u);
    EXPECT_EQ(grid.Points[0], Vec3(-1, 10.5f, -2));
    EXPECT_EQ(grid.Points[1], Vec3(-1, 10.5f, 2));
    EXPECT_EQ(grid.Points[2], Vec3(1, 10.5f, -2));
    EXPECT_EQ(grid.Points[11], Vec3(1, 12.5f, 2));

    const auto level1 = grid.GetPointsByLevel(1);
    ASSERT_EQ(level1.size(), 4u);
    for (std::size_t i = 0; i < level1.size(); ++i)
        EXPECT_EQ(level1[i], grid.Points[4 + i]);
    EXPECT_THROW(grid.GetPointsByLevel(3), std::out_of_range);
}

TEST(Grid3D, OriginConstructorTakesDepthBeforeHeight) {
    const Grid3D atOrigin(2, 5, 1, Vec3(1));  // width 2, depth 5, height 1
    EXPECT_EQ(atOrigin.Depth, 5);
    EXPECT_EQ(atOrigin.Height, 1);
    EXPECT_EQ(atOrigin.Points, Grid3D(2, 1, 5, Vec3(1), Vec3(0)).Points);
    // Unlike the flat grid, which raises a bad dimension to one, this one throws.
    EXPECT_THROW(Grid3D(2, -1, 2, Vec3(1), Vec3(0)), std::invalid_argument);
}

#include "engine/nav/nav_mesh_build.h"

#include <DetourNavMeshBuilder.h>
#include <Recast.h>

#include <cmath>
#include <cstring>
#include <stdexcept>
#include <vector>

namespace engine {
namespace {

constexpr unsigned short kWalkFlag = 1;

template <class T, void (*Free)(T*)>
struct RecastOwned {
    T* ptr;
    explicit RecastOwned(T* p) : ptr(p) {
        if (ptr == nullptr)
            throw std::bad_alloc();
    }
    ~RecastOwned() { Free(ptr); }
    RecastOwned(const RecastOwned&) = delete;
    RecastOwned& operator=(const RecastOwned&) = delete;
};

void Check(bool ok, const char* step) {
    if (!ok)
        throw std::runtime_error(std::string("navigation mesh build failed at ") + step);
}

// Eight corners and twelve triangles of each box, in one soup for the rasteriser.
void AppendBox(const NavBox& box, std::vector<float>& verts, std::vector<int>& tris) {
    static constexpr int kFaces[12][3] = {
        {0, 2, 1}, {0, 3, 2},  // bottom (y-)
        {4, 6, 5}, {4, 7, 6},  // top (y+), wound so Recast sees its normal point up
        {0, 1, 5}, {0, 5, 4}, {1, 2, 6}, {1, 6, 5}, {2, 3, 7}, {2, 7, 6}, {3, 0, 4}, {3, 4, 7},
    };
    int base = static_cast<int>(verts.size() / 3);
    for (int i = 0; i < 8; ++i) {
        Vec3 corner((i == 1 || i == 2 || i == 5 || i == 6) ? 1.0f : -1.0f, i < 4 ? -1.0f : 1.0f,
                    (i == 2 || i == 3 || i == 6 || i == 7) ? 1.0f : -1.0f);
        Vec3 p = box.center + box.rotation * (corner * box.halfExtents);
        verts.insert(verts.end(), {p.x, p.y, p.z});
    }
    for (const auto& face : kFaces)
        tris.insert(tris.end(), {base + face[0], base + face[1], base + face[2]});
}

}  // namespace

void NavMeshDeleter::operator()(dtNavMesh* mesh) const {
    dtFreeNavMesh(mesh);
}

NavMeshPtr BuildNavMesh(const NavGeometry& geometry, const NavBuildSettings& s) {
    if (geometry.walkable.empty())
        return nullptr;

    std::vector<float> verts;
    std::vector<int> tris;
    for (const NavBox& box : geometry.walkable)
        AppendBox(box, verts, tris);
    const int nverts = static_cast<int>(verts.size() / 3), ntris = static_cast<int>(tris.size() / 3);

    rcConfig cfg{};
    cfg.cs = s.cellSize;
    cfg.ch = s.cellHeight;
    cfg.walkableSlopeAngle = s.maxSlopeDegrees;
    cfg.walkableHeight = static_cast<int>(std::ceil(s.agentHeight / s.cellHeight));
    cfg.walkableClimb = static_cast<int>(std::floor(s.agentClimb / s.cellHeight));
    cfg.walkableRadius = static_cast<int>(std::ceil(s.agentRadius / s.cellSize));
    cfg.maxEdgeLen = static_cast<int>(12.0f / s.cellSize);
    cfg.maxSimplificationError = 1.3f;
    cfg.minRegionArea = 8 * 8;
    cfg.mergeRegionArea = 20 * 20;
    cfg.maxVertsPerPoly = 6;
    cfg.detailSampleDist = s.cellSize * 6.0f;
    cfg.detailSampleMaxError = s.cellHeight;
    rcCalcBounds(verts.data(), nverts, cfg.bmin, cfg.bmax);
    // Aligning the floor of the grid to whole cells keeps flat ground at exactly its height.
    cfg.bmin[1] = std::floor(cfg.bmin[1] / s.cellHeight) * s.cellHeight;
    cfg.bmax[1] += s.agentHeight;
    rcCalcGridSize(cfg.bmin, cfg.bmax, cfg.cs, &cfg.width, &cfg.height);

    rcContext ctx(false);
    RecastOwned<rcHeightfield, rcFreeHeightField> solid(rcAllocHeightfield());
    Check(rcCreateHeightfield(&ctx, *solid.ptr, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch),
          "heightfield");
    std::vector<unsigned char> areas(static_cast<std::size_t>(ntris), 0);
    rcMarkWalkableTriangles(&ctx, cfg.walkableSlopeAngle, verts.data(), nverts, tris.data(), ntris, areas.data());
    Check(rcRasterizeTriangles(&ctx, verts.data(), nverts, tris.data(), areas.data(), ntris, *solid.ptr,
                               cfg.walkableClimb),
          "rasterise");
    rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *solid.ptr);
    rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid.ptr);
    rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *solid.ptr);

    RecastOwned<rcCompactHeightfield, rcFreeCompactHeightfield> chf(rcAllocCompactHeightfield());
    Check(rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid.ptr, *chf.ptr),
          "compact heightfield");

    // Obstacles are cut before erosion so agents keep their radius from them as from the ground's edges.
    for (const NavObstacle& obstacle : geometry.obstacles) {
        if (obstacle.outline.size() < 3)
            continue;
        std::vector<float> outline;
        for (Vec2 p : obstacle.outline)
            outline.insert(outline.end(), {p.x, obstacle.minY, p.y});
        // Anything between head height below the obstacle and a step below its top blocks the ground.
        float hmin = obstacle.minY - s.agentHeight, hmax = obstacle.maxY - s.agentClimb;
        if (hmax < hmin)
            continue;
        rcMarkConvexPolyArea(&ctx, outline.data(), static_cast<int>(obstacle.outline.size()), hmin, hmax, RC_NULL_AREA,
                             *chf.ptr);
    }
    Check(rcErodeWalkableArea(&ctx, cfg.walkableRadius, *chf.ptr), "erode");
    Check(rcBuildDistanceField(&ctx, *chf.ptr), "distance field");
    Check(rcBuildRegions(&ctx, *chf.ptr, 0, cfg.minRegionArea, cfg.mergeRegionArea), "regions");

    RecastOwned<rcContourSet, rcFreeContourSet> contours(rcAllocContourSet());
    Check(rcBuildContours(&ctx, *chf.ptr, cfg.maxSimplificationError, cfg.maxEdgeLen, *contours.ptr), "contours");
    RecastOwned<rcPolyMesh, rcFreePolyMesh> pmesh(rcAllocPolyMesh());
    Check(rcBuildPolyMesh(&ctx, *contours.ptr, cfg.maxVertsPerPoly, *pmesh.ptr), "polygons");
    if (pmesh.ptr->npolys == 0)
        return nullptr;
    RecastOwned<rcPolyMeshDetail, rcFreePolyMeshDetail> dmesh(rcAllocPolyMeshDetail());
    Check(rcBuildPolyMeshDetail(&ctx, *pmesh.ptr, *chf.ptr, cfg.detailSampleDist, cfg.detailSampleMaxError, *dmesh.ptr),
          "detail mesh");
    // Recast puts its surface one cell above the solid's top; take that back so flat ground keeps its height.
    for (int i = 0; i < pmesh.ptr->nverts; ++i) {
        unsigned short& y = pmesh.ptr->verts[i * 3 + 1];
        y = y > 0 ? static_cast<unsigned short>(y - 1) : 0;
    }
    for (int i = 0; i < dmesh.ptr->nverts; ++i)
        dmesh.ptr->verts[i * 3 + 1] -= cfg.ch;
    for (int i = 0; i < pmesh.ptr->npolys; ++i)
        pmesh.ptr->flags[i] = pmesh.ptr->areas[i] == RC_WALKABLE_AREA ? kWalkFlag : 0;

    dtNavMeshCreateParams params{};
    params.verts = pmesh.ptr->verts;
    params.vertCount = pmesh.ptr->nverts;
    params.polys = pmesh.ptr->polys;
    params.polyAreas = pmesh.ptr->areas;
    params.polyFlags = pmesh.ptr->flags;
    params.polyCount = pmesh.ptr->npolys;
    params.nvp = pmesh.ptr->nvp;
    params.detailMeshes = dmesh.ptr->meshes;
    params.detailVerts = dmesh.ptr->verts;
    params.detailVertsCount = dmesh.ptr->nverts;
    params.detailTris = dmesh.ptr->tris;
    params.detailTriCount = dmesh.ptr->ntris;
    params.walkableHeight = s.agentHeight;
    params.walkableRadius = s.agentRadius;
    params.walkableClimb = s.agentClimb;
    std::memcpy(params.bmin, pmesh.ptr->bmin, sizeof(params.bmin));
    std::memcpy(params.bmax, pmesh.ptr->bmax, sizeof(params.bmax));
    params.cs = cfg.cs;
    params.ch = cfg.ch;
    params.buildBvTree = true;

    unsigned char* data = nullptr;
    int dataSize = 0;
    Check(dtCreateNavMeshData(&params, &data, &dataSize), "mesh data");
    NavMeshPtr mesh(dtAllocNavMesh());
    if (!mesh) {
        dtFree(data);
        throw std::bad_alloc();
    }
    if (dtStatusFailed(mesh->init(data, dataSize, DT_TILE_FREE_DATA))) {
        dtFree(data);
        throw std::runtime_error("navigation mesh build failed at mesh init");
    }
    return mesh;
}

}  // namespace engine

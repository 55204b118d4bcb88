/*
 * Keeps a Detour navigation mesh in step with a set of boxes and obstacles by rebuilding only the
 * tiles a change can reach. Update compares the new geometry with the one it holds, turns
 * differing items into ground rectangles, maps those to tile coordinates and calls RebuildTile for
 * each. RebuildTile removes the old tile, runs the Recast steps from heightfield to detail mesh
 * over what lies near it, and adds the result. The bounds Update caches must match current_ index
 * by index before a tile is rebuilt, and the scratch buffers are shared between calls.
 */
#include "engine/nav/nav_mesh_build.h"

#include <DetourNavMeshBuilder.h>
#include <Recast.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace engine {
namespace {

// Detour's query filters match polygons by flag bits, so a polygon left at 0 is not found by the
// default filter.
constexpr unsigned short kWalkFlag = 1;
constexpr int kTileCells = 48;           // about 10 m a side at the default cell size
constexpr float kTileOrigin = -1024.0f;  // keeps tile coordinates positive over the whole playing field
// With Detour's 32-bit references, 4096 tiles take 12 bits and 1024 polygons take 10, which leaves
// 10 for the salt, the fewest that init accepts. Raising either limit needs 64-bit references or a
// cut in the other.
constexpr int kMaxTiles = 4096;
constexpr int kMaxPolysPerTile = 1024;

// Frees a Recast object on every way out of RebuildTile, early returns and exceptions included. A
// failed allocation throws, so ptr is not null once constructed; copying is barred because two
// owners would free it twice.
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

// A rectangle on the ground plane.
struct Rect2 {
    float minX, minZ, maxX, maxZ;
    // Touching edges count as overlap, so a box ending exactly on the border is still taken in.
    bool Overlaps(const Rect2& o) const { return minX <= o.maxX && maxX >= o.minX && minZ <= o.maxZ && maxZ >= o.minZ; }
};

// The bits of i pick the side on each axis: bit 0 for x, bit 1 for y, bit 2 for z, so corner 5 is
// +x, -y, +z. The table in AppendTopFaces relies on this numbering.
Vec3 BoxCorner(const NavBox& box, int i) {
    Vec3 sign((i & 1) ? 1.0f : -1.0f, (i & 2) ? 1.0f : -1.0f, (i & 4) ? 1.0f : -1.0f);
    return box.center + box.rotation * (sign * box.halfExtents);
}

// A rotated box can have its extremes at any corner, so all eight are tried.
void BoxBounds(const NavBox& box, Vec3& lo, Vec3& hi) {
    lo = hi = BoxCorner(box, 0);
    for (int i = 1; i < 8; ++i) {
        lo = glm::min(lo, BoxCorner(box, i));
        hi = glm::max(hi, BoxCorner(box, i));
    }
}

Rect2 FlatBounds(const NavBox& box) {
    Vec3 lo, hi;
    BoxBounds(box, lo, hi);
    return {lo.x, lo.z, hi.x, hi.z};
}

Rect2 FlatBounds(const NavObstacle& obstacle) {
    Rect2 r{1e30f, 1e30f, -1e30f, -1e30f};
    // The outline's second coordinate is world z, hence p.y feeding minZ and maxZ.
    for (Vec2 p : obstacle.outline)
        r = {std::min(r.minX, p.x), std::min(r.minZ, p.y), std::max(r.maxX, p.x), std::max(r.maxZ, p.y)};
    return r;
}

// Walkable ground comes from the faces of a box that look up; the sides and bottom cannot be stood on, and leaving
// them out keeps rasterising a level of a thousand cubes cheap.
void AppendTopFaces(const NavBox& box, std::vector<float>& verts, std::vector<int>& tris) {
    // Corners go round each face in order, so the first and third are opposite: their midpoint is
    // the face's centre, and the line between them splits the face into two triangles.
    static constexpr int kFaces[6][4] = {{0, 2, 6, 4}, {1, 5, 7, 3}, {0, 4, 5, 1},
                                         {2, 3, 7, 6}, {0, 1, 3, 2}, {4, 6, 7, 5}};
    for (const auto& face : kFaces) {
        Vec3 a = BoxCorner(box, face[0]), b = BoxCorner(box, face[1]), c = BoxCorner(box, face[2]);
        Vec3 outward = (a + c) * 0.5f - box.center;
        // An unrotated box keeps only its top, since its sides have an outward.y of 0. A tilted
        // box may keep up to three faces; those too steep to walk on are sorted out later by the
        // slope test.
        if (outward.y <= 1e-6f)
            continue;
        // Three floats make a vertex, so this is the index of the first of the four appended next.
        int base = static_cast<int>(verts.size() / 3);
        for (int k = 0; k < 4; ++k) {
            Vec3 p = BoxCorner(box, face[k]);
            verts.insert(verts.end(), {p.x, p.y, p.z});
        }
        // Recast reads a triangle's normal as (v1 - v0) x (v2 - v0): wind both halves so it points out.
        if (glm::dot(glm::cross(b - a, c - a), outward) > 0.0f)
            tris.insert(tris.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
        else
            tris.insert(tris.end(), {base, base + 2, base + 1, base, base + 3, base + 2});
    }
}

// Items ordered by their values, so that two lists can be compared as collections.
bool Before(const NavBox& a, const NavBox& b) {
    // The key must cover every field of NavBox: a change in a field left out would look like no
    // change, and its tiles would stay as they were.
    const auto key = [](const NavBox& x) {
        return std::array<float, 10>{x.center.x,      x.center.y,   x.center.z,   x.halfExtents.x, x.halfExtents.y,
                                     x.halfExtents.z, x.rotation.w, x.rotation.x, x.rotation.y,    x.rotation.z};
    };
    return key(a) < key(b);
}
bool Before(const NavObstacle& a, const NavObstacle& b) {
    // The outline is compared point by point in order, so the same shape started from another
    // corner counts as changed.
    if (a.minY != b.minY)
        return a.minY < b.minY;
    if (a.maxY != b.maxY)
        return a.maxY < b.maxY;
    return std::lexicographical_compare(a.outline.begin(), a.outline.end(), b.outline.begin(), b.outline.end(),
                                        [](Vec2 p, Vec2 q) { return p.x != q.x ? p.x < q.x : p.y < q.y; });
}

// Footprints of the items that are in one list and not the other, counting duplicates: both lists are sorted (as
// pointers, in `sortedBefore` and `sortedAfter`) and walked side by side.
template <class Item>
void CollectChanges(const std::vector<Item>& before, const std::vector<Item>& after,
                    std::vector<const Item*>& sortedBefore, std::vector<const Item*>& sortedAfter,
                    std::vector<Rect2>& changes) {
    const auto sorted = [](const std::vector<Item>& items, std::vector<const Item*>& out) {
        out.clear();
        for (const Item& item : items)
            out.push_back(&item);
        // Pointers are sorted instead of the items, so the caller's lists keep their order and
        // obstacle outlines are not copied. They hold only while both lists stay unchanged.
        std::sort(out.begin(), out.end(), [](const Item* a, const Item* b) { return Before(*a, *b); });
    };
    sorted(before, sortedBefore);
    sorted(after, sortedAfter);
    auto a = sortedBefore.begin(), b = sortedAfter.begin();
    // A key that differs is reported once, whichever list holds it and however many copies differ.
    const Item* reported = nullptr;
    const auto report = [&](const Item* item) {
        if (reported == nullptr || Before(*reported, *item) || Before(*item, *reported))
            changes.push_back(FlatBounds(*item));
        reported = item;
    };
    // With A, A, B before and A, C after, one A pairs off, then the spare A, B and C are each
    // reported. A moved item appears as its old and its new self, so both places get rebuilt.
    while (a != sortedBefore.end() || b != sortedAfter.end()) {
        if (b == sortedAfter.end() || (a != sortedBefore.end() && Before(**a, **b)))
            report(*a++);
        else if (a == sortedBefore.end() || Before(**b, **a))
            report(*b++);
        else
            ++a, ++b;
    }
}

}  // namespace

// The mesh comes from Detour's allocator and has to go back through it.
void NavMeshDeleter::operator()(dtNavMesh* mesh) const {
    dtFreeNavMesh(mesh);
}

// Buffers kept between calls so that later updates can reuse their memory. Their contents mean
// nothing once the call that filled them is over.
struct NavMeshBuilder::Scratch {
    std::vector<Rect2> changes;
    std::vector<const NavBox*> boxesBefore, boxesAfter;
    std::vector<const NavObstacle*> obstaclesBefore, obstaclesAfter;
    std::vector<std::pair<int, int>> dirty;  // (z, x)
    std::vector<float> verts;
    std::vector<int> tris;
    std::vector<unsigned char> areas;
    std::vector<float> outline;
};

// Defined here because destroying the unique_ptr needs the complete Scratch type.
NavMeshBuilder::~NavMeshBuilder() = default;

NavMeshBuilder::NavMeshBuilder(const NavBuildSettings& settings)
    : settings_(settings), mesh_(dtAllocNavMesh()), scratch_(std::make_unique<Scratch>()) {
    if (!mesh_)
        throw std::bad_alloc();
    // Zeroed first, so the mesh origin's height is 0. Detour's tile x runs along world x and its
    // tile y along world z.
    dtNavMeshParams params{};
    params.orig[0] = kTileOrigin;
    params.orig[2] = kTileOrigin;
    // Must equal the tile size that Update and RebuildTile work out, or tiles would be filed under
    // the wrong coordinates.
    params.tileWidth = params.tileHeight = kTileCells * settings_.cellSize;
    params.maxTiles = kMaxTiles;
    params.maxPolys = kMaxPolysPerTile;
    if (dtStatusFailed(mesh_->init(&params)))
        throw std::runtime_error("navigation mesh could not be set up");
}

// Returns how many tile places were visited, including those left empty. The result is 0 when both
// geometries hold the same items, even in another order.
int NavMeshBuilder::Update(const NavGeometry& next) {
    Scratch& scratch = *scratch_;
    std::vector<Rect2>& changes = scratch.changes;
    changes.clear();
    CollectChanges(current_.walkable, next.walkable, scratch.boxesBefore, scratch.boxesAfter, changes);
    CollectChanges(current_.obstacles, next.obstacles, scratch.obstaclesBefore, scratch.obstaclesAfter, changes);
    // Replaced only after both comparisons, whose pointers lead into the old lists.
    current_ = next;
    walkableBounds_.clear();
    for (const NavBox& box : current_.walkable) {
        Vec3 lo, hi;
        BoxBounds(box, lo, hi);
        walkableBounds_.push_back(Bounds{(lo + hi) * 0.5f, (hi - lo) * 0.5f});
    }
    obstacleBounds_.clear();
    for (const NavObstacle& obstacle : current_.obstacles) {
        Rect2 r = FlatBounds(obstacle);
        // Only x and z of these bounds are read, so the height is left at 0.
        obstacleBounds_.push_back(Bounds{Vec3((r.minX + r.maxX) * 0.5f, 0.0f, (r.minZ + r.maxZ) * 0.5f),
                                         Vec3((r.maxX - r.minX) * 0.5f, 0.0f, (r.maxZ - r.minZ) * 0.5f)});
    }

    // A change reaches as far as a tile's border, which Recast reads around each tile.
    const float tileSize = kTileCells * settings_.cellSize;
    // The same border that RebuildTile uses, so the two must change together. By default 0.4 /
    // 0.25 rounds up to 2 cells, and 3 more make 5 cells or 1.25 m.
    const float reach = (std::ceil(settings_.agentRadius / settings_.cellSize) + 3.0f) * settings_.cellSize;
    std::vector<std::pair<int, int>>& dirty = scratch.dirty;  // (z, x): rebuilt row by row, always in the same order
    dirty.clear();
    for (const Rect2& r : changes) {
        // With 12 m tiles, a box from x = 6 to 7 reaches from 4.75 to 8.25, which gives tiles 85
        // and 86: tile 85 ends at x = 8, and the reach crosses it.
        int x0 = static_cast<int>(std::floor((r.minX - reach - kTileOrigin) / tileSize));
        int x1 = static_cast<int>(std::floor((r.maxX + reach - kTileOrigin) / tileSize));
        int z0 = static_cast<int>(std::floor((r.minZ - reach - kTileOrigin) / tileSize));
        int z1 = static_cast<int>(std::floor((r.maxZ + reach - kTileOrigin) / tileSize));
        for (int z = z0; z <= z1; ++z)
            for (int x = x0; x <= x1; ++x)
                dirty.emplace_back(z, x);
    }
    std::sort(dirty.begin(), dirty.end());
    // Several changes may reach one tile; it is rebuilt once. unique drops only neighbouring
    // repeats, so the sort has to come first.
    dirty.erase(std::unique(dirty.begin(), dirty.end()), dirty.end());
    for (const auto& [z, x] : dirty)
        RebuildTile(x, z);
    return static_cast<int>(dirty.size());
}

void NavMeshBuilder::RebuildTile(int tx, int tz) {
    // The old tile goes first: addTile refuses an occupied place, and the early returns below must
    // leave it empty when no ground remains.
    if (dtTileRef old = mesh_->getTileRefAt(tx, tz, 0)) {
        mesh_->removeTile(old, nullptr, nullptr);
        --tileCount_;
    }
    const NavBuildSettings& s = settings_;
    const float tileSize = kTileCells * s.cellSize;

    rcConfig cfg{};
    cfg.cs = s.cellSize;
    cfg.ch = s.cellHeight;
    cfg.walkableSlopeAngle = s.maxSlopeDegrees;
    // Rounding leans towards caution: by default height is 16 cells, climb drops from 2.4 to 2,
    // and radius rises from 1.6 to 2.
    cfg.walkableHeight = static_cast<int>(std::ceil(s.agentHeight / s.cellHeight));
    cfg.walkableClimb = static_cast<int>(std::floor(s.agentClimb / s.cellHeight));
    cfg.walkableRadius = static_cast<int>(std::ceil(s.agentRadius / s.cellSize));
    cfg.maxEdgeLen = static_cast<int>(12.0f / s.cellSize);
    cfg.maxSimplificationError = 1.3f;
    // Areas are counted in cells: at the default size 64 cells are 4 square metres and 400 are 25.
    // Smaller isolated regions are dropped, and those below the second figure are merged where
    // possible.
    cfg.minRegionArea = 8 * 8;
    cfg.mergeRegionArea = 20 * 20;
    // Detour's own limit; dtCreateNavMeshData rejects polygons with more vertices.
    cfg.maxVertsPerPoly = 6;
    cfg.detailSampleDist = s.cellSize * 6.0f;
    cfg.detailSampleMaxError = s.cellHeight;
    cfg.tileSize = kTileCells;
    // The border lets erosion see the ground beyond the tile; without it each tile would lose a
    // strip along its seams. By default the grid is 48 + 2 * 5 = 58 cells wide.
    cfg.borderSize = cfg.walkableRadius + 3;
    cfg.width = cfg.height = kTileCells + cfg.borderSize * 2;

    const Rect2 tile{kTileOrigin + static_cast<float>(tx) * tileSize, kTileOrigin + static_cast<float>(tz) * tileSize,
                     kTileOrigin + static_cast<float>(tx + 1) * tileSize,
                     kTileOrigin + static_cast<float>(tz + 1) * tileSize};
    const float border = static_cast<float>(cfg.borderSize) * cfg.cs;
    const Rect2 area{tile.minX - border, tile.minZ - border, tile.maxX + border, tile.maxZ + border};

    std::vector<float>& verts = scratch_->verts;
    std::vector<int>& tris = scratch_->tris;
    verts.clear();
    tris.clear();
    float minY = 1e30f, maxY = -1e30f;
    for (std::size_t i = 0; i < current_.walkable.size(); ++i) {
        const Bounds& b = walkableBounds_[i];
        Vec3 lo = b.min(), hi = b.max();
        if (!Rect2{lo.x, lo.z, hi.x, hi.z}.Overlaps(area))
            continue;
        minY = std::min(minY, lo.y);
        maxY = std::max(maxY, hi.y);
        AppendTopFaces(current_.walkable[i], verts, tris);
    }
    if (tris.empty())
        return;
    const int nverts = static_cast<int>(verts.size() / 3), ntris = static_cast<int>(tris.size() / 3);

    // Aligning the grid's floor to whole cells keeps flat ground at exactly its height.
    cfg.bmin[0] = area.minX;
    cfg.bmin[1] = std::floor(minY / s.cellHeight) * s.cellHeight;
    cfg.bmin[2] = area.minZ;
    cfg.bmax[0] = area.maxX;
    cfg.bmax[1] = maxY + s.agentHeight;
    cfg.bmax[2] = area.maxZ;

    rcContext ctx(false);
    RecastOwned<rcHeightfield, rcFreeHeightField> solid(rcAllocHeightfield());
    Check(rcCreateHeightfield(&ctx, *solid.ptr, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch),
          "heightfield");
    std::vector<unsigned char>& areas = scratch_->areas;
    // All triangles start unwalkable, and the marking below only sets those within the slope
    // limit.
    areas.assign(static_cast<std::size_t>(ntris), 0);
    rcMarkWalkableTriangles(&ctx, cfg.walkableSlopeAngle, verts.data(), nverts, tris.data(), ntris, areas.data());
    Check(rcRasterizeTriangles(&ctx, verts.data(), nverts, tris.data(), areas.data(), ntris, *solid.ptr,
                               cfg.walkableClimb),
          "rasterise");
    // Lets an agent step onto a surface within climbing height of walkable ground. The headroom
    // filter runs after it, so a surface admitted here still drops out when there is too little
    // room above.
    rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *solid.ptr);
    // No ledge filter: a drop has no connected neighbour, so erosion already keeps agents a radius from it.
    rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *solid.ptr);

    RecastOwned<rcCompactHeightfield, rcFreeCompactHeightfield> chf(rcAllocCompactHeightfield());
    Check(rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid.ptr, *chf.ptr),
          "compact heightfield");

    // Obstacles are cut before erosion, so agents keep their radius from them as from the ground's edges.
    for (std::size_t i = 0; i < current_.obstacles.size(); ++i) {
        const NavObstacle& obstacle = current_.obstacles[i];
        Vec3 lo = obstacleBounds_[i].min(), hi = obstacleBounds_[i].max();
        // Fewer than three points enclose no area.
        if (obstacle.outline.size() < 3 || !Rect2{lo.x, lo.z, hi.x, hi.z}.Overlaps(area))
            continue;
        std::vector<float>& outline = scratch_->outline;
        outline.clear();
        for (Vec2 p : obstacle.outline)
            outline.insert(outline.end(), {p.x, obstacle.minY, p.y});
        // Ground from head height below the obstacle up to a step below its top is blocked.
        float hmin = obstacle.minY - s.agentHeight, hmax = obstacle.maxY - s.agentClimb;
        // By default an obstacle from 0 to 1 blocks ground between -2 and 0.7. The band is empty
        // only when maxY lies more than agentHeight - agentClimb below minY.
        if (hmax < hmin)
            continue;
        rcMarkConvexPolyArea(&ctx, outline.data(), static_cast<int>(obstacle.outline.size()), hmin, hmax, RC_NULL_AREA,
                             *chf.ptr);
    }
    Check(rcErodeWalkableArea(&ctx, cfg.walkableRadius, *chf.ptr), "erode");
    // Monotone partitioning needs no distance field, so none is built. It must follow erosion, or
    // regions would include ground too near an edge.
    Check(rcBuildRegionsMonotone(&ctx, *chf.ptr, cfg.borderSize, cfg.minRegionArea, cfg.mergeRegionArea), "regions");

    RecastOwned<rcContourSet, rcFreeContourSet> contours(rcAllocContourSet());
    Check(rcBuildContours(&ctx, *chf.ptr, cfg.maxSimplificationError, cfg.maxEdgeLen, *contours.ptr), "contours");
    // Nothing walkable is left after the cuts and erosion, so the place stays empty.
    if (contours.ptr->nconts == 0)
        return;
    RecastOwned<rcPolyMesh, rcFreePolyMesh> pmesh(rcAllocPolyMesh());
    Check(rcBuildPolyMesh(&ctx, *contours.ptr, cfg.maxVertsPerPoly, *pmesh.ptr), "polygons");
    if (pmesh.ptr->npolys == 0)
        return;
    RecastOwned<rcPolyMeshDetail, rcFreePolyMeshDetail> dmesh(rcAllocPolyMeshDetail());
    Check(rcBuildPolyMeshDetail(&ctx, *pmesh.ptr, *chf.ptr, cfg.detailSampleDist, cfg.detailSampleMaxError, *dmesh.ptr),
          "detail mesh");
    // Recast puts its surface one cell above the solid's top; take that back so flat ground keeps its height.
    for (int i = 0; i < pmesh.ptr->nverts; ++i) {
        // Heights here are unsigned cell counts, so 0 must stay 0 instead of wrapping to 65535.
        // The shift waits until the detail mesh is built, because that step reads these heights.
        unsigned short& y = pmesh.ptr->verts[i * 3 + 1];
        y = y > 0 ? static_cast<unsigned short>(y - 1) : 0;
    }
    // Detail heights are in world units, so one cell is cfg.ch here.
    for (int i = 0; i < dmesh.ptr->nverts; ++i)
        dmesh.ptr->verts[i * 3 + 1] -= cfg.ch;
    // Recast leaves the flags for the caller to fill in.
    for (int i = 0; i < pmesh.ptr->npolys; ++i)
        pmesh.ptr->flags[i] = pmesh.ptr->areas[i] == RC_WALKABLE_AREA ? kWalkFlag : 0;

    // The arrays are only lent: dtCreateNavMeshData copies them into one block, so the Recast
    // objects can be freed on return.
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
    // Agent sizes go in as world units here, unlike the cell counts in cfg.
    params.walkableHeight = s.agentHeight;
    params.walkableRadius = s.agentRadius;
    params.walkableClimb = s.agentClimb;
    params.tileX = tx;
    params.tileY = tz;
    params.tileLayer = 0;
    // Taken from the polygon mesh and not from cfg, whose bounds still include the border; the
    // vertices are counted from this corner.
    std::memcpy(params.bmin, pmesh.ptr->bmin, sizeof(params.bmin));
    std::memcpy(params.bmax, pmesh.ptr->bmax, sizeof(params.bmax));
    params.cs = cfg.cs;
    params.ch = cfg.ch;
    params.buildBvTree = true;

    unsigned char* data = nullptr;
    int dataSize = 0;
    Check(dtCreateNavMeshData(&params, &data, &dataSize), "tile data");
    // The flag makes the mesh free the block when the tile is removed, but only once addTile has
    // succeeded; on failure it is still ours to free.
    if (dtStatusFailed(mesh_->addTile(data, dataSize, DT_TILE_FREE_DATA, 0, nullptr))) {
        dtFree(data);
        throw std::runtime_error("navigation mesh build failed at adding a tile");
    }
    // Counted only after the tile is in, to match the decrement at removal.
    ++tileCount_;
}

}  // namespace engine

#pragma once
// Keeps a tiled Detour navigation mesh in step with its geometry, rebuilding with Recast only the tiles that a change
// touches. Internal to the engine: it names library types, so only engine sources include it.

#include <DetourNavMesh.h>

#include <memory>
#include <vector>

#include "engine/nav/nav_geometry.h"

namespace engine {

struct NavMeshDeleter {
    void operator()(dtNavMesh* mesh) const;
};
using NavMeshPtr = std::unique_ptr<dtNavMesh, NavMeshDeleter>;

class NavMeshBuilder {
public:
    explicit NavMeshBuilder(const NavBuildSettings& settings);
    ~NavMeshBuilder();

    // The mesh object lives as long as the builder; only its tiles change.
    dtNavMesh& mesh() const { return *mesh_; }
    int tileCount() const { return tileCount_; }

    // Brings the mesh to `next`: tiles near boxes or obstacles that were added, removed or changed are built again.
    // Returns how many tiles were rebuilt. Throws when the library fails.
    int Update(const NavGeometry& next);

private:
    // The lists an update works in, kept from build to build.
    struct Scratch;
    void RebuildTile(int tx, int tz);

    NavBuildSettings settings_;
    NavGeometry current_;
    std::vector<Bounds> walkableBounds_;  // world boxes of current_.walkable, same order
    std::vector<Bounds> obstacleBounds_;  // flat boxes of current_.obstacles, same order
    NavMeshPtr mesh_;
    std::unique_ptr<Scratch> scratch_;
    int tileCount_ = 0;
};

}  // namespace engine

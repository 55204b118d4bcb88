#pragma once
// Builds a Detour navigation mesh from boxes and obstacles with Recast. Internal to the engine: it names library
// types, so only engine sources include it.

#include <DetourNavMesh.h>

#include <memory>

#include "engine/nav/nav_geometry.h"

namespace engine {

struct NavMeshDeleter {
    void operator()(dtNavMesh* mesh) const;
};
using NavMeshPtr = std::unique_ptr<dtNavMesh, NavMeshDeleter>;

// An empty pointer when there is no walkable ground at all; throws when the library fails.
NavMeshPtr BuildNavMesh(const NavGeometry& geometry, const NavBuildSettings& settings);

}  // namespace engine

#pragma once
// Everything `GameTools` offers, for callers that use several parts of it.

#include "core/tools/game_tools_bezier.h"
#include "core/tools/game_tools_collections.h"
#include "core/tools/game_tools_geometry.h"
#include "core/tools/game_tools_scene.h"
#include "core/tools/game_tools_state.h"
#include "core/tools/game_tools_text.h"

#pragma once
// How the village's scene switch reaches the scenes: loading "Meta" on top of the game, and switching the game's
// interface and cameras while the player is in the village.

#include "meta/infrastructure/village_scene_switch.h"

class AppRun;

VillageSceneHooks MakeVillageSceneHooks(AppRun& run);

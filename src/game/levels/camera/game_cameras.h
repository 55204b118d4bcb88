#pragma once
// The game camera as the rules reach it: the renderer camera that the game-camera entity holds, and the rig's
// virtual cameras by number. The numbers are the places in the rig's list in the scene, named here by what each
// camera shows so that no rule keeps a number of its own.

#include "ecs/contexts.h"
#include "engine/core/object.h"

namespace engine {
class Camera;
class SceneTransform;
}  // namespace engine

namespace game_cameras {

constexpr int kPlayer = 0;
constexpr int kBase = 1;  // the swing back to the base after a won stage
constexpr int kLauncherShot = 2;
constexpr int kAirStrike = 3;  // the wings' flight and the launcher's strike from the air
constexpr int kWardenDungeon = 6;
constexpr int kBotSpawnPointReveal = 7;
constexpr int kGolemBuildingReveal = 8;
constexpr int kArmouryReveal = 9;
constexpr int kLauncherReveal = 10;
constexpr int kElytraAirportReveal = 11;
constexpr int kTraderReveal = 12;
constexpr int kUpgradeZoneReveal = 13;
constexpr int kSkinTraderReveal = 14;

}  // namespace game_cameras

// The camera that draws the game, or null before the game camera's scene has made its entity.
engine::Camera* GameCamera(GameContext& game);

// The rig's virtual camera of that number, or a null handle where the rig has none.
GameEntity VirtualCamera(GameContext& game, int index);

// The virtual camera of that number follows and looks at the target; nothing happens where the rig has none.
void AimVirtualCamera(GameContext& game, int index, const engine::Ref<engine::SceneTransform>& target);

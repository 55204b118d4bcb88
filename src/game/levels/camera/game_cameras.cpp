#include "game/levels/camera/game_cameras.h"

#include "engine/camera/camera.h"
#include "engine/ecs/members.h"

engine::Camera* GameCamera(GameContext& game) {
    const GameEntity holder =
        FirstMember(game, GameMatcher::AllOf({GameMatcher::GameCamera, GameMatcher::GameRendererCamera}));
    return holder.null() ? nullptr : holder.gameRendererCamera().value.get();
}

GameEntity VirtualCamera(GameContext& game, int index) {
    for (GameEntity camera :
         Members(game, GameMatcher::AllOf({GameMatcher::VirtualCamera, GameMatcher::VirtualCameraIndex})))
        if (camera.virtualCameraIndex().value == index)
            return camera;
    return {};
}

void AimVirtualCamera(GameContext& game, int index, const engine::Ref<engine::SceneTransform>& target) {
    GameEntity camera = VirtualCamera(game, index);
    if (camera.null())
        return;
    camera.ReplaceVirtualCameraFollowTarget(target);
    camera.ReplaceVirtualCameraLookAtTarget(target);
}

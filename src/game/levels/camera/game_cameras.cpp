/*
 * Finds cameras through entities: the renderer camera by the two components its holder carries, a
 * virtual camera by comparing index values, and the aiming builds on that search.
 */
#include "game/levels/camera/game_cameras.h"

#include "engine/camera/camera.h"
#include "engine/ecs/members.h"

engine::Camera* GameCamera(GameContext& game) {
    // Asked every frame: the matcher is made once.
    static const engine::ecs::Matcher holders =
        GameMatcher::AllOf({GameMatcher::GameCamera, GameMatcher::GameRendererCamera});
    const GameEntity holder = FirstMember(game, holders);
    return holder.null() ? nullptr : holder.gameRendererCamera().value.get();
}

GameEntity VirtualCamera(GameContext& game, int index) {
    static const engine::ecs::Matcher cameras =
        GameMatcher::AllOf({GameMatcher::VirtualCamera, GameMatcher::VirtualCameraIndex});
    // The number is matched against the component's value, not the place in the group, so the
    // group's order does not matter while numbers are unique.
    for (GameEntity camera : Members(game, cameras))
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

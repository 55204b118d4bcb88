#pragma once
// The game camera: the one renderer camera and its numbered virtual cameras (0 the player, 1 the base, the others
// scripted views). The camera brain moves the renderer camera to the live virtual camera; these views only hand
// priorities and targets from the entities to the cameras.

#include <vector>

#include "core/views/mono_beh_adv.h"

namespace engine {
class Camera;
class VirtualCamera;
class World;
}  // namespace engine

class VirtualCameraView final : public MonoBehAdvGame,
                                public IVirtualCameraPriorityListener,
                                public IVirtualCameraFollowTargetListener,
                                public IVirtualCameraLookAtTargetListener {
public:
    void OnVirtualCameraPriority(GameEntity entity, int value) override;
    void OnVirtualCameraFollowTarget(GameEntity entity, const engine::Ref<engine::SceneTransform>& value) override;
    void OnVirtualCameraLookAtTarget(GameEntity entity, const engine::Ref<engine::SceneTransform>& value) override;
    engine::VirtualCamera* virtualCamera() const;
};

class GameCameraView final : public MonoBehAdvGame {
public:
    void Bind(engine::FieldBinder& b) override;

    engine::Ref<engine::Camera> _camera;
    std::vector<engine::Ref<VirtualCameraView>> virtualCameras;

    const std::vector<engine::Ref<VirtualCameraView>>& VirtualCameras() const { return virtualCameras; }
    // The game camera of the world's scene, the one way to reach it; null when the scene has none.
    static engine::Camera* Camera(const engine::World& world);

protected:
    // The view keeps itself as a world service while it lives: the interface asks for the camera every frame, and
    // searching the whole scene for it each time took a twentieth of a battle's frame.
    void Awake() override;
    void OnDestroy() override;
};

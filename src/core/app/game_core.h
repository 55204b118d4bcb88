#pragma once
// The game scene's root: prepares the engine, loads the configs, builds the top system list and then forwards the
// frame's moments to it: initialise once, execute and clean up every frame, tear down when destroyed. Focus and
// pause changes go to their subscribers and store the level's play time.

#include <memory>

#include "engine/scene/behaviour.h"

class AppRun;
class Contexts;
namespace engine::ecs {
class Systems;
}

class GameCore final : public engine::Behaviour {
public:
    // The engine's focus and pause moments, between frames.
    void OnApplicationFocus(bool hasFocus);
    void OnApplicationPause(bool pauseStatus);
    // Stores the current level's play time under its level type's key.
    void SavePlayTime();

    bool built() const { return _gameCoreSystems != nullptr; }

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    AppRun* run_ = nullptr;
    Contexts* _contexts = nullptr;
    std::unique_ptr<engine::ecs::Systems> _gameCoreSystems;
    bool initialized_ = false;
};

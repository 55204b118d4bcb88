#pragma once
// The village scene's root. On waking it builds the village's rules afresh for this visit and shows the loading
// screen for the transition time; at start it binds every listed view to a new Meta entity; every frame it runs
// the rules; when the scene goes it tears them down.

#include <memory>

#include "engine/scene/behaviour.h"

class MetaSystems;
class Contexts;

class MetaCore final : public engine::Behaviour {
public:
    MetaCore();
    ~MetaCore() override;
    engine::Ref<engine::SceneObject> LoadingScreen;

    void Bind(engine::FieldBinder& binder) override;
    // Play-time reporting kept for the analytics; the village never calls it.
    void SendPlayTimeAnalytic(bool continued);

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    Contexts* contexts_ = nullptr;
    std::unique_ptr<MetaSystems> systems_;
};

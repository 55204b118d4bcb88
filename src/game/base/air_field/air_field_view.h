#pragma once
// The air field's zone and its reload label (minutes and seconds; it has no ready text).

#include "core/views/mono_beh_adv.h"

namespace engine {
class UiText;
}

class AirFieldView final : public MonoBehAdvGame, public IGameSetActiveListener, public ITimerReadyListener {
public:
    int targetPlayerLevelForActiveBuild = 0;
    bool buildHide = true;
    bool firstBuild = false;
    engine::Ref<engine::UiText> _timer;

    void Init(GameEntity entity) override;
    void Bind(engine::FieldBinder& binder) override;
    void OnSetActive(GameEntity entity, bool value) override;
    void OnTimerReady(GameEntity entity, int value) override;

private:
    engine::Bounds bounds_{};
};

#pragma once
// The resurrection window of bonus levels: a dead hero comes back for a rewarded advert, or, three seconds after
// the window opens, the player restarts the bonus level from its beginning.

#include "core/views/ui_element.h"
#include "engine/core/geometry.h"

namespace engine {
class UiButton;
class UiImage;
class FrameClock;
}  // namespace engine

class ResurrectionWindow final : public UIElement, public IUiSetActiveListener, public IUIRewardReadyListener {
public:
    void Bind(engine::FieldBinder& b) override;
    void Init(UiEntity entity) override;
    void OnSetActive(UiEntity entity, bool value) override;
    void OnUIRewardReady(UiEntity entity, bool value) override;

    engine::Ref<engine::UiButton> ResurrectionButton;
    engine::Ref<engine::UiButton> LevelRestartButton;
    engine::Ref<engine::UiImage> LevelRestartImage;
    engine::Color EnableRewardButton{1, 1, 1, 1};
    engine::Color DisableRewardButton{0.6f, 0.6f, 0.6f, 1};

    void ShowRestartButton(bool shown);
};

class ResurrectionWindowSystems final : public engine::ecs::Feature {
public:
    ResurrectionWindowSystems(Contexts& contexts, const engine::FrameClock& clock);
};

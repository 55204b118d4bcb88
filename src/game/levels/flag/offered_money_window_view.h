#pragma once
// The money offer on a level's last stage: watch an advert for silver at the next start, or decline once the
// decline button shows. Opening makes it the current screen; when it closes and is still current, the game
// screen opens again, so the player is not left without the HUD.

#include "core/views/ui_screen.h"
#include "engine/tween/tween.h"

namespace engine {
class UiButton;
class UiImage;
}  // namespace engine

class OfferedMoneyWindowView final : public UIScreen,
                                     public IVendorUIActivityListener,
                                     public IUIRewardReadyListener,
                                     public IAvailableMoneyOfferedListener {
public:
    void Bind(engine::FieldBinder& b) override;
    void Init(UiEntity entity) override;

    void OnVendorUIActivity(UiEntity entity, bool value) override;
    void OnUIRewardReady(UiEntity entity, bool value) override;
    void OnAvailableMoneyOffered(UiEntity entity, bool value) override;

    void SetAcceptInteractable(bool value);
    void SetRejectShown(bool value);

    engine::Ref<engine::UiButton> RejectButton;
    float RejectButtonAppearanceTime = 3;
    engine::Ref<engine::UiButton> AcceptButton;
    engine::Ref<engine::SceneObject> OfferedMoneyWindow;
    engine::Ref<engine::SceneObject> scaledRoot;
    engine::Ref<engine::SceneObject> backLightEffect;
    engine::Ref<engine::UiImage> backGround;

private:
    void ShowOffer(bool value);
    void Closed();

    engine::Tween openCloseTween;
    engine::Tween alphaBackGroundTween;
};

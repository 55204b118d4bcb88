#pragma once
// The rate-us window: one to five stars and a rate button. Three stars or more open the game's store page; any
// rating marks the game as rated, which switches the settings' rate-us button off for good.

#include "core/views/ui_screen.h"
#include "engine/tween/tween.h"

namespace engine {
class UiButton;
}

class RateUsView final : public UIScreen, public IAnyRateUSListener {
public:
    static constexpr const char* kUsed = "Used";

    engine::Color EnableStarColor{1.0f, 0.8f, 0.2f, 1.0f};
    engine::Color DisableStarColor{0.55f, 0.55f, 0.62f, 1.0f};
    engine::Ref<engine::UiButton> ButtonRateUs;
    engine::Ref<engine::SceneObject> StarsParent;
    engine::Ref<engine::SceneTransform> rateUSWindow;
    // The game's store identifier; the store page is the market link with it as the id.
    std::string storeIdentifier = "quarn.vessor.pellow";

    void Bind(engine::FieldBinder& binder) override;
    void Init(UiEntity entity) override;
    void OnAnyRateUS(StateEntity entity) override;

    // A star was pressed: it and every star before it light up.
    void ObjectOIndex(int index);
    void ClickToRateUs();
    void CLoseTab();

    int chosenStar() const { return _startObjectIndex; }
    std::string StoreLink() const;

private:
    void ResetRateUsWindow();
    void HideWindow();
    void PaintStars(int upTo);

    int _startObjectIndex = -1;
    engine::Tween scale_;
};

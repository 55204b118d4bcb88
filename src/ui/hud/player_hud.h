#pragma once
// The hero's health panels: the player panel (health and armour bars, a low-health veil) and the warden panel.
// A panel fades in when health changes and out a while later; the rules say when.

#include <optional>
#include <vector>

#include "core/views/mono_beh_adv.h"
#include "core/views/ui_element.h"
#include "engine/tween/tween.h"
#include "engine/ui/hud_clearance.h"

namespace engine {
class CanvasGroup;
class UiImage;
class UiText;
}  // namespace engine

class UIPlayerHUD final : public MonoBehAdvUi,
                          public IHealthListener,
                          public IArmorListener,
                          public IUIPlayerHUDShowListener,
                          public IUIPlayerHUDHideListener {
public:
    engine::Ref<engine::UiImage> _hpBar;
    engine::Ref<engine::UiImage> _armorBar;
    engine::Ref<engine::CanvasGroup> _padCanvasGroup;
    engine::Ref<engine::CanvasGroup> _armorPadCanvasGroup;
    engine::Ref<engine::SceneObject> _lowHpScreen;
    float _hpPercent = 0.3f;
    float _timeBeforeStartHide = 2.0f;
    // How high over the hero's feet the top of his head stands, in metres: the panel stands over that point.
    float _headHeight = 2.0f;
    // The same for the crystal giant he turns into: twice his height, so the panel would lie across its body.
    float _wardenHeadHeight = 4.4f;

    float TimeBeforeStartHide() const { return _timeBeforeStartHide; }
    void Bind(engine::FieldBinder& binder) override;
    void OnHealth(GameEntity entity, int value) override;
    void OnArmor(GameEntity entity, int value) override;
    void OnUIPlayerHUDShow(UiEntity entity) override;
    void OnUIPlayerHUDHide(UiEntity entity) override;

    // What the panel works in as it keeps off the labels over the world.
    struct LabelLists {
        engine::WorldLabelLists work;
        std::vector<engine::Rect> labels;
        std::vector<engine::Rect> keepOut;
    };

protected:
    // The panel stands over the hero wherever the camera shows him: its authored place is an offset in its
    // canvas's units from the top of the hero's head on the screen.
    unsigned hooks() const override { return kLateUpdate; }
    void LateUpdate() override;

private:
    void FadePads(float alpha, float duration);
    GameEntity hero_;
    std::optional<engine::Vec2> offset_;
    LabelLists labelLists_;
};

class UIWardenHUD final : public MonoBehAdvUi,
                          public IWardenHealhListener,
                          public IWardenActiveListener,
                          public IUIWardenHUDShowListener,
                          public IUIWardenHUDHideListener {
public:
    engine::Ref<engine::UiImage> hpBar;
    engine::Ref<engine::SceneObject> pad;
    float timeBeforeStartHide = 1.0f;

    float TimeBeforeStartHide() const { return timeBeforeStartHide; }
    void Bind(engine::FieldBinder& binder) override;
    // Only caches the pad's fade; the panel keeps no link to its entity.
    void Init(UiEntity entity) override;
    void OnWardenHealh(GameEntity entity, int value) override;
    void OnWardenActive(GameEntity entity, bool value) override;
    void OnUIWardenHUDShow(UiEntity entity) override;
    void OnUIWardenHUDHide(UiEntity entity) override;

private:
    void Fade(float alpha, float duration);
    engine::Ref<engine::CanvasGroup> group_;
    // The health the giant's current form began with, the bar's full length; naught between forms.
    int full_ = 0;
};

// The elytra bombs left; it stands where the villager counter is while the hero flies.
class UIPlayerElytraView final : public UIElement, public IUIPLayerElytraCountListener, public IUiSetActiveListener {
public:
    engine::Ref<engine::UiText> textUI;

    void Bind(engine::FieldBinder& binder) override;
    void Init(UiEntity entity) override;
    void OnUIPLayerElytraCount(UiEntity entity, int value) override;
    void OnSetActive(UiEntity entity, bool value) override;
};

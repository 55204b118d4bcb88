#include "ui/hud/player_hud.h"

#include <fmt/format.h>

#include "core/app/app_run.h"
#include "core/configs/game_config.h"
#include "core/views/scene_parts.h"
#include "engine/camera/camera.h"
#include "engine/scene/field_binder.h"
#include "engine/scene/world.h"
#include "engine/tween/tween_builders.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_rect.h"
#include "engine/ui/ui_text.h"
#include "game/levels/camera/game_camera_view.h"

namespace {

void FadeGroup(engine::World& world, const engine::Ref<engine::CanvasGroup>& group, float alpha, float duration,
               const engine::Object& owner) {
    auto* tweens = world.TryService<engine::TweenManager>();
    if (tweens == nullptr || !group)
        return;
    // Plain pointers, as for the bars below: the tween is linked to the group and goes with it.
    engine::CanvasGroup* target = group.get();
    engine::tweens::Fade(
        *tweens, [target] { return target->alpha; }, [target](float a) { target->alpha = a; }, alpha, duration,
        engine::Ease::Linear)
        .SetTarget(owner)
        .SetLink(engine::Ref<engine::Object>(&target->object()));
}

void FillTo(engine::World& world, const engine::Ref<engine::UiImage>& bar, float fill, const engine::Object& owner) {
    auto* tweens = world.TryService<engine::TweenManager>();
    if (!bar)
        return;
    if (tweens == nullptr) {
        bar->SetFillAmount(fill);
        return;
    }
    // Plain pointers, so that the callbacks fit in the functions' own room: the tween is linked to the bar and goes
    // with it.
    engine::UiImage* target = bar.get();
    engine::tweens::Fill(
        *tweens, [target] { return target->fillAmount(); }, [target](float f) { target->SetFillAmount(f); }, fill, 0.3f,
        engine::Ease::OutQuad)
        .SetTarget(owner)
        .SetLink(engine::Ref<engine::Object>(&target->object()));
}

float Ratio(int value, int maximum) {
    return maximum > 0 ? static_cast<float>(value) / static_cast<float>(maximum) : 0.0f;
}

// Puts a panel anchored at its canvas's middle over a body wherever the game camera shows it: the panel's authored
// place, kept from the first time, is its offset in canvas units from the top of the body's head on the screen. The
// head is found in the world, so that the panel stays just over it however near or far the camera stands; an offset
// from the feet left the panel high over a small, distant hero, across whatever stood behind him.
void StandOver(engine::Behaviour& panel, GameEntity body, float headHeight, std::optional<engine::Vec2>& offset) {
    auto* rect = panel.object().GetBehaviour<engine::UiRect>();
    const engine::Canvas* canvas = rect != nullptr ? rect->canvas() : nullptr;
    const engine::Camera* camera = GameCameraView::Camera(panel.world());
    if (canvas == nullptr || camera == nullptr || !body.alive() || !body.hasTransform())
        return;
    const engine::SceneTransform* at = body.transform().value.get();
    if (at == nullptr)
        return;
    const engine::Vec3 head = camera->WorldToScreenPoint(at->position() + engine::Vec3{0.0f, headHeight, 0.0f});
    if (head.z <= 0.0f)
        return;
    if (!offset)
        offset = rect->anchoredPosition();
    rect->SetAnchoredPosition(canvas->ScreenToCanvas({head.x, head.y}) - canvas->canvasSize() * 0.5f + *offset);
}

}  // namespace

void UIPlayerHUD::Bind(engine::FieldBinder& b) {
    MonoBehAdvUi::Bind(b);
    b.Field("_hpBar", _hpBar);
    b.Field("_armorBar", _armorBar);
    b.Field("_padCanvasGroup", _padCanvasGroup);
    b.Field("_armorPadCanvasGroup", _armorPadCanvasGroup);
    b.Field("_lowHpScreen", _lowHpScreen);
    b.Field("_hpPercent", _hpPercent);
    b.Field("_timeBeforeStartHide", _timeBeforeStartHide);
    b.Field("_headHeight", _headHeight);
    b.Field("_wardenHeadHeight", _wardenHeadHeight);
}

void UIPlayerHUD::FadePads(float alpha, float duration) {
    FadeGroup(world(), _padCanvasGroup, alpha, duration, *this);
    FadeGroup(world(), _armorPadCanvasGroup, alpha, duration, *this);
}

void UIPlayerHUD::OnUIPlayerHUDShow(UiEntity) {
    FadePads(1.0f, 0.3f);
}

void UIPlayerHUD::OnUIPlayerHUDHide(UiEntity) {
    FadePads(0.0f, 0.5f);
}

void UIPlayerHUD::LateUpdate() {
    // The giant stays until its leaving clip has played, and the panel over it until then.
    const bool warden = hero_.alive() && hero_.hasWardenActive() && hero_.wardenActive().value;
    StandOver(*this, hero_, warden ? _wardenHeadHeight : _headHeight, offset_);
}

void UIPlayerHUD::OnHealth(GameEntity entity, int value) {
    hero_ = entity;
    const int maximum = entity.hasMaxHealth() ? entity.maxHealth().value : 0;
    FillTo(world(), _hpBar, Ratio(value, maximum), *this);
    scene_parts::Show(_lowHpScreen, _hpPercent * static_cast<float>(maximum) >= static_cast<float>(value));
}

void UIPlayerHUD::OnArmor(GameEntity entity, int value) {
    const int maximum = entity.hasMaxArmor() ? entity.maxArmor().Value : 0;
    const float fill = Ratio(value, maximum);
    FillTo(world(), _armorBar, fill, *this);
    // Armour covers the health pad until it is gone.
    scene_parts::Show(_padCanvasGroup, fill == 0.0f);
    scene_parts::Show(_armorPadCanvasGroup, fill != 0.0f);
}

void UIWardenHUD::Bind(engine::FieldBinder& b) {
    MonoBehAdvUi::Bind(b);
    b.Field("hpBar", hpBar);
    b.Field("pad", pad);
    b.Field("timeBeforeStartHide", timeBeforeStartHide);
}

void UIWardenHUD::Init(UiEntity) {
    if (engine::SceneObject* panel = pad.get())
        group_ = panel->GetBehaviour<engine::CanvasGroup>();
    if (auto* run = world().TryService<AppRun>())
        config_ = &run->configs.GetConfig<GameConfig>();
}

void UIWardenHUD::Fade(float alpha, float duration) {
    FadeGroup(world(), group_, alpha, duration, *this);
}

void UIWardenHUD::OnUIWardenHUDShow(UiEntity) {
    Fade(1.0f, 0.3f);
}

void UIWardenHUD::OnUIWardenHUDHide(UiEntity) {
    Fade(0.0f, 0.5f);
}

void UIWardenHUD::OnWardenHealh(GameEntity entity, int value) {
    const int multiplier = config_ != nullptr ? config_->wardenHealthMultiplay : 1;
    const int maximum = multiplier * (entity.hasMaxHealth() ? entity.maxHealth().value : 0);
    if (engine::UiImage* bar = hpBar.get())
        bar->SetFillAmount(Ratio(value, maximum));
}

void UIWardenHUD::OnWardenActive(GameEntity, bool value) {
    scene_parts::Show(pad, value);
}

void UIPlayerElytraView::Bind(engine::FieldBinder& b) {
    UIElement::Bind(b);
    b.Field("textUI", textUI);
}

void UIPlayerElytraView::Init(UiEntity entity) {
    UIElement::Init(entity);
    entity.isUIPLayerElytra(true);
    entity.AddUIPLayerElytraCountListener(*this);
    entity.AddUiSetActiveListener(*this);
}

void UIPlayerElytraView::OnUIPLayerElytraCount(UiEntity, int value) {
    scene_parts::SetText(textUI, fmt::format("{}", value));
}

void UIPlayerElytraView::OnSetActive(UiEntity, bool value) {
    object().SetActive(value);
}

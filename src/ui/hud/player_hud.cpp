#include "ui/hud/player_hud.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "core/views/scene_parts.h"
#include "engine/camera/camera.h"
#include "engine/camera/camera_manager.h"
#include "engine/scene/field_binder.h"
#include "engine/scene/world.h"
#include "engine/tween/tween_builders.h"
#include "engine/ui/canvas.h"
#include "engine/ui/hud_clearance.h"
#include "engine/ui/ui_event_system.h"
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
// from the feet left the panel high over a small, distant hero, across whatever stood behind him. False where the
// panel was left where it stood.
bool StandOver(engine::Behaviour& panel, GameEntity body, float headHeight, std::optional<engine::Vec2>& offset) {
    auto* rect = panel.object().GetBehaviour<engine::UiRect>();
    const engine::Canvas* canvas = rect != nullptr ? rect->canvas() : nullptr;
    const engine::Camera* camera = GameCameraView::Camera(panel.world());
    if (canvas == nullptr || camera == nullptr || !body.alive() || !body.hasTransform())
        return false;
    const engine::SceneTransform* at = body.transform().value.get();
    if (at == nullptr)
        return false;
    const engine::Vec3 head = camera->WorldToScreenPoint(at->position() + engine::Vec3{0.0f, headHeight, 0.0f});
    if (head.z <= 0.0f)
        return false;
    if (!offset)
        offset = rect->anchoredPosition();
    rect->SetAnchoredPosition(canvas->ScreenToCanvas({head.x, head.y}) - canvas->canvasSize() * 0.5f + *offset);
    return true;
}

// The room, in canvas units, the hero's panel keeps from a label over the world.
constexpr float kRoomFromLabels = 12.0f;

// Whether a pad of the panel is drawn at all.
bool PadShows(const engine::CanvasGroup* group) {
    return group != nullptr && group->object().activeInHierarchy() &&
           engine::EffectiveGroupState(group->object()).alpha > 0.01f;
}

// A companion's bar stood end to end with the hero's in a fight, and the two read as one long bar: the hero's panel
// makes way for the labels over the world, a little apart from them, and they stay over their own bodies. It goes
// no further than its own width either way, so that it still reads as the hero's; past that (a wide panel lying round
// him) it stays where it is. The pad's box is measured against the panel as last laid out, and goes with the panel to
// where it was just put. The lists are the panel's own, kept from frame to frame.
void KeepOffWorldLabels(engine::UiRect& panel, const engine::UiRect& pad, UIPlayerHUD::LabelLists& lists) {
    engine::World& world = panel.world();
    auto* ui = world.TryService<engine::UiEventSystem>();
    auto* cameras = world.TryService<engine::CameraManager>();
    const engine::Canvas* canvas = panel.canvas();
    if (ui == nullptr || cameras == nullptr || canvas == nullptr)
        return;
    engine::CollectShownWorldLabelRects(*ui, *cameras, lists.work, lists.labels);
    if (lists.labels.empty())
        return;
    const engine::Rect laidOut = panel.CanvasBounds();
    const engine::Rect drawn = engine::DrawnCanvasBounds(pad);
    if (drawn.width <= 0.0f || drawn.height <= 0.0f)
        return;
    const engine::Vec2 fromPanel = engine::Vec2{drawn.x + drawn.width * 0.5f, drawn.y + drawn.height * 0.5f} -
                                   engine::Vec2{laidOut.x + laidOut.width * 0.5f, laidOut.y + laidOut.height * 0.5f};
    const engine::Vec2 panelCentre = panel.anchoredPosition() + canvas->canvasSize() * 0.5f;
    const engine::Vec2 centre = canvas->CanvasToScreen(panelCentre + fromPanel);
    const engine::Vec2 half = canvas->CanvasToScreen({drawn.width * 0.5f, drawn.height * 0.5f});
    const float room = canvas->CanvasToScreen({kRoomFromLabels, 0.0f}).x;
    std::vector<engine::Rect>& keepOut = lists.keepOut;
    keepOut.clear();
    for (const engine::Rect& r : lists.labels)
        keepOut.push_back({r.x - room, r.y - room, r.width + 2.0f * room, r.height + 2.0f * room});
    const engine::Rect box{centre.x - half.x, centre.y - half.y, half.x * 2.0f, half.y * 2.0f};
    if (std::none_of(keepOut.begin(), keepOut.end(), [&](const engine::Rect& r) { return engine::Overlaps(box, r); }))
        return;
    const engine::Vec2 screen = canvas->CanvasToScreen(canvas->canvasSize());
    const engine::Vec2 shift = engine::PlaceClear(centre, half, {0.0f, 0.0f, screen.x, screen.y}, keepOut) - centre;
    if (std::abs(shift.x) <= 2.0f * half.x && std::abs(shift.y) <= 2.0f * half.x)
        panel.SetAnchoredPosition(panel.anchoredPosition() + canvas->ScreenToCanvas(shift));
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
    if (!StandOver(*this, hero_, warden ? _wardenHeadHeight : _headHeight, offset_))
        return;
    auto* panel = object().GetBehaviour<engine::UiRect>();
    for (const engine::CanvasGroup* group : {_padCanvasGroup.get(), _armorPadCanvasGroup.get()})
        if (panel != nullptr && PadShows(group))
            if (const auto* pad = group->object().GetBehaviour<engine::UiRect>())
                KeepOffWorldLabels(*panel, *pad, labelLists_);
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

void UIWardenHUD::OnWardenHealh(GameEntity, int value) {
    // The bar is full at the health the form began with. A multiple of the hero's health would not do: from the
    // tenth level on the giant gets a set amount instead, and its bar stood all but empty from the first blow.
    full_ = std::max(full_, value);
    if (engine::UiImage* bar = hpBar.get())
        bar->SetFillAmount(Ratio(value, full_));
}

void UIWardenHUD::OnWardenActive(GameEntity, bool value) {
    if (!value)
        full_ = 0;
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

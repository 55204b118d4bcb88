/*
 * Controls the text, visibility, fade and size of a money label. The caller supplies the amount
 * and the time left, as nothing here counts time. Initialize goes first, since it finds the
 * camera.
 */
#include "game/player/view/player_personal_ui.h"

#include "core/views/scene_parts.h"
#include "engine/camera/camera.h"
#include "engine/scene/field_binder.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_rect.h"
#include "engine/ui/ui_text.h"
#include "game/levels/camera/game_camera_view.h"

void PlayerPersonalUI::Bind(engine::FieldBinder& b) {
    b.Field("canvas", canvas);
    b.Field("moneyLabel", moneyLabel);
    b.Field("scaleFactor", scaleFactor);
    b.Field("fadeCurve", fadeCurve);
}

void PlayerPersonalUI::Initialize() {
    camera_ = GameCameraView::Camera(world());
    ActivateState(false);
    if (moneyLabel)
        labelRect_ = moneyLabel->rect();
}

void PlayerPersonalUI::RedrawValue(int amount) {
    // An amount of zero or less does not bring the label up, nor does it hide one already shown;
    // the text changes regardless.
    if (amount > 0 && !active_)
        ActivateState(true);
    scene_parts::SetText(moneyLabel, std::to_string(amount));
}

void PlayerPersonalUI::ActivateState(bool active) {
    active_ = active;
    scene_parts::Show(moneyLabel, active);
}

void PlayerPersonalUI::RedrawFade(float timeLeft) {
    if (!moneyLabel)
        return;
    // With MaxTime 2 and 0.5 left, the curve is read at 1.5 and the scale is a quarter of
    // scaleFactor.
    moneyLabel->SetAlpha(fadeCurve.Evaluate(MaxTime - timeLeft));
    const float share = MaxTime > 0.0f ? timeLeft / MaxTime : 1.0f;
    moneyLabel->transform().SetLocalScale(engine::Vec3(share * scaleFactor));
    if (camera_)
        transform().SetRotation(camera_->transform().rotation());
}

#pragma once
// A money label that floats over the hero in the world: it shows an amount, fades and shrinks over a time the caller
// sets, and turns to face the game camera. No scene places it and no rule drives it.
//
// Promises:
// - Initialize hides the label and takes the game camera as the one the label faces.
// - RedrawFade(t) reads t as the time left of MaxTime: alpha = fadeCurve(MaxTime - t), scale = t / MaxTime x
//   scaleFactor (full size while MaxTime is not above 0).

#include <string>

#include "engine/camera/camera.h"
#include "engine/core/curve.h"
#include "engine/core/object.h"
#include "engine/scene/behaviour.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_rect.h"
#include "engine/ui/ui_text.h"

class PlayerPersonalUI final : public engine::Behaviour {
public:
    engine::Ref<engine::Canvas> canvas;
    engine::Ref<engine::UiText> moneyLabel;
    float scaleFactor = 1.0f;
    engine::Curve fadeCurve;
    float MaxTime = 0.0f;

    void Bind(engine::FieldBinder& b) override;

    void Initialize();
    // Shows the label at its first positive amount; the text is the amount.
    void RedrawValue(int amount);
    void ActivateState(bool active);
    void RedrawFade(float timeLeft);

    bool active() const { return active_; }
    engine::Camera* camera() const { return camera_.get(); }
    engine::UiRect* labelRect() const { return labelRect_.get(); }

protected:
    unsigned hooks() const override { return kNone; }

private:
    bool active_ = false;
    engine::Ref<engine::Camera> camera_;
    engine::Ref<engine::UiRect> labelRect_;
};

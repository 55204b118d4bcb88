#pragma once
// A shower of paper for the interface: bright rectangles that fall from above its rectangle, sway, spin and tumble
// (each narrows and widens as it turns over), once per Play, and from the moment it is shown. It runs on unscaled
// time through the world's tween manager, so it goes on while the game stands still behind a screen.
//
// Promise: between showers it draws nothing and never catches a touch; each piece's path is fixed by its index, so
// one moment of a shower always looks the same.

#include "engine/tween/one_shot_progress.h"
#include "engine/ui/graphic.h"

namespace engine {

class UiConfetti final : public Graphic {
public:
    UiConfetti() {
        color = {1, 1, 1, 1};
        raycastTarget = false;
    }

    int count = 60;
    float duration = 4.0f;
    float pieceWidth = 34.0f;  // in canvas units; each piece is about half as tall as it is wide
    float fallSpeed = 420.0f;  // canvas units a second

    void Bind(FieldBinder& binder) override;
    bool HitTest(Vec2) const override { return false; }
    void Populate(UiPainter& painter) const override;

    void Play();
    void Stop() { progress_.Stop(); }
    bool isPlaying() const { return progress_.running(); }
    float progress() const { return progress_.value(); }

protected:
    void OnEnable() override { Play(); }
    void OnDisable() override { Stop(); }
    void OnDestroy() override { progress_.Kill(); }

private:
    OneShotProgress progress_;
};

}  // namespace engine

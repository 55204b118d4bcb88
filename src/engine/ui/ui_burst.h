#pragma once
// A puff for the interface: a ring of round dots that fly out from the centre of its rectangle, shrink and fade,
// once per Play. The world's particle effects do not draw on a screen canvas; this does.
//
// Promise: between plays it draws nothing and never catches a touch. Play starts again from the first moment,
// also while a puff is under way; Stop and Clear end it at once. It runs on the game clock through the world's
// tween manager.

#include "engine/tween/tween.h"
#include "engine/ui/graphic.h"

namespace engine {

class UiBurst final : public Graphic {
public:
    UiBurst() {
        color = {1, 1, 1, 1};
        raycastTarget = false;
    }

    int count = 8;
    float duration = 0.5f;
    float distance = 90.0f;  // how far the dots fly, in canvas units
    float dotSize = 34.0f;

    void Bind(FieldBinder& binder) override;
    bool HitTest(Vec2) const override { return false; }
    void Populate(UiPainter& painter) const override;

    void Play();
    void Stop();
    void Clear() { Stop(); }
    bool isPlaying() const { return progress_ < 1.0f; }
    // 0 as a puff starts, 1 once it is over.
    float progress() const { return progress_; }

protected:
    void OnDestroy() override { tween_.Kill(); }

private:
    float progress_ = 1.0f;
    Tween tween_;
};

}  // namespace engine

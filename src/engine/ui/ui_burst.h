#pragma once
// A puff for the interface: a ring of round dots that fly out from the centre of its rectangle, shrink and fade,
// once per Play. The world's particle effects do not draw on a screen canvas; this does.
//
// Promise: between plays it draws nothing and never catches a touch. Play starts again from the first moment,
// also while a puff is under way; Stop and Clear end it at once. It runs on the game clock through the world's
// tween manager.

#include "engine/tween/one_shot_progress.h"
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
    void Stop() { progress_.Stop(); }
    void Clear() { Stop(); }
    bool isPlaying() const { return progress_.running(); }
    // 0 as a puff starts, 1 once it is over.
    float progress() const { return progress_.value(); }

protected:
    void OnDestroy() override { progress_.Kill(); }

private:
    OneShotProgress progress_;
};

}  // namespace engine

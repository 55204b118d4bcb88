#pragma once
// Solid rails down one side of the screen behind the display's buttons there, so that the world reads as passing
// behind the display rather than between loose buttons.
//
// Promises: once a frame, after the buttons have moved, the rail takes every heads-up element of its canvas that
// shows, lies on the screen, is no piece of a larger one and stands wholly within `reach` canvas units of its side's
// edge, and is not marked as a window's own button (`railBacked` false). Buttons less than `joinGap` apart form one
// run, and each run gets one of the rail's children, in order, as its segment: from the screen's edge to `padding` past
// the run's inner edge, and from `padding` below it to `padding` above it, stopping short of the display's other pieces
// above and below. Children left over hide, and so do all with no button showing; a run past the last child goes
// unbacked. Each segment carries a `HudElement`, so the world's labels and the screen's markers keep off it, and the
// display's overlap check takes it as lying under the buttons it backs; the gaps between runs stay open to the world.
// The rail itself covers its whole canvas. A steady frame allocates nothing.

#include <vector>

#include "engine/core/geometry.h"
#include "engine/scene/behaviour.h"

namespace engine {

class HudElement;
class SceneObject;

class HudRail final : public Behaviour {
public:
    // Stated, as every rail looks for rails above each heads-up element every frame.
    static constexpr StatedKind<HudRail> kKind{BehaviourKind::HudRail};
    BehaviourKind behaviourKind() const final { return kKind.kind; }

    bool rightSide = false;
    float reach = 260.0f;
    float padding = 16.0f;
    float joinGap = 120.0f;

    void Bind(FieldBinder& binder) override;
    // Whether the rail stood behind this element in its last placing.
    bool Backs(const SceneObject& object) const;

protected:
    unsigned hooks() const override { return kLateUpdate; }
    void LateUpdate() override;

private:
    void Collect(const class Canvas& canvas);
    void PlaceSegment(SceneObject& segment, const Rect& run, Vec2 whole) const;

    std::vector<const SceneObject*> backed_;
    std::vector<Rect> boxes_;   // the backed buttons' drawn boxes, then the runs they form, in canvas units
    std::vector<Rect> others_;  // the other pieces of the display that show, in canvas units
};

}  // namespace engine

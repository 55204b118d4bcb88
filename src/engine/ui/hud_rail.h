#pragma once
// A solid rail down one side of the screen behind the display's buttons there, so that the world reads as passing
// behind the display rather than between loose buttons.
//
// Promises: once a frame, after the buttons have moved, the rail's rectangle spans from its side's screen edge to
// `padding` past the inner edge of every heads-up element of its canvas that shows, lies on the screen and stands
// wholly within `reach` canvas units of that edge, and from `padding` below the lowest of them to `padding` above
// the highest, stopping short of the display's other pieces above and below; with none of them showing it shrinks to
// nothing and its pictures hide. Its own holder carries a `HudElement`, so the world's labels and the screen's markers
// keep off the whole rail, and the display's overlap check takes the rail as lying under the buttons it backs. Its
// parent covers the whole canvas. A steady frame allocates nothing.

#include <vector>

#include "engine/core/geometry.h"
#include "engine/scene/behaviour.h"

namespace engine {

class HudElement;
class SceneObject;

class HudRail final : public Behaviour {
public:
    bool rightSide = false;
    float reach = 260.0f;
    float padding = 16.0f;

    void Bind(FieldBinder& binder) override;
    // Whether the rail stood behind this element in its last placing.
    bool Backs(const SceneObject& object) const;

protected:
    unsigned hooks() const override { return kLateUpdate; }
    void LateUpdate() override;

private:
    std::vector<HudElement*> elements_;
    std::vector<const SceneObject*> backed_;
    std::vector<Rect> others_;  // the other pieces of the display that show, in canvas units
};

}  // namespace engine

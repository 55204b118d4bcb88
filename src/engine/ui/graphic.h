#pragma once
// A visible interface element: the base of images, texts and masks. Only graphics take part in hit tests.

#include "engine/core/geometry.h"
#include "engine/scene/behaviour.h"

namespace engine {

class UiRect;

class Graphic : public Behaviour {
public:
    Color color{};
    bool raycastTarget = true;

    UiRect* rect() const;

    // Whether a point in canvas units hits this graphic; the default is its rectangle.
    virtual bool HitTest(Vec2 canvasPoint) const;

protected:
    unsigned hooks() const override { return kNone; }
};

// Clips the hit tests (and the drawing) of everything below it to its rectangle.
class RectMask final : public Behaviour {
protected:
    unsigned hooks() const override { return kNone; }
};

// Covers its rectangle and catches every touch there except inside the hole, a circle or rounded box in
// canvas units relative to the mask's lower left. The tutorial uses it to leave one control reachable.
class SpotlightMask final : public Graphic {
public:
    Vec2 holeCenter{0.0f};
    Vec2 holeSize{0.0f};
    bool circular = true;

    bool InHole(Vec2 canvasPoint) const;
    bool HitTest(Vec2 canvasPoint) const override;
};

}  // namespace engine

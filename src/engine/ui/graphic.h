#pragma once
// A visible interface element: the base of images, texts and masks. Only graphics take part in hit tests.
// A graphic may be drawn with a named material; of its settings the interface honours the greyscale one, which
// draws the graphic without its colours, as a disabled button's are.

#include "engine/core/geometry.h"
#include "engine/scene/behaviour.h"

namespace engine {

namespace render {
class Material;
}

class UiPainter;
class UiRect;

class Graphic : public Behaviour {
public:
    static constexpr StatedKind<Graphic> kKind{BehaviourKind::Graphic};
    BehaviourKind behaviourKind() const final { return kKind.kind; }
    Color color{};
    bool raycastTarget = true;
    // None draws it plainly; set by code that changes a graphic's look.
    Ref<render::Material> material;

    UiRect* rect() const;
    void Bind(FieldBinder& binder) override;

    // Whether a point in canvas units hits this graphic; the default is its rectangle.
    virtual bool HitTest(Vec2 canvasPoint) const;
    // Adds this graphic's quads; the default draws nothing (an invisible touch target).
    virtual void Populate(UiPainter& painter) const { (void)painter; }

    // For tweens: the alpha of the colour.
    float alpha() const { return color.a; }
    void SetAlpha(float a) { color.a = a; }

protected:
    unsigned hooks() const override { return kNone; }
};

// Clips the hit tests (and the drawing) of everything below it to its rectangle.
class RectMask final : public Behaviour {
public:
    static constexpr StatedKind<RectMask> kKind{BehaviourKind::RectMask};
    BehaviourKind behaviourKind() const final { return kKind.kind; }

protected:
    unsigned hooks() const override { return kNone; }
};

// Covers its rectangle and catches every touch there except inside the hole, a circle or rounded box in
// canvas units relative to the mask's lower left. The tutorial uses it to leave one control reachable.
// It draws as a dark veil in its colour with a soft-edged hole: a box hole fades over `softness` canvas units
// outside its edge, a round hole over about 0.6 of its radius.
class SpotlightMask final : public Graphic {
public:
    SpotlightMask() { color = {0.02f, 0.03f, 0.08f, 0.72f}; }

    Vec2 holeCenter{0.0f};
    Vec2 holeSize{0.0f};
    bool circular = true;
    float softness = 40.0f;

    void Bind(FieldBinder& binder) override;
    bool InHole(Vec2 canvasPoint) const;
    bool HitTest(Vec2 canvasPoint) const override;
    void Populate(UiPainter& painter) const override;
};

}  // namespace engine

#pragma once
// The first time the village button slides in, a pulsing hand points at it and a mask darkens the screen with a
// hole over it; a tap inside the hole enters the village. Positions are canvas points of the game's interface.

#include "core/views/ui_element.h"
#include "engine/tween/tween.h"
#include "engine/ui/pointer.h"

namespace engine {
class FieldBinder;
class SceneObject;
class SceneTransform;
class TweenManager;
class UiImage;
class UiRect;
}  // namespace engine

namespace MetaInfrastructure::Tutorial {

// The pointing hand's settings in its template, the same in battle and in the village.
struct TutorialHandLook {
    engine::Ref<engine::UiImage> CircleImage;
    float HandTargetScaleValue = 1.1f;
    float HandScaleDuration = 0.5f;
    float CircleImageTargetScaleValue = 3;
    float CircleImageScaleDuration = 0.5f;
    float MovementTime = 1;

    void BindLook(engine::FieldBinder& binder);
};

// The pointing hand's motion: it pulses where it stands, with a ring that widens from it, and glides to each new
// target, pulsing again once there. Every tween it makes runs on real time and, given a `mark`, goes through it
// (the village tags its own tweens so that it can stop them all at once).
class TutorialHandMotion {
public:
    using Mark = engine::Tween& (*)(engine::Tween&);

    // The pulses, made paused.
    void Build(engine::TweenManager& tweens, engine::SceneTransform& hand, const TutorialHandLook& look,
               Mark mark = nullptr);
    void MoveTo(engine::TweenManager& tweens, engine::SceneObject& hand, engine::Vec3 target, float seconds);
    void Kill();

private:
    engine::Tween& Marked(engine::Tween& tween) const;

    engine::Tween pulse_, ring_, movement_;
    Mark mark_ = nullptr;
};

class TutorialHandView : public UIElement,
                         public TutorialHandLook,
                         public IUiTargetPositionListener,
                         public IUiSetActiveListener {
public:
    void Bind(engine::FieldBinder& b) override;
    void Init(UiEntity entity) override;
    void OnTargetPosition(UiEntity entity, const engine::Vec3& value) override;
    void OnSetActive(UiEntity entity, bool value) override;

protected:
    void OnDestroy() override;

private:
    TutorialHandMotion motion_;
};

class TutorialMask : public UIElement,
                     public IUiTargetPositionListener,
                     public IUiSetActiveListener,
                     public engine::IPointerClickHandler {
public:
    // The hole.
    engine::Ref<engine::UiRect> MaskTransform;
    float MovementTime = 1;

    void Bind(engine::FieldBinder& b) override;
    void Init(UiEntity entity) override;
    void OnTargetPosition(UiEntity entity, const engine::Vec3& value) override;
    void OnSetActive(UiEntity entity, bool value) override;
    void OnPointerClick(const engine::PointerEvent& event) override;

    // Whether a canvas point lies inside the hole: within a distance of the hole's width over the square root of 2.
    bool InsideHole(engine::Vec2 canvasPoint) const;
    bool moving() const { return moving_; }

protected:
    void OnDestroy() override;

private:
    engine::Tween movement_;
    bool moving_ = false;
};

// The canvas point at the centre of an element, as the tutorial aims at it.
engine::Vec3 CanvasCentre(const engine::UiRect& rect);
// Moves an element so that its centre lands on a canvas point, on real time.
engine::Tween MoveCentreTo(engine::TweenManager& tweens, engine::UiRect& rect, engine::Vec3 target, float duration);

}  // namespace MetaInfrastructure::Tutorial

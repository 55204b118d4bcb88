#pragma once
// The on-screen joystick's scene view. Its settings are copied onto the joystick entity when the joystick is set up;
// afterwards it only mirrors the entity: where the background and handle sit and whether they are shown.
//
// The two images on the background and the handle are switched off for good at the first activation; the stick stays
// visible while it is held through the ring and the knob, graphics on children of the background and the handle
// that are shown and hidden with them.

#include "core/views/mono_beh_adv.h"

namespace engine {
class Graphic;
class UiRect;
}  // namespace engine

class Joystick final : public MonoBehAdvGame,
                       public IJoystickHandleAnchoredPositionListener,
                       public IJoystickBackgroundAnchoredPositionListener,
                       public IJoystickHandleSetActiveListener,
                       public IJoystickBackgroundSetActiveListener,
                       public IJoystickOffsetAngleListener,
                       public IJoystickActiveListener {
public:
    static constexpr const char* kRingName = "Ring";
    static constexpr const char* kKnobName = "Knob";

    float handleRange = 1.0f;
    float deadZone = 0.0f;
    AxisOptions axisOptions = AxisOptions::Both;
    bool snapX = false;
    bool snapY = false;
    float offsetAngle = 0.0f;
    engine::Ref<engine::UiRect> background;
    engine::Ref<engine::UiRect> handle;
    bool isDynamic = false;
    bool hideImages = false;
    engine::Ref<engine::Graphic> ImageBackGround;
    engine::Ref<engine::Graphic> ImageHandle;

    float HandleRange() const { return handleRange; }
    float DeadZone() const { return deadZone; }
    float MoveThreshold() const { return moveThreshold_; }
    void SetMoveThreshold(float value);
    AxisOptions GetAxisOptions() const { return axisOptions; }
    bool SnapX() const { return snapX; }
    bool SnapY() const { return snapY; }
    float OffsetAngle() const { return offsetAngle; }
    engine::UiRect* Background() const;
    engine::UiRect* Handle() const;
    bool IsDynamic() const { return isDynamic; }
    // The graphics that show the stick while it is held.
    engine::Graphic* Ring() const;
    engine::Graphic* Knob() const;

    void Init(GameEntity entity) override;
    void Bind(engine::FieldBinder& binder) override;

    void OnJoystickHandleAnchoredPosition(GameEntity entity, const engine::Vec2& value) override;
    void OnJoystickBackgroundAnchoredPosition(GameEntity entity, const engine::Vec2& value) override;
    void OnJoystickHandleSetActive(GameEntity entity, bool value) override;
    void OnJoystickBackgroundSetActive(GameEntity entity, bool value) override;
    void OnJoystickOffsetAngle(GameEntity entity, float value) override;
    void OnJoystickActive(GameEntity entity, bool value) override;

private:
    engine::Graphic* EnsureFace(engine::UiRect* parent, const char* name, const engine::Graphic* look);

    float moveThreshold_ = 1.0f;
};

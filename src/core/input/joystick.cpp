/*
 * Mirrors the joystick entity's state onto two rects, the background and the handle. Bind fills in
 * the settings and references, Init then centres the rects, gives each a visible child and
 * registers for activation, and from there the listener methods carry changes over. A missing rect
 * or image is skipped throughout.
 */
#include "core/input/joystick.h"

#include <cmath>

#include "core/input/joystick_tools.h"
#include "core/views/scene_parts.h"
#include "engine/scene/field_binder.h"
#include "engine/scene/world.h"
#include "engine/ui/graphic.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_rect.h"

void Joystick::SetMoveThreshold(float value) {
    // The sign is dropped, so a threshold of -2 is kept as 2 and the stored value is never
    // negative.
    moveThreshold_ = std::abs(value);
}

engine::UiRect* Joystick::Background() const {
    return background.get();
}
engine::UiRect* Joystick::Handle() const {
    return handle.get();
}

engine::Graphic* Joystick::Ring() const {
    // Null comes back in three cases: no background is set, it has no child of that name, or the
    // child carries no graphic.
    engine::SceneObject* face = background ? engine::FindChildByName(background->object(), kRingName) : nullptr;
    return face == nullptr ? nullptr : face->GetBehaviour<engine::Graphic>();
}

engine::Graphic* Joystick::Knob() const {
    engine::SceneObject* face = handle ? engine::FindChildByName(handle->object(), kKnobName) : nullptr;
    return face == nullptr ? nullptr : face->GetBehaviour<engine::Graphic>();
}

void Joystick::Bind(engine::FieldBinder& binder) {
    MonoBehAdvGame::Bind(binder);
    binder.Field("handleRange", handleRange);
    binder.Field("deadZone", deadZone);
    // Bound through a local so that the value passes the setter; binding the field directly would
    // let a negative threshold in.
    float threshold = moveThreshold_;
    binder.Field("moveThreshold", threshold);
    SetMoveThreshold(threshold);
    binder.Field("axisOptions", axisOptions);
    binder.Field("snapX", snapX);
    binder.Field("snapY", snapY);
    binder.Field("offsetAngle", offsetAngle);
    binder.Field("background", background);
    binder.Field("handle", handle);
    binder.Field("isDynamic", isDynamic);
    binder.Field("hideImages", hideImages);
    binder.Field("ImageBackGround", ImageBackGround);
    binder.Field("ImageHandle", ImageHandle);
}

engine::Graphic* Joystick::EnsureFace(engine::UiRect* parent, const char* name, const engine::Graphic* look) {
    if (parent == nullptr)
        return nullptr;
    // An existing face is returned unchanged, so a second Init adds no second child and a face
    // already in the scene keeps its own look.
    if (engine::SceneObject* existing = engine::FindChildByName(parent->object(), name))
        if (auto* graphic = existing->GetBehaviour<engine::Graphic>())
            return graphic;
    engine::SceneObject& face = world().CreateObject(name, &parent->transform());
    face.AddBehaviour<engine::UiRect>().Stretch();
    auto& image = face.AddBehaviour<engine::UiImage>();
    // Only a picture: touches go to the game, not to the stick. It shows what the switched-off image showed.
    image.raycastTarget = false;
    // Without a look the new image keeps its default colour. Any graphic can lend its colour, but
    // only an image has a sprite, type and aspect setting to copy; the cast gives null for others
    // and for a null look.
    if (look != nullptr)
        image.color = look->color;
    if (const auto* picture = dynamic_cast<const engine::UiImage*>(look)) {
        image.sprite = picture->sprite;
        image.type = picture->type;
        image.preserveAspect = picture->preserveAspect;
    }
    return &image;
}

void Joystick::Init(GameEntity entity) {
    MonoBehAdvGame::Init(entity);
    if (engine::UiRect* back = background.get())
        back->SetPivot({0.5f, 0.5f});
    // Centred anchors make the handle's anchored position its offset from the background's centre.
    if (engine::UiRect* knob = handle.get()) {
        knob->SetAnchorMin({0.5f, 0.5f});
        knob->SetAnchorMax({0.5f, 0.5f});
        knob->SetPivot({0.5f, 0.5f});
    }
    // The faces are made before the listener is registered, so they are in place when activation
    // switches off the images they copy.
    EnsureFace(background.get(), kRingName, ImageBackGround.get());
    EnsureFace(handle.get(), kKnobName, ImageHandle.get());
    entity.AddJoystickActiveListener(*this);
}

void Joystick::OnJoystickHandleAnchoredPosition(GameEntity, const engine::Vec2& value) {
    if (engine::UiRect* rect = handle.get())
        rect->SetAnchoredPosition(value);
}

void Joystick::OnJoystickBackgroundAnchoredPosition(GameEntity, const engine::Vec2& value) {
    if (engine::UiRect* rect = background.get())
        rect->SetAnchoredPosition(value);
}

void Joystick::OnJoystickHandleSetActive(GameEntity, bool value) {
    scene_parts::Show(handle, value);
}

void Joystick::OnJoystickBackgroundSetActive(GameEntity, bool value) {
    scene_parts::Show(background, value);
}

void Joystick::OnJoystickOffsetAngle(GameEntity, float value) {
    // Keeps OffsetAngle() in step with the entity after setup.
    offsetAngle = value;
}

// The value is ignored: activation and deactivation both switch the images off, and repeating it
// changes nothing.
void Joystick::OnJoystickActive(GameEntity, bool) {
    if (engine::Graphic* image = ImageBackGround.get())
        image->SetEnabled(false);
    if (engine::Graphic* image = ImageHandle.get())
        image->SetEnabled(false);
}

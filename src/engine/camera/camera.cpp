/*
 * Turns a scene object's pose and a lens into view and projection matrices, and converts points
 * between world, viewport and pixels. Sizes flow one way: screenSize gives the pixels drawn into,
 * pixelRect cuts the viewport out of them, and aspect feeds the lens. The point conversions share
 * a small cache, refreshed by kept(), while projectionMatrix works from the lens afresh. Both
 * paths must apply the same vertical shift, or picked points drift away from the drawn picture.
 * While enabled, the camera is also listed with the world's CameraManager.
 */
#include "engine/camera/camera.h"

#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/camera/camera_manager.h"
#include "engine/scene/world.h"

namespace engine {

// The argument only selects the overload. The table is static, so the returned span stays valid
// after the call.
std::span<const EnumName> EnumNames(CameraClearFlags) {
    static constexpr EnumName kNames[] = {{"SolidColor", static_cast<int>(CameraClearFlags::SolidColor)},
                                          {"DepthOnly", static_cast<int>(CameraClearFlags::DepthOnly)},
                                          {"Nothing", static_cast<int>(CameraClearFlags::Nothing)}};
    return kNames;
}

Camera::Camera() = default;

void Camera::Bind(FieldBinder& b) {
    b.Field("lens", lens);
    b.Field("viewport", viewportRect);
    b.Field("cullingMask", cullingMask);
    b.Field("clearFlags", clearFlags);
    b.Field("background", backgroundColor);
    b.Field("depth", depth);
    // The id and the size are bound straight to the members, not through SetTargetTexture, so a
    // scene that gives a non-zero id has to give targetSize with it.
    b.Field("targetTexture", targetTexture_);
    b.Field("targetSize", targetSize_);
}

Camera::~Camera() {
    // Null when the camera was disabled first or the manager was destroyed first, since
    // CameraManager's destructor clears this pointer.
    if (manager_ != nullptr)
        manager_->Unregister(*this);
}

void Camera::OnEnable() {
    // The test keeps the camera from being listed twice. With no manager in the world the pointer
    // stays null, and the next enable looks again.
    if (manager_ == nullptr) {
        manager_ = world().TryService<CameraManager>();
        if (manager_ != nullptr)
            manager_->Register(*this);
    }
}

void Camera::OnDisable() {
    if (manager_ != nullptr) {
        manager_->Unregister(*this);
        manager_ = nullptr;
    }
}

void Camera::SetTargetTexture(int textureId, int width, int height) {
    targetTexture_ = textureId;
    // With id 0 the width and height are ignored, and screenSize goes back to the display's size.
    targetSize_ = textureId != 0 ? Vec2(static_cast<float>(width), static_cast<float>(height)) : Vec2(0);
}

Vec2 Camera::screenSize() const {
    if (targetTexture_ != 0)
        return targetSize_;
    // The manager it registered with while enabled: the world canvases ask for the size for every mark each frame,
    // and the world's look-up by type hashes the type's name each time.
    const CameraManager* manager = manager_ != nullptr ? manager_ : world().TryService<CameraManager>();
    return manager != nullptr ? manager->screenSize() : Vec2(540, 960);
}

// Scales the normalised viewport by the target's size: x 0.5 and width 0.5 on a 540 x 960 display
// give x 270 and width 270.
Rect Camera::pixelRect() const {
    Vec2 size = screenSize();
    return {viewportRect.x * size.x, viewportRect.y * size.y, viewportRect.width * size.x,
            viewportRect.height * size.y};
}

float Camera::aspect() const {
    Rect r = pixelRect();
    // An empty viewport has no ratio, so 1 stands in and the division by zero is avoided.
    return r.height > 0 ? r.width / r.height : 1.0f;
}

// Refreshes the cached values only when the pose version, the pixel rectangle or the lens differs
// from last time. Anything new that the cached values depend on must join this test, or stale
// results are returned. The reference points at the one cache, so a later call may change what it
// shows.
const Camera::Kept& Camera::kept() const {
    const SceneTransform& t = transform();
    const std::uint64_t version = t.poseVersion();
    const Rect pixels = pixelRect();
    if (version == kept_.poseVersion && pixels == kept_.pixels && lens == kept_.lens)
        return kept_;
    kept_.poseVersion = version;
    kept_.pixels = pixels;
    kept_.lens = lens;
    // The conjugate of a quaternion is its inverse only at unit length, hence the normalising
    // first.
    const Quat inverse = glm::conjugate(glm::normalize(t.rotation()));
    // The translation is on the right so that it acts first: the world moves until the camera is
    // at the origin, then turns.
    kept_.view = glm::mat4_cast(inverse) * glm::translate(glm::mat4(1.0f), -t.position());
    kept_.aspect = aspect();
    // Orthographic keeps half the height in metres. Perspective keeps half the height at depth 1,
    // so callers multiply by the depth: a 60 degree angle gives tan 30 = 0.577, or 5.77 m at 10 m.
    kept_.halfHeight = lens.orthographic ? lens.OrthographicHalfHeight(kept_.aspect)
                                         : std::tan(glm::radians(lens.VerticalFieldOfView(kept_.aspect)) * 0.5f);
    return kept_;
}

glm::mat4 Camera::viewMatrix() const {
    return kept().view;
}

glm::mat4 Camera::projectionMatrix() const {
    float a = aspect();
    glm::mat4 projection;
    if (lens.orthographic) {
        float h = lens.OrthographicHalfHeight(a), w = h * a;
        projection = glm::orthoLH_NO(-w, w, -h, h, lens.nearClip, lens.farClip);
    } else {
        projection = glm::perspectiveLH_NO(glm::radians(lens.VerticalFieldOfView(a)), a, lens.nearClip, lens.farClip);
    }
    // The whole picture slides down by the shift: clip y gains its share of w, which is 1 (orthographic) or the
    // depth (perspective), so the column of that term carries it.
    projection[lens.orthographic ? 3 : 2][1] -= ShiftInNdc();
    return projection;
}

float Camera::ShiftInNdc() const {
    // Normalised device coordinates span the screen's height twice over.
    return 2.0f * lens.verticalShift;
}

// The values are listed in the declaration order of CameraRenderInfo. View and projection share a
// type, so swapping them would still compile.
CameraRenderInfo Camera::renderInfo() const {
    return {viewMatrix(), projectionMatrix(), transform().position(), pixelRect(), cullingMask,
            clearFlags,   backgroundColor,    targetTexture_,         depth};
}

Vec3 Camera::WorldToViewportPoint(Vec3 world) const {
    const Kept& k = kept();
    Vec3 v = Vec3(k.view * glm::vec4(world, 1.0f));  // camera space: +z forward
    float halfH = k.halfHeight;
    if (!lens.orthographic) {
        // Perspective divides by the depth; a point on the camera plane has no image.
        const float distance = std::abs(v.z) > 1e-7f ? v.z : 1e-7f;
        halfH *= distance;
    }
    const float halfW = halfH * k.aspect;
    // With a verticalShift of 0.1 the shift is 0.2, and a point straight ahead lands at y = 0.5 +
    // 0.5 * (0 - 0.2) = 0.4.
    return Vec3(0.5f + 0.5f * v.x / halfW, 0.5f + 0.5f * (v.y / halfH - ShiftInNdc()), v.z);
}

Vec3 Camera::ViewportToWorldPoint(Vec3 viewport) const {
    const Kept& k = kept();
    const float distance = viewport.z;
    const float halfH = lens.orthographic ? k.halfHeight : k.halfHeight * distance;
    const float halfW = halfH * k.aspect;
    // Undoes WorldToViewportPoint term by term, so the shift is added back before scaling: y 0.4
    // with a shift of 0.2 gives -0.2 + 0.2 = 0, straight ahead again.
    Vec3 local((viewport.x - 0.5f) * 2 * halfW, ((viewport.y - 0.5f) * 2 + ShiftInNdc()) * halfH, distance);
    const SceneTransform& t = transform();
    return t.position() + glm::normalize(t.rotation()) * local;
}

Vec3 Camera::ScreenToViewportPoint(Vec3 screen) const {
    Rect r = pixelRect();
    // A viewport without width or height maps to 0 on that axis instead of dividing by zero.
    return Vec3(r.width > 0 ? (screen.x - r.x) / r.width : 0, r.height > 0 ? (screen.y - r.y) / r.height : 0, screen.z);
}

Vec3 Camera::ViewportToScreenPoint(Vec3 viewport) const {
    Rect r = pixelRect();
    return Vec3(r.x + viewport.x * r.width, r.y + viewport.y * r.height, viewport.z);
}

// Unprojects the same viewport point at two depths one metre apart and joins them. This serves
// both lenses: perspective rays fan out, orthographic rays run parallel.
Ray Camera::ViewportPointToRay(Vec2 viewport) const {
    Vec3 nearPoint = ViewportToWorldPoint(Vec3(viewport, lens.nearClip));
    Vec3 farPoint = ViewportToWorldPoint(Vec3(viewport, lens.nearClip + 1));
    return {nearPoint, glm::normalize(farPoint - nearPoint)};
}

Ray Camera::ScreenPointToRay(Vec2 screen) const {
    Vec3 v = ScreenToViewportPoint(Vec3(screen, 0));
    return ViewportPointToRay(Vec2(v));
}

std::array<Plane, 6> Camera::FrustumPlanes() const {
    // The view matrix acts first, so the planes come out in world space.
    return FrustumPlanesOf(projectionMatrix() * viewMatrix());
}

std::array<Plane, 6> FrustumPlanesOf(const glm::mat4& m) {
    // glm stores columns, so row i gathers element i of each column.
    auto row = [&](int i) { return Vec4(m[0][i], m[1][i], m[2][i], m[3][i]); };
    Vec4 r0 = row(0), r1 = row(1), r2 = row(2), r3 = row(3);
    // A point is inside when -w <= x, y, z <= w in clip space, and each sum or difference of rows
    // is one of those tests. The near plane r3 + r2 holds only for clip depth -1..1; a 0..1 depth
    // range would need r2 alone.
    Vec4 raw[6] = {r3 + r0, r3 - r0, r3 + r1, r3 - r1, r3 + r2, r3 - r2};
    std::array<Plane, 6> planes;
    for (int i = 0; i < 6; ++i) {
        Vec3 n(raw[i]);
        float len = glm::length(n);
        // The offset is divided by the same length as the normal, so plane distances come out in
        // world units.
        planes[static_cast<std::size_t>(i)] = {n / len, raw[i].w / len};
    }
    return planes;
}

}  // namespace engine

#pragma once
// A camera on a scene object: its lens, what it shows and where it draws, and conversions between world, viewport
// and screen space. It draws nothing itself; the renderer reads renderInfo().
//
// Conventions: the camera looks along its object's forward (+z) with its up (+y) up. Screen points are pixels with
// the origin at the lower left and y up; viewport points run 0..1 over the camera's own viewport rectangle. The z of
// a screen or viewport point is the distance in front of the camera along its forward, in metres. Matrices are
// left-handed with clip depth -1..1, as the renderer expects.
//
// Promises:
// - ScreenToWorldPoint inverts WorldToScreenPoint (and the viewport pair likewise) for any point in front.
// - FrustumPlanes returns left, right, bottom, top, near and far, each with its normal pointing into the volume.
// - The screen size is that of the render target when there is one, else the display size the CameraManager was
//   given (540 x 960 when there is no manager).

#include <array>
#include <cstdint>
#include <span>

#include "engine/camera/camera_state.h"
#include "engine/camera/ray_plane.h"
#include "engine/scene/behaviour.h"

namespace engine {

class CameraManager;

enum class CameraClearFlags { SolidColor, DepthOnly, Nothing };
std::span<const EnumName> EnumNames(CameraClearFlags);

// Everything a renderer needs to draw one camera's view.
struct CameraRenderInfo {
    glm::mat4 view{1.0f};
    glm::mat4 projection{1.0f};
    Vec3 position{0};
    Rect viewport;  // pixels of the target, origin lower left
    LayerMask cullingMask{~0U};
    CameraClearFlags clearFlags = CameraClearFlags::SolidColor;
    Color backgroundColor;
    int targetTexture = 0;  // 0 draws to the screen
    float depth = 0;        // cameras draw in rising depth
};

class Camera final : public Behaviour {
public:
    Camera();
    ~Camera() override;

    CameraLens lens;
    Rect viewportRect{0, 0, 1, 1};  // normalised over the target
    LayerMask cullingMask{~0U};
    CameraClearFlags clearFlags = CameraClearFlags::SolidColor;
    Color backgroundColor{0.53f, 0.78f, 0.93f, 1};
    float depth = 0;

    // Renders into the texture with this id (of the given pixel size) instead of the screen; 0 for the screen.
    void SetTargetTexture(int textureId, int width, int height);
    int targetTexture() const { return targetTexture_; }

    Vec2 screenSize() const;  // pixels of what the camera draws into
    Rect pixelRect() const;   // the viewport in pixels
    float aspect() const;     // width over height of the viewport

    glm::mat4 viewMatrix() const;
    glm::mat4 projectionMatrix() const;
    // The lens's vertical shift as normalised device coordinates move by it.
    float ShiftInNdc() const;
    CameraRenderInfo renderInfo() const;

    Vec3 WorldToViewportPoint(Vec3 world) const;
    Vec3 ViewportToWorldPoint(Vec3 viewport) const;
    Vec3 WorldToScreenPoint(Vec3 world) const { return ViewportToScreenPoint(WorldToViewportPoint(world)); }
    Vec3 ScreenToWorldPoint(Vec3 screen) const { return ViewportToWorldPoint(ScreenToViewportPoint(screen)); }
    Vec3 ScreenToViewportPoint(Vec3 screen) const;
    Vec3 ViewportToScreenPoint(Vec3 viewport) const;
    // From the near plane through the point, into the scene.
    Ray ViewportPointToRay(Vec2 viewport) const;
    Ray ScreenPointToRay(Vec2 screen) const;

    std::array<Plane, 6> FrustumPlanes() const;

    // Scene fields: "lens", "viewport", "cullingMask", "clearFlags", "background", "depth", and "targetTexture"
    // with "targetSize" in pixels for a camera that draws into a picture.
    void Bind(FieldBinder& b) override;

protected:
    void OnEnable() override;
    void OnDisable() override;
    unsigned hooks() const override { return kNone; }

private:
    friend class CameraManager;
    int targetTexture_ = 0;
    Vec2 targetSize_{0};
    CameraManager* manager_ = nullptr;
};

// The six planes of a view-projection matrix (left, right, bottom, top, near, far), normals inwards.
std::array<Plane, 6> FrustumPlanesOf(const glm::mat4& viewProjection);

}  // namespace engine

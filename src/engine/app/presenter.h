#pragma once
// Draws a frame of a run as its cameras see it: every enabled camera in rising depth, its scene renderers and
// particle effects, then the interface on top, into the window or into an offscreen picture for screenshots.
//
// Promise: a presenter needs a current GL ES 3.0 context (the window's, or an offscreen one it makes itself when
// asked to draw without a window). Nothing else in a run depends on it, so a headless run without pictures never
// makes one.

#include <filesystem>
#include <map>
#include <memory>

#include <glm/mat4x4.hpp>

#include "engine/core/geometry.h"
#include "engine/render/shader_sources.h"

namespace engine {

class CameraManager;
class ParticleManager;
class PortraitSprites;
class Runtime;
class World;

namespace render {
class DrawList;
class ModelLibrary;
class OffscreenContext;
class Renderer;
class RenderTexture;
class SceneRenderer;
class Texture;
class UiPass;
struct FrameStats;
struct Image;
struct Lighting;
}  // namespace render

class Presenter {
public:
    // With `offscreen` set, the presenter makes its own GL context and draws into a picture of the screen's size.
    // Without it, the presenter draws into the context current at each call. `programs` are the shipped ones
    // unless a benchmark measures others. Throws RenderError when GL ES 3.0 or the interface font is unavailable.
    Presenter(Runtime& runtime, bool offscreen, const render::ProgramSources& programs = {});
    ~Presenter();
    Presenter(const Presenter&) = delete;
    Presenter& operator=(const Presenter&) = delete;

    render::Lighting& lighting() { return *lighting_; }
    render::UiPass& interfacePass() { return *uiPass_; }

    void Draw(Vec2 screenSize, float timeSeconds);
    // Draws the current frame into the offscreen picture and waits until it is finished (for timing a frame).
    void DrawPicture(Vec2 screenSize, float timeSeconds);
    // Draws the current frame offscreen and returns the picture, rows from the top.
    render::Image Capture(Vec2 screenSize, float timeSeconds);
    // The same, written as an opaque PNG, as a display shows it (creating folders).
    void SaveScreenshot(Vec2 screenSize, float timeSeconds, const std::filesystem::path& file);
    // What the last frame drew, summed over every camera and the interface.
    const render::FrameStats& stats() const;

private:
    void DrawInto(render::RenderTexture* target, Vec2 screenSize, float timeSeconds);
    // Paints the model portraits the interface asked for since the last frame.
    void PaintPortraits();
    void AddParticles(render::DrawList& list, int layerMask) const;

    World& world_;
    PortraitSprites& portraits_;
    render::ModelLibrary& models_;
    CameraManager& cameras_;
    ParticleManager& particles_;
    std::unique_ptr<render::OffscreenContext> context_;
    std::unique_ptr<render::Renderer> renderer_;
    std::unique_ptr<render::SceneRenderer> sceneRenderer_;
    std::unique_ptr<render::Lighting> lighting_;
    std::unique_ptr<render::Texture> particleTexture_;
    std::unique_ptr<render::Texture> paperTexture_;
    std::unique_ptr<render::Texture> bladeTexture_;
    std::unique_ptr<render::Texture> broadswordTexture_;
    std::unique_ptr<render::Texture> clawTexture_;
    std::unique_ptr<render::Texture> sparkleTexture_;
    std::unique_ptr<render::RenderTexture> picture_;
    // What cameras drawing into a texture saw this frame, by picture id, for the interface to show.
    std::map<int, std::unique_ptr<render::RenderTexture>> cameraPictures_;
    std::unique_ptr<render::UiPass> uiPass_;
    std::unique_ptr<render::FrameStats> frameStats_;
};

}  // namespace engine

#pragma once
// Draws a DrawList for a camera: culls by layer mask and view volume, renders the sun's shadow map, draws opaque
// surfaces grouped by shader, texture and look (so draw calls stay few; copies of one mesh whose materials look the
// same share an instanced draw, each in its own pose, whether or not they share the material object), the groups
// nearest first (so hidden pixels are not shaded; groups as near as each other in the list's order), then water
// and other transparent surfaces back to front, world sprites and text, and last screen sprites and text on top.
// The shadow pass draws the copies of one mesh together whatever their looks.
//
// Promise: Render touches only the target it is given (the current window when none) and leaves depth writes on
// and blending off. It needs the GL context it was made with to be current.

#include <memory>

#include "engine/render/draw_list.h"
#include "engine/render/lighting.h"
#include "engine/render/render_camera.h"
#include "engine/render/shader_sources.h"

namespace engine::render {

class RenderTexture;

struct FrameStats {
    int drawCalls = 0;  // every glDraw call of the frame, shadow pass included
    int triangles = 0;  // triangles sent in the main passes
    int culled = 0;     // items skipped by layer or view volume
    int shadowDrawCalls = 0;
    int shadowTriangles = 0;

    // Totals over several passes of one frame (every camera and the interface).
    FrameStats& operator+=(const FrameStats& pass) {
        drawCalls += pass.drawCalls;
        triangles += pass.triangles;
        culled += pass.culled;
        shadowDrawCalls += pass.shadowDrawCalls;
        shadowTriangles += pass.shadowTriangles;
        return *this;
    }
};

class Renderer {
public:
    explicit Renderer(const ProgramSources& programs = {});
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // Draws into the window's framebuffer, or into `target` when given (the viewport then covers it).
    void Render(const DrawList& list, const RenderCamera& camera, const Lighting& lighting, int viewportWidth,
                int viewportHeight);
    void Render(const DrawList& list, const RenderCamera& camera, const Lighting& lighting, RenderTexture& target);

    // Blocks until the GPU has finished every command given so far (for timing and before reading pixels back).
    void Finish() const;

    // Seconds since start, for water motion.
    void SetTime(float seconds) { time_ = seconds; }
    const FrameStats& stats() const { return stats_; }

private:
    struct Impl;
    void RenderInto(unsigned int framebuffer, int width, int height, const DrawList& list, const RenderCamera& camera,
                    const Lighting& lighting);

    std::unique_ptr<Impl> impl_;
    float time_ = 0;
    FrameStats stats_;
};

}  // namespace engine::render

#pragma once
// Icons and portraits made from box models: the model framed to fill a square render texture, seen from the front
// and a little above, lit by a soft sun, on a transparent background. The texture can be shown as a sprite at once
// or read back and saved.

#include "engine/render/lighting.h"
#include "engine/render/material.h"
#include "engine/render/model_asset.h"
#include "engine/render/renderer.h"
#include "engine/render/texture.h"

namespace engine::render {

struct IconView {
    float yawDegrees = 20.0f;    // turn of the model; 0 shows its front face on
    float pitchDegrees = 20.0f;  // how far the camera looks down
    float margin = 0.08f;        // share of the picture left free at each edge
};

// Draws `model` into `target` (any size; square suits icons best).
void RenderModelIcon(Renderer& renderer, const ModelAsset& model, const Material& material, RenderTexture& target,
                     const IconView& view = {});

}  // namespace engine::render

#pragma once
// The light of a scene: a warm directional sun that casts shadows and a cool hemisphere sky fill (sky colour from
// above, ground bounce from below).

#include "engine/core/geometry.h"

namespace engine::render {

struct RenderCamera;

struct Lighting {
    Vec3 sunDirection{0.45f, -0.8f, 0.4f};  // the way the light travels
    Color sunColor{1.0f, 0.86f, 0.66f, 1};
    float sunIntensity = 0.95f;
    Color skyColor{0.60f, 0.72f, 0.90f, 1};
    Color groundColor{0.52f, 0.45f, 0.36f, 1};
    float ambientIntensity = 0.75f;

    // Haze towards the distance, so far water fades into the sky instead of ending at a line.
    Color fogColor{0.72f, 0.86f, 0.96f, 1};
    float fogStart = 0;  // metres from the camera; fogEnd 0 turns haze off
    float fogEnd = 0;

    bool shadows = true;
    float shadowStrength = 0.62f;  // 1 is black, 0 no shadow
    int shadowMapSize = 512;       // measured: on software GL a 1024 map costs about twice as much for little gain
    // The area the shadow map covers; when radius is 0 it follows what the camera sees of the ground (y = 0).
    Vec3 shadowCenter{0};
    float shadowRadius = 0.0f;
};

// The light of a picture of one subject (a portrait, a shop's turning preview): the sun comes over the viewer's
// shoulder, so the side the camera sees is the lit one whichever way it looks, and nothing casts a shadow, as the
// subject stands apart from the ground that the shadow map covers.
Lighting PortraitLighting(const RenderCamera& camera);

}  // namespace engine::render

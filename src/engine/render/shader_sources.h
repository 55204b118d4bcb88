#pragma once
// The GLSL ES 3.00 sources of the renderer's programs.

namespace engine::render::shaders {

extern const char* const kMeshVertex;   // lit, unlit and water surfaces; part matrices for box models
extern const char* const kLitFragment;  // sun, sky, shadow, occlusion, hit flash, buff glow, greyscale
extern const char* const kUnlitFragment;
extern const char* const kWaterFragment;  // tint, ripples, shallows, moving foam at the shore
extern const char* const kDepthVertex;    // shadow map
extern const char* const kDepthFragment;
extern const char* const kSpriteVertex;    // screen and world quads
extern const char* const kSpriteFragment;  // images, and glyphs with an outline

}  // namespace engine::render::shaders

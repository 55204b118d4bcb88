#pragma once
// The GLSL ES 3.00 sources of the renderer's programs.

// GLSL that finds a box model's part matrix in the frame's table of them (uPartMatrices, with the MeshInstance
// attributes aFirstPart and the vertex's aPart): four texels a matrix, one a column, 256 matrices to a row. Each copy
// in an instanced draw says where its own parts start, so copies in different poses share the draw.
#define FLAGSTEAD_PART_MATRIX                                                                                      \
    "mat4 PartMatrix(float firstPart, float part) {\n"                                                             \
    "    int texel = (int(firstPart + 0.5) + int(part + 0.5)) * 4;\n"                                              \
    "    ivec2 at = ivec2(texel & 1023, texel >> 10);\n"                                                           \
    "    return mat4(texelFetch(uPartMatrices, at, 0), texelFetch(uPartMatrices, at + ivec2(1, 0), 0),\n"          \
    "                texelFetch(uPartMatrices, at + ivec2(2, 0), 0), texelFetch(uPartMatrices, at + ivec2(3, 0), " \
    "0));\n"                                                                                                       \
    "}\n"

namespace engine::render::shaders {

extern const char* const kMeshVertex;        // lit, unlit and water surfaces; part matrices for box models
extern const char* const kLitFragment;       // sun, sky, shadow, occlusion, hit flash, buff glow, haze, greyscale
extern const char* const kPlainLitFragment;  // sun, sky, shadow and occlusion alone
extern const char* const kUnlitFragment;
extern const char* const kWaterFragment;  // tint, ripples, shallows, moving foam at the shore
extern const char* const kLavaFragment;   // glowing blocks of molten rock under drifting crust
extern const char* const kDepthVertex;    // shadow map
extern const char* const kDepthFragment;
extern const char* const kSpriteVertex;    // screen and world quads
extern const char* const kSpriteFragment;  // images
extern const char* const kTextFragment;    // glyphs with an outline
extern const char* const kInterfaceVertex;
extern const char* const kInterfaceSpriteFragment;        // images of a sprite sheet, some greyed
extern const char* const kInterfaceColourSpriteFragment;  // images of a sprite sheet, none greyed
extern const char* const kInterfaceGlyphFragment;         // outlined glyphs of a font

}  // namespace engine::render::shaders

namespace engine::render {

// The sources of every program a presenter draws with; the defaults are the shipped ones. The draw benchmarks hand
// in others to time them beside these on the same frames.
struct ProgramSources {
    const char* meshVertex = shaders::kMeshVertex;
    const char* litFragment = shaders::kLitFragment;
    const char* plainLitFragment = shaders::kPlainLitFragment;
    const char* unlitFragment = shaders::kUnlitFragment;
    const char* waterFragment = shaders::kWaterFragment;
    const char* lavaFragment = shaders::kLavaFragment;
    const char* depthVertex = shaders::kDepthVertex;
    const char* depthFragment = shaders::kDepthFragment;
    const char* spriteVertex = shaders::kSpriteVertex;
    // World images and world text; when both are one program, it tells them apart by a uniform.
    const char* spriteFragment = shaders::kSpriteFragment;
    const char* textFragment = shaders::kTextFragment;
    const char* interfaceVertex = shaders::kInterfaceVertex;
    // The interface's sprites and glyphs; when both are one program, it draws each batch in one call.
    const char* interfaceSpriteFragment = shaders::kInterfaceSpriteFragment;
    // Sprites with no grey; when it is the sprites' program, that one draws them.
    const char* interfaceColourSpriteFragment = shaders::kInterfaceColourSpriteFragment;
    const char* interfaceGlyphFragment = shaders::kInterfaceGlyphFragment;
};

}  // namespace engine::render

#include "engine/render/shader_sources.h"

namespace engine::render::shaders {

// Shared by the lit, unlit and water programs; each program's fragment code reads only the outputs it needs, and
// the rest are dropped when it is linked. Every face of a box is flat, so the lit program's light, which depends only
// on the face's normal, is worked out here for three or four corners instead of for every pixel; what is left for the
// pixels is the texture and the shadow. Haze and the buff's rim glow vary little over a face and are worked out here
// too.
const char* const kMeshVertex = R"(#version 300 es
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;
layout(location = 4) in float aPart;
layout(location = 5) in mat4 aInstance;
layout(location = 9) in float aFirstPart;
// Each copy's own material: its colour with the hit flash in w, and its tint with the buff glow in w.
layout(location = 10) in vec4 aLookColor;
layout(location = 11) in vec4 aLookTint;
uniform mat4 uViewProjection;
uniform highp sampler2D uPartMatrices;
uniform mat4 uShadowMatrix;
uniform float uShadowStrength;
uniform vec3 uSunDirection; uniform vec3 uSunColor; uniform vec3 uSkyColor; uniform vec3 uGroundColor;
uniform vec3 uCameraPosition;
uniform vec3 uFogColor; uniform vec2 uFogRange; uniform vec3 uEye;
uniform vec2 uViewport; uniform float uVignette;
out vec2 vUv;
out vec4 vColor;
out vec3 vWorld;
out vec3 vShadow;  // the point in the shadow map: x and y across it, z its depth, each 0 to 1
// The lit colour is texture * (vSunLight * lookup + vSkyLight) + vGlow, the lookup 0 in shadow and 1 in the sun.
out vec3 vSunLight;
out vec3 vSkyLight;
out vec3 vGlow;
)" FLAGSTEAD_PART_MATRIX R"(
void main() {
    mat4 m = aInstance * PartMatrix(aFirstPart, aPart);
    vec4 world = m * vec4(aPosition, 1.0);
    vWorld = world.xyz;
    vUv = aUv;
    vColor = aColor;
    // The sun's projection is orthographic, so w stays 1.
    vShadow = (uShadowMatrix * world).xyz * 0.5 + 0.5;
    gl_Position = uViewProjection * world;

    vec3 n = normalize(mat3(m) * aNormal);
    // While a hit flashes, the copy's colour holds the flash colour rather than its own. The flash tints the surface
    // towards it and brightens it, rather than painting over it, so the model's pattern and shading still show; a rim
    // of the colour at the silhouette lets a dark model flash too.
    float hit = clamp(aLookColor.w, 0.0, 1.0);
    vec3 flashTint = mix(vec3(1.0), vec3(0.65) + 0.75 * aLookColor.rgb, 0.8 * hit);
    vec3 albedo = aColor.rgb * (hit > 0.0 ? flashTint : aLookColor.rgb) * aLookTint.rgb;
    float sun = max(dot(n, -uSunDirection), 0.0);
    vec3 sky = mix(uGroundColor, uSkyColor, n.y * 0.5 + 0.5) * aColor.a;  // alpha holds the corner's occlusion
    // A buff glows warm and brightest at the silhouette.
    float rim = 1.0 - max(dot(n, normalize(uCameraPosition - world.xyz)), 0.0);
    vec3 glow = vec3(1.0, 0.78, 0.25) * aLookTint.w * (0.35 + 0.65 * rim * rim);
    // Haze covers all of it with distance.
    float fog = smoothstep(uFogRange.x, uFogRange.y, length(world.xyz - uEye));
    float keep = 1.0 - fog;
    // The corners of the screen darken; a corner behind the eye counts as at the edge.
    vec2 q = gl_Position.w > 0.0 ? gl_Position.xy / gl_Position.w * 0.5 : vec2(1.0);
    q.x *= uViewport.x / uViewport.y;
    float shade = 1.0 - uVignette * smoothstep(0.18, 0.75, length(q));
    // The part of the sun that a shadow cannot take away goes with the sky light.
    vec3 sunLight = albedo * uSunColor * (sun * keep * shade);
    vSunLight = sunLight * uShadowStrength;
    vSkyLight = albedo * sky * (keep * shade) + sunLight * (1.0 - uShadowStrength);
    vec3 flashRim = aLookColor.rgb * hit * (0.1 + 0.3 * rim * rim);
    vGlow = ((glow + flashRim) * (1.0 - fog) + uFogColor * fog) * shade;
}
)";

// The shadow is one tap of the map, whose linear comparison blends the four nearest depth tests, so its edges are
// about a texel soft. Four taps spread over two texels were softer, but cost a tenth of a frame on software GL. A
// point past the map's edge reads its clear rim and is lit; a point past its far side compares as the far side.
#define FLAGSTEAD_COMMON_FRAGMENT                                                                  \
    "precision highp float;\n"                                                                     \
    "precision mediump sampler2DShadow;\n"                                                         \
    "in vec2 vUv; in vec4 vColor; in vec3 vWorld; in vec3 vShadow;\n"                              \
    "uniform sampler2D uTexture;\n"                                                                \
    "uniform sampler2DShadow uShadowMap;\n"                                                        \
    "uniform float uShadowStrength;\n"                                                             \
    "uniform vec4 uColor;\n"                                                                       \
    "uniform vec3 uTint;\n"                                                                        \
    "uniform float uGreyscale;\n"                                                                  \
    "uniform vec3 uSunDirection; uniform vec3 uSunColor; uniform vec3 uSkyColor;\n"                \
    "uniform vec2 uViewport; uniform float uVignette;\n"                                           \
    "uniform vec3 uFogColor; uniform vec2 uFogRange; uniform vec3 uEye;\n"                         \
    "out vec4 fragColor;\n"                                                                        \
    "float Shadow() {\n"                                                                           \
    "    return mix(1.0, texture(uShadowMap, vShadow), uShadowStrength);\n"                        \
    "}\n"                                                                                          \
    "vec3 Fog(vec3 c) {\n"                                                                         \
    "    return mix(c, uFogColor, smoothstep(uFogRange.x, uFogRange.y, length(vWorld - uEye)));\n" \
    "}\n"                                                                                          \
    "vec3 Grey(vec3 c) {\n"                                                                        \
    "    return mix(c, vec3(dot(c, vec3(0.299, 0.587, 0.114))), uGreyscale);\n"                    \
    "}\n"                                                                                          \
    "vec3 Finish(vec3 c) {\n"                                                                      \
    "    c = Grey(c);\n"                                                                           \
    "    vec2 q = gl_FragCoord.xy / uViewport - 0.5;\n"                                            \
    "    q.x *= uViewport.x / uViewport.y;\n"                                                      \
    "    float v = smoothstep(0.18, 0.75, length(q));\n"                                           \
    "    return c * (1.0 - uVignette * v);\n"                                                      \
    "}\n"

const char* const kLitFragment = "#version 300 es\n" FLAGSTEAD_COMMON_FRAGMENT R"(
in vec3 vSunLight;
in vec3 vSkyLight;
in vec3 vGlow;
void main() {
    vec4 texel = texture(uTexture, vUv);
    vec3 c = texel.rgb * (vSunLight * texture(uShadowMap, vShadow) + vSkyLight) + vGlow;
    fragColor = vec4(Grey(c), texel.a * uColor.a);
}
)";

const char* const kPlainLitFragment = "#version 300 es\n" FLAGSTEAD_COMMON_FRAGMENT R"(
in vec3 vSunLight;
in vec3 vSkyLight;
void main() {
    vec4 texel = texture(uTexture, vUv);
    fragColor = vec4(texel.rgb * (vSunLight * texture(uShadowMap, vShadow) + vSkyLight), texel.a * uColor.a);
}
)";

const char* const kUnlitFragment = "#version 300 es\n" FLAGSTEAD_COMMON_FRAGMENT R"(
void main() {
    vec4 texel = texture(uTexture, vUv);
    fragColor = vec4(Finish(Fog(texel.rgb * vColor.rgb * uColor.rgb * uTint)), texel.a * uColor.a);
}
)";

const char* const kWaterFragment = "#version 300 es\n" FLAGSTEAD_COMMON_FRAGMENT R"(
uniform float uTime;
uniform vec3 uCameraPosition;
void main() {
    float shore = texture(uTexture, vUv).r;  // 0 at land, 1 far out
    vec2 p = vWorld.xz;
    // Two crossing swells make the ripples; they also shift the foam line.
    float swell = sin(p.x * 0.9 + uTime * 1.3) * cos(p.y * 0.7 - uTime * 1.1)
                + 0.5 * sin((p.x + p.y) * 1.7 - uTime * 2.1);
    // The tint colours the water itself, as it colours other surfaces. The shallows and the foam are lighter shades
    // of that same colour, so a sea of lava glows yellow at its shore instead of turning pale blue.
    vec3 deep = uColor.rgb * uTint;
    vec3 shallow = sqrt(deep);
    vec3 froth = mix(pow(deep, vec3(0.2)), vec3(1.0), 0.35);
    vec3 c = mix(shallow, deep, smoothstep(0.05, 0.9, shore));
    // Swells show near the camera and fade with distance, so far water stays calm instead of noisy.
    float fade = clamp(1.0 - length(uCameraPosition - vWorld) / 70.0, 0.0, 1.0);
    c *= 1.0 + 0.05 * swell * fade;
    float lit = Shadow();
    vec3 view = normalize(uCameraPosition - vWorld);
    vec3 n = normalize(vec3(0.08 * swell, 1.0, 0.05 * swell));
    float glint = pow(max(dot(reflect(uSunDirection, n), view), 0.0), 48.0);
    c = c * (0.6 + 0.4 * lit) * (uSkyColor * 0.55 + uSunColor * 0.6) + uSunColor * glint * 0.5 * lit;
    float band = 0.08 + 0.03 * sin(uTime * 1.6 + swell * 1.5);
    float foam = smoothstep(band, band - 0.03, shore);
    float ring = smoothstep(0.025, 0.0, abs(shore - band - 0.08 - 0.02 * sin(uTime * 1.1 + p.x * 0.5))) * 0.7;
    c = mix(c, froth, clamp(foam + ring, 0.0, 1.0));
    float alpha = mix(0.72, 0.92, smoothstep(0.0, 0.5, shore));
    fragColor = vec4(Finish(Fog(c)), max(alpha, foam));
}
)";

// Lava is drawn as blocks of the ground's size, eight texels a side, so it reads as built of the same cubes as the
// land. Each texel is molten or crust: crust plates drift slowly over the molten rock and the heat pulses, so the sea
// moves while it stays pixel-crisp. It glows of itself, so a shadow only dims it a little.
const char* const kLavaFragment = "#version 300 es\n" FLAGSTEAD_COMMON_FRAGMENT R"(
uniform float uTime;
float Hash(vec2 p) {
    return fract(sin(dot(p, vec2(127.1, 311.7))) * 43758.5453);
}
// Smooth value noise over a lattice of one unit.
float Noise(vec2 p) {
    vec2 i = floor(p);
    vec2 f = fract(p);
    f = f * f * (3.0 - 2.0 * f);
    float a = Hash(i), b = Hash(i + vec2(1.0, 0.0)), c = Hash(i + vec2(0.0, 1.0)), d = Hash(i + vec2(1.0, 1.0));
    return mix(mix(a, b, f.x), mix(c, d, f.x), f.y);
}
void main() {
    float shore = texture(uTexture, vUv).r;  // 0 at land, 1 far out
    vec2 cell = vWorld.xz * 0.5;             // ground blocks are 2 m
    vec2 block = floor(cell);
    vec2 texel = (floor(cell * 8.0) + 0.5) / 8.0;
    // Crust plates, two blocks across, drift along the flow; the texel grid keeps their edges blocky.
    vec2 flow = vec2(0.05, 0.11) * uTime;
    float plates = Noise(texel * 0.9 + flow) * 0.65 + Noise(texel * 2.3 - flow * 1.7) * 0.35;
    float crust = smoothstep(0.5, 0.54, plates) * smoothstep(0.02, 0.12, shore);
    // The heat: each block a shade of its own, and a slow pulse that runs across the sea.
    float pulse = 0.5 + 0.5 * sin(uTime * 1.8 + (block.x * 0.7 + block.y * 1.3) + Hash(block) * 6.2832);
    float heat = 0.55 + 0.25 * Hash(block + 17.0) + 0.2 * pulse;
    vec3 molten = uColor.rgb * uTint;
    vec3 white = mix(molten, vec3(1.0, 0.9, 0.4), 0.8);
    float vein = smoothstep(0.4, 0.8, Noise(texel * 3.1 + flow * 2.0));
    vec3 c = mix(molten * 0.7, white, vein * heat);
    // Crust is dark rock with a glowing seam where it meets the melt.
    vec3 rock = vec3(0.16, 0.07, 0.06) * (0.8 + 0.4 * Hash(floor(cell * 8.0)));
    float seam = smoothstep(0.45, 0.49, plates) * (1.0 - smoothstep(0.5, 0.53, plates));
    c = mix(c, rock, crust);
    c = mix(c, white, seam * 0.7 * smoothstep(0.02, 0.12, shore));
    // The blocks' own edges show as a faint darker line, like the joints between the ground's cubes.
    vec2 edge = step(fract(cell), vec2(1.0 / 8.0));
    c *= 1.0 - 0.12 * max(edge.x, edge.y);
    // At the shore the melt runs hottest.
    c = mix(c, white, smoothstep(0.05, 0.0, shore) * 0.7);
    c *= 0.85 + 0.15 * Shadow();
    fragColor = vec4(Finish(Fog(c)), 1.0);
}
)";

const char* const kDepthVertex = R"(#version 300 es
layout(location = 0) in vec3 aPosition;
layout(location = 4) in float aPart;
layout(location = 5) in mat4 aInstance;
layout(location = 9) in float aFirstPart;
uniform mat4 uViewProjection;
uniform highp sampler2D uPartMatrices;
)" FLAGSTEAD_PART_MATRIX R"(
void main() {
    gl_Position = uViewProjection * (aInstance * PartMatrix(aFirstPart, aPart) * vec4(aPosition, 1.0));
}
)";

const char* const kDepthFragment = R"(#version 300 es
precision mediump float;
void main() {}
)";

const char* const kSpriteVertex = R"(#version 300 es
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec4 aOutline;
uniform mat4 uViewProjection;
out vec2 vUv;
out vec4 vColor;
out vec4 vOutline;
void main() {
    vUv = aUv;
    vColor = aColor;
    vOutline = aOutline;
    gl_Position = uViewProjection * vec4(aPosition, 1.0);
}
)";

// World images: particles, bars and pictures in the scene.
const char* const kSpriteFragment = R"(#version 300 es
precision mediump float;
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
uniform float uGreyscale;
out vec4 fragColor;
void main() {
    vec4 c = texture(uTexture, vUv) * vColor;
    float grey = dot(c.rgb, vec3(0.299, 0.587, 0.114));
    c.rgb = mix(c.rgb, vec3(grey), uGreyscale);
    fragColor = c;
}
)";

// Text atlases keep the fill coverage in red and the outline coverage (fill included) in green. Text has a program
// of its own because software GL works out both sides of a branch, so one program for both paid for both.
const char* const kTextFragment = R"(#version 300 es
precision mediump float;
in vec2 vUv;
in vec4 vColor;
in vec4 vOutline;
uniform sampler2D uTexture;
uniform float uGreyscale;
out vec4 fragColor;
void main() {
    vec4 texel = texture(uTexture, vUv);
    float fill = texel.r;
    float outline = texel.g * vOutline.a;
    vec4 c;
    c.rgb = mix(vOutline.rgb, vColor.rgb, fill);
    c.a = max(fill * vColor.a, outline);
    float grey = dot(c.rgb, vec3(0.299, 0.587, 0.114));
    c.rgb = mix(c.rgb, vec3(grey), uGreyscale);
    fragColor = c;
}
)";

const char* const kInterfaceVertex = R"(#version 300 es
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec4 aOutline;
layout(location = 4) in vec4 aEffect;
uniform mat4 uMatrix;
out vec2 vUv;
out vec4 vColor;
out vec4 vOutline;
out vec4 vEffect;
void main() {
    vUv = aUv;
    vColor = aColor;
    vOutline = aOutline;
    vEffect = aEffect;
    gl_Position = uMatrix * vec4(aPosition, 1.0);
}
)";

const char* const kInterfaceSpriteFragment = R"(#version 300 es
precision mediump float;
in vec2 vUv;
in vec4 vColor;
in vec4 vEffect;
uniform sampler2D uSprites;
out vec4 fragColor;
void main() {
    vec4 c = texture(uSprites, vUv) * vColor;
    float grey = dot(c.rgb, vec3(0.299, 0.587, 0.114));
    c.rgb = mix(c.rgb, vec3(grey), vEffect.y);
    fragColor = c;
}
)";

// Most runs of sprites have none greyed, and are drawn without the grey.
const char* const kInterfaceColourSpriteFragment = R"(#version 300 es
precision mediump float;
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uSprites;
out vec4 fragColor;
void main() {
    fragColor = texture(uSprites, vUv) * vColor;
}
)";

// Glyph atlases keep the fill coverage in red and the outline coverage (fill included) in green. Four taps
// spread over the pixel's footprint keep small text smooth when the atlas is drawn smaller than it was made.
const char* const kInterfaceGlyphFragment = R"(#version 300 es
precision mediump float;
in vec2 vUv;
in vec4 vColor;
in vec4 vOutline;
in vec4 vEffect;
uniform sampler2D uGlyphs;
out vec4 fragColor;
void main() {
    vec2 dx = dFdx(vUv) * 0.25;
    vec2 dy = dFdy(vUv) * 0.25;
    vec2 t = texture(uGlyphs, vUv + dx + dy).rg + texture(uGlyphs, vUv - dx + dy).rg
           + texture(uGlyphs, vUv + dx - dy).rg + texture(uGlyphs, vUv - dx - dy).rg;
    t *= 0.25;
    float fill = t.r * vColor.a;
    float edge = t.g * vOutline.a * (1.0 - fill);
    float a = fill + edge;
    vec4 c = vec4((vColor.rgb * fill + vOutline.rgb * edge) / max(a, 0.0001), a);
    float grey = dot(c.rgb, vec3(0.299, 0.587, 0.114));
    c.rgb = mix(c.rgb, vec3(grey), vEffect.y);
    fragColor = c;
}
)";

}  // namespace engine::render::shaders

/*
 * Holds a set of GLSL ES 3.00 shader sources as string constants and hands them out through one
 * function, which draw_frame_bench.cpp passes to its second Presenter. The mesh vertex shader
 * feeds the lit, unlit and water fragment shaders, and these three share one preamble with the
 * inputs, the uniforms, Shadow() and Finish(). An input that a fragment shader reads must keep the
 * name and type of the vertex output, or the program does not link. The sprite and interface
 * fragment shaders stand apart, with their own inputs and their own greyscale step.
 */
#include "baseline_programs.h"

// Copied as they stood on 2026-12-29, before the drawing was made cheaper; not to be edited, but for the way the
// renderer hands every program each copy's matrices and lit look (per copy, so copies share a draw).
namespace {

// FLAGSTEAD_PART_MATRIX is spliced in between two literals at compile time, so it has to be a
// string literal macro that defines PartMatrix. The part moves a vertex within its copy first,
// then aInstance places the copy in the world. A mat4 attribute takes four locations, so aInstance
// fills 5 to 8 and the next one starts at 9. The look outputs are flat because they are one value
// per copy, with nothing to interpolate. The divide of vShadow by w is left to Shadow().
const char* const kBaselineMeshVertex = R"(#version 300 es
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;
layout(location = 4) in float aPart;
layout(location = 5) in mat4 aInstance;
layout(location = 9) in float aFirstPart;
layout(location = 10) in vec4 aLookColor;
layout(location = 11) in vec4 aLookTint;
uniform mat4 uViewProjection;
uniform highp sampler2D uPartMatrices;
uniform mat4 uShadowMatrix;
out vec3 vNormal;
out vec2 vUv;
out vec4 vColor;
out vec3 vWorld;
out vec4 vShadow;
flat out vec4 vLookColor;
flat out vec4 vLookTint;
)" FLAGSTEAD_PART_MATRIX R"(
void main() {
    mat4 m = aInstance * PartMatrix(aFirstPart, aPart);
    vec4 world = m * vec4(aPosition, 1.0);
    vWorld = world.xyz;
    vNormal = normalize(mat3(m) * aNormal);
    vUv = aUv;
    vColor = aColor;
    vShadow = uShadowMatrix * world;
    vLookColor = aLookColor;
    vLookTint = aLookTint;
    gl_Position = uViewProjection * world;
}
)";

// A macro rather than a constant, so that it can be joined to the literals around it. Shadow()
// gives 1.0, fully lit, when shadows are off or the point lies outside the map. Otherwise it
// averages four taps at 0.75 texel: a sum of 2.0 with strength 0.6 gives mix(1.0, 0.5, 0.6) = 0.7.
// Finish() fogs before it greys, so the fog loses its colour too, and darkens the rim last.
// Scaling q.x by the aspect keeps the vignette round: at 540 x 960 a corner lies 0.57 from the
// centre, where v is about 0.77.
#define BASELINE_COMMON_FRAGMENT                                                                               \
    "precision highp float;\n"                                                                                 \
    "precision mediump sampler2DShadow;\n"                                                                     \
    "in vec3 vNormal; in vec2 vUv; in vec4 vColor; in vec3 vWorld; in vec4 vShadow;\n"                         \
    "uniform sampler2D uTexture;\n"                                                                            \
    "uniform sampler2DShadow uShadowMap;\n"                                                                    \
    "uniform float uShadowOn; uniform float uShadowStrength; uniform vec2 uShadowTexel;\n"                     \
    "uniform vec4 uColor;\n"                                                                                   \
    "uniform vec3 uTint;\n"                                                                                    \
    "uniform float uGreyscale;\n"                                                                              \
    "uniform vec3 uSunDirection; uniform vec3 uSunColor; uniform vec3 uSkyColor; uniform vec3 uGroundColor;\n" \
    "uniform vec2 uViewport; uniform float uVignette;\n"                                                       \
    "uniform vec3 uFogColor; uniform vec2 uFogRange; uniform vec3 uEye;\n"                                     \
    "out vec4 fragColor;\n"                                                                                    \
    "float Shadow() {\n"                                                                                       \
    "    if (uShadowOn < 0.5) return 1.0;\n"                                                                   \
    "    vec3 p = vShadow.xyz / vShadow.w * 0.5 + 0.5;\n"                                                      \
    "    if (p.x <= 0.0 || p.x >= 1.0 || p.y <= 0.0 || p.y >= 1.0 || p.z >= 1.0) return 1.0;\n"                \
    "    float lit = 0.0;\n"                                                                                   \
    "    lit += texture(uShadowMap, vec3(p.xy + vec2(-0.75, -0.75) * uShadowTexel, p.z));\n"                   \
    "    lit += texture(uShadowMap, vec3(p.xy + vec2(0.75, -0.75) * uShadowTexel, p.z));\n"                    \
    "    lit += texture(uShadowMap, vec3(p.xy + vec2(-0.75, 0.75) * uShadowTexel, p.z));\n"                    \
    "    lit += texture(uShadowMap, vec3(p.xy + vec2(0.75, 0.75) * uShadowTexel, p.z));\n"                     \
    "    return mix(1.0, lit * 0.25, uShadowStrength);\n"                                                      \
    "}\n"                                                                                                      \
    "vec3 Finish(vec3 c) {\n"                                                                                  \
    "    float fog = smoothstep(uFogRange.x, uFogRange.y, length(vWorld - uEye));\n"                           \
    "    c = mix(c, uFogColor, fog);\n"                                                                        \
    "    float grey = dot(c, vec3(0.299, 0.587, 0.114));\n"                                                    \
    "    c = mix(c, vec3(grey), uGreyscale);\n"                                                                \
    "    vec2 q = gl_FragCoord.xy / uViewport - 0.5;\n"                                                        \
    "    q.x *= uViewport.x / uViewport.y;\n"                                                                  \
    "    float v = smoothstep(0.18, 0.75, length(q));\n"                                                       \
    "    return c * (1.0 - uVignette * v);\n"                                                                  \
    "}\n"

// Vertex alpha is occlusion here, not opacity: it dims the sky light but leaves the sun alone,
// while opacity comes from texel.a and uColor.a. uSunDirection points away from the sun, hence the
// minus. The sky term maps n.y from -1..1 to 0..1, ground to sky. With vLookTint.w at 1, the glow
// is weighted 0.35 on a surface facing the camera and 1.0 at the silhouette. The flash comes after
// it, so a full flash hides light and glow alike, yet still gets fog and greyscale from Finish().
const char* const kBaselineLitFragment = "#version 300 es\n" BASELINE_COMMON_FRAGMENT R"(
flat in vec4 vLookColor;
flat in vec4 vLookTint;
uniform vec3 uCameraPosition;
void main() {
    vec4 texel = texture(uTexture, vUv);
    vec3 albedo = texel.rgb * vColor.rgb * vLookColor.rgb * vLookTint.rgb;
    vec3 n = normalize(vNormal);
    float sun = max(dot(n, -uSunDirection), 0.0) * Shadow();
    vec3 sky = mix(uGroundColor, uSkyColor, n.y * 0.5 + 0.5);
    float occlusion = vColor.a;
    vec3 c = albedo * (uSunColor * sun + sky * occlusion);
    // A buff glows warm and brightest at the silhouette.
    float rim = 1.0 - max(dot(n, normalize(uCameraPosition - vWorld)), 0.0);
    c += vec3(1.0, 0.78, 0.25) * vLookTint.w * (0.35 + 0.65 * rim * rim);
    // A hit flashes towards the material colour (white or red).
    c = mix(c, vLookColor.rgb, clamp(vLookColor.w, 0.0, 1.0));
    fragColor = vec4(Finish(c), texel.a * uColor.a);
}
)";

// Takes its colour from uColor and uTint, which are uniforms and so the same for every copy in a
// draw; the per-copy look outputs of the vertex shader go unread here. It skips sun and Shadow(),
// but fog, greyscale and vignette still apply through Finish().
const char* const kBaselineUnlitFragment = "#version 300 es\n" BASELINE_COMMON_FRAGMENT R"(
void main() {
    vec4 texel = texture(uTexture, vUv);
    fragColor = vec4(Finish(texel.rgb * vColor.rgb * uColor.rgb * uTint), texel.a * uColor.a);
}
)";

// The surface stays flat: swells are worked out per pixel from world position and uTime, so they
// run on across neighbouring meshes. swell lies within -1.5..1.5; at 1.5 and 35 units from the
// camera, fade is 0.5 and the colour is scaled by 1 + 0.05 * 1.5 * 0.5 = 1.0375. From 70 units on
// that shading is gone. Where lit is 0 the water keeps 0.6 of its light but loses the glint
// altogether.
const char* const kBaselineWaterFragment = "#version 300 es\n" BASELINE_COMMON_FRAGMENT R"(
uniform float uTime;
uniform vec3 uCameraPosition;
void main() {
    float shore = texture(uTexture, vUv).r;  // 0 at land, 1 far out
    vec2 p = vWorld.xz;
    // Two crossing swells make the ripples; they also shift the foam line.
    float swell = sin(p.x * 0.9 + uTime * 1.3) * cos(p.y * 0.7 - uTime * 1.1)
                + 0.5 * sin((p.x + p.y) * 1.7 - uTime * 2.1);
    // The tint colours the water itself, as it colours other surfaces; the foam stays white.
    vec3 deep = uColor.rgb * uTint;
    vec3 shallow = mix(deep, vec3(0.45, 0.92, 0.95) * uTint, 0.65);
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
    c = mix(c, vec3(0.97, 0.99, 1.0), clamp(foam + ring, 0.0, 1.0));
    float alpha = mix(0.72, 0.92, smoothstep(0.0, 0.5, shore));
    fragColor = vec4(Finish(c), max(alpha, foam));
}
)";

// Text atlases keep the fill coverage in red and the outline coverage (fill included) in green.
const char* const kBaselineSpriteFragment = R"(#version 300 es
precision mediump float;
in vec2 vUv;
in vec4 vColor;
in vec4 vOutline;
uniform sampler2D uTexture;
uniform float uText;
uniform float uGreyscale;
out vec4 fragColor;
void main() {
    vec4 texel = texture(uTexture, vUv);
    vec4 c;
    if (uText > 0.5) {
        float fill = texel.r;
        float outline = texel.g * vOutline.a;
        c.rgb = mix(vOutline.rgb, vColor.rgb, fill);
        c.a = max(fill * vColor.a, outline);
    } else {
        c = texel * vColor;
    }
    float grey = dot(c.rgb, vec3(0.299, 0.587, 0.114));
    c.rgb = mix(c.rgb, vec3(grey), uGreyscale);
    fragColor = c;
}
)";

const char* const kBaselineInterfaceFragment = R"(#version 300 es
precision mediump float;
in vec2 vUv;
in vec4 vColor;
in vec4 vOutline;
in vec4 vEffect;
uniform sampler2D uSprites;
uniform sampler2D uGlyphs;
out vec4 fragColor;
void main() {
    vec4 c;
    if (vEffect.x > 0.5) {
        vec2 dx = dFdx(vUv) * 0.25;
        vec2 dy = dFdy(vUv) * 0.25;
        vec2 t = texture(uGlyphs, vUv + dx + dy).rg + texture(uGlyphs, vUv - dx + dy).rg
               + texture(uGlyphs, vUv + dx - dy).rg + texture(uGlyphs, vUv - dx - dy).rg;
        t *= 0.25;
        float fill = t.r * vColor.a;
        float edge = t.g * vOutline.a * (1.0 - fill);
        float a = fill + edge;
        c = vec4((vColor.rgb * fill + vOutline.rgb * edge) / max(a, 0.0001), a);
    } else {
        c = texture(uSprites, vUv) * vColor;
    }
    float grey = dot(c.rgb, vec3(0.299, 0.587, 0.114));
    c.rgb = mix(c.rgb, vec3(grey), vEffect.y);
    fragColor = c;
}
)";

}  // namespace

// Starts from a default ProgramSources and overwrites fields one by one. A field not assigned here
// keeps its default, so a program added to the struct later joins the baseline only once it is set
// below. The strings are constants with static lifetime, so they outlive the returned value.
engine::render::ProgramSources BaselinePrograms() {
    engine::render::ProgramSources programs;
    programs.meshVertex = kBaselineMeshVertex;
    programs.litFragment = kBaselineLitFragment;
    // Plain surfaces run the full lit shader too. With both look w values at 0, the glow adds
    // nothing and the flash leaves the colour as it was, but the work for them is still done.
    programs.plainLitFragment = kBaselineLitFragment;
    programs.unlitFragment = kBaselineUnlitFragment;
    programs.waterFragment = kBaselineWaterFragment;
    // The volcano's sea was drawn as tinted water then.
    programs.lavaFragment = kBaselineWaterFragment;
    // Sprites and text share one source, told apart by the uText uniform, so the two cannot mix in
    // one draw as they can in the interface shader.
    programs.spriteFragment = kBaselineSpriteFragment;
    programs.textFragment = kBaselineSpriteFragment;
    // One source serves all three interface fields. It declares both uSprites and uGlyphs
    // whichever field it is used for, and vEffect.x decides which is sampled.
    programs.interfaceSpriteFragment = kBaselineInterfaceFragment;
    programs.interfaceColourSpriteFragment = kBaselineInterfaceFragment;
    programs.interfaceGlyphFragment = kBaselineInterfaceFragment;
    return programs;
}

#include "engine/render/renderer.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>
#include <limits>
#include <optional>
#include <tuple>

#include "engine/render/gl.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/render_error.h"
#include "engine/render/shader.h"
#include "engine/render/shader_sources.h"
#include "engine/render/texture.h"
#include "engine/render/vertex_layout.h"

namespace engine::render {

namespace {

// Uniform locations of one mesh program, looked up once.
struct MeshProgram {
    explicit MeshProgram(Shader program) : shader(std::move(program)) {
        viewProjection = shader.Uniform("uViewProjection");
        partMatrices = shader.Uniform("uPartMatrices");
        shadowMatrix = shader.Uniform("uShadowMatrix");
        texture = shader.Uniform("uTexture");
        shadowMap = shader.Uniform("uShadowMap");
        shadowOn = shader.Uniform("uShadowOn");
        shadowStrength = shader.Uniform("uShadowStrength");
        shadowTexel = shader.Uniform("uShadowTexel");
        color = shader.Uniform("uColor");
        tint = shader.Uniform("uTint");
        greyscale = shader.Uniform("uGreyscale");
        sunDirection = shader.Uniform("uSunDirection");
        sunColor = shader.Uniform("uSunColor");
        skyColor = shader.Uniform("uSkyColor");
        groundColor = shader.Uniform("uGroundColor");
        viewport = shader.Uniform("uViewport");
        vignette = shader.Uniform("uVignette");
        cameraPosition = shader.Uniform("uCameraPosition");
        time = shader.Uniform("uTime");
        fogColor = shader.Uniform("uFogColor");
        fogRange = shader.Uniform("uFogRange");
        eye = shader.Uniform("uEye");
    }
    Shader shader;
    int viewProjection, partMatrices, shadowMatrix, texture, shadowMap, shadowOn, shadowStrength, shadowTexel, color,
        tint, greyscale, sunDirection, sunColor, skyColor, groundColor, viewport, vignette, cameraPosition, time,
        fogColor, fogRange, eye;
};

// The texture unit of the frame's part matrices; the surface's image takes unit 0 and the sun's shadow map unit 1.
constexpr int kPartUnit = 2;
// The table of part matrices is a float texture of 1024 texels a row, four a matrix, as the programs read it.
constexpr int kPartTexelsPerRow = 1024;
constexpr int kPartsPerRow = kPartTexelsPerRow / 4;

Vec3 Rgb(Color c, float k = 1.0f) {
    return Vec3(c.r, c.g, c.b) * k;
}

const glm::mat4 kIdentity(1.0f);

// What of a material the copies of one draw must share; two materials with equal looks draw the same, so renderers
// with materials of their own (ground cubes, units that can flash) still share draws while they look alike. The lit
// programs read each copy's colour, tint, flash and glow from its instance, so a lit look keeps only whether any
// of those flashes or glows, which picks the program; the unlit and water programs read them once a draw.
struct Look {
    int shader;
    const Texture* texture;
    float r, g, b, a, tintR, tintG, tintB, greyscale, hit, buff;
    bool effects;
    auto Tie() const {
        return std::tie(shader, texture, r, g, b, a, tintR, tintG, tintB, greyscale, hit, buff, effects);
    }
    bool operator<(const Look& other) const { return Tie() < other.Tie(); }
    bool operator==(const Look& other) const { return Tie() == other.Tie(); }
};

Look LookOf(const DrawItem& item) {
    const Material& m = *item.material;
    const Color c = m.color();
    const Color tint = m.tint();
    const float hit = m.GetFloat(ShaderProperty::kHitColorIntensity);
    const float buff = m.GetFloat(ShaderProperty::kBuffColorIntensity);
    Look look{static_cast<int>(m.shader()),
              m.texture() ? m.texture().get() : item.texture,
              c.r,
              c.g,
              c.b,
              c.a,
              tint.r,
              tint.g,
              tint.b,
              m.GetFloat(ShaderProperty::kGreyscale),
              hit,
              buff,
              hit != 0 || buff != 0};
    if (m.shader() == ShaderKind::Lit)
        look.r = look.g = look.b = look.tintR = look.tintG = look.tintB = look.hit = look.buff = 0;
    return look;
}

// Opaque items that share one draw, with the distance of the nearest from the eye and the place of the first in
// the frame's list.
struct OpaqueRun {
    float distance;
    size_t first;
    size_t begin, end;
};

}  // namespace

struct Renderer::Impl {
    explicit Impl(const ProgramSources& programs)
        : lit(Shader("lit", programs.meshVertex, programs.litFragment)),
          plainLit(Shader("plain lit", programs.meshVertex, programs.plainLitFragment)),
          unlit(Shader("unlit", programs.meshVertex, programs.unlitFragment)),
          water(Shader("water", programs.meshVertex, programs.waterFragment)),
          lava(Shader("lava", programs.meshVertex, programs.lavaFragment)),
          depth("depth", programs.depthVertex, programs.depthFragment),
          sprite("sprite", programs.spriteVertex, programs.spriteFragment) {
        if (programs.textFragment != programs.spriteFragment)
            text.emplace("text", programs.spriteVertex, programs.textFragment);
        Image white(1, 1);
        white.Set(0, 0, {1, 1, 1, 1});
        whiteTexture = std::make_unique<Texture>(white);

        BuildVertexArray(spriteVao, spriteVertices, spriteIndices, sizeof(SpriteVertex),
                         {{3, GL_FLOAT, false, offsetof(SpriteVertex, position)},
                          {2, GL_FLOAT, false, offsetof(SpriteVertex, uv)},
                          {4, GL_UNSIGNED_BYTE, true, offsetof(SpriteVertex, color)},
                          {4, GL_UNSIGNED_BYTE, true, offsetof(SpriteVertex, outline)}});
        glBindVertexArray(0);
        GLuint names[1];
        glGenBuffers(1, names);
        instances = GlBuffer(names[0]);
    }

    // Uploads a pass's copies in the order given, so that a run of the order is a run of the buffer.
    void UploadInstances(const std::vector<DrawItem>& items, const std::vector<size_t>& order) {
        instanceScratch.clear();
        for (size_t index : order) {
            const DrawItem& item = items[index];
            // The table starts with an identity, which plain meshes read as their one part.
            const float firstPart = item.partCount == 0 ? 0.0f : static_cast<float>(item.firstPart + 1);
            const Material& m = *item.material;
            const Color c = m.color(), tint = m.tint();
            instanceScratch.push_back({item.model, firstPart,
                                       Vec4(c.r, c.g, c.b, m.GetFloat(ShaderProperty::kHitColorIntensity)),
                                       Vec4(tint.r, tint.g, tint.b, m.GetFloat(ShaderProperty::kBuffColorIntensity))});
        }
        glBindBuffer(GL_ARRAY_BUFFER, instances.get());
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instanceScratch.size() * sizeof(MeshInstance)),
                     instanceScratch.data(), GL_STREAM_DRAW);
    }

    // Puts the frame's part matrices, after one identity, into the table the programs read, and binds it.
    void UploadParts(const std::vector<glm::mat4>& parts) {
        const size_t count = parts.size() + 1;
        const int rows = static_cast<int>((count + kPartsPerRow - 1) / kPartsPerRow);
        if (maxTextureSize == 0)
            glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxTextureSize);
        if (rows > maxTextureSize)
            throw RenderError("a frame holds more part matrices than the part table can");
        partScratch.clear();
        partScratch.push_back(kIdentity);
        partScratch.insert(partScratch.end(), parts.begin(), parts.end());
        partScratch.resize(static_cast<size_t>(rows) * kPartsPerRow, kIdentity);
        glActiveTexture(GL_TEXTURE0 + kPartUnit);
        if (!partTexture) {
            GLuint name = 0;
            glGenTextures(1, &name);
            partTexture = GlTexture(name);
            glBindTexture(GL_TEXTURE_2D, name);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        }
        glBindTexture(GL_TEXTURE_2D, partTexture.get());
        if (rows > partRows) {
            glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA32F, kPartTexelsPerRow, rows, 0, GL_RGBA, GL_FLOAT,
                         partScratch.data());
            partRows = rows;
        } else {
            glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, kPartTexelsPerRow, rows, GL_RGBA, GL_FLOAT, partScratch.data());
        }
    }

    void EnsureShadowMap(int size) {
        if (shadowSize == size)
            return;
        GLuint name = 0;
        glGenTextures(1, &name);
        shadowTexture = GlTexture(name);
        glBindTexture(GL_TEXTURE_2D, name);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, size, size, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT,
                     nullptr);
        // Comparison sampling with linear filtering blends four depth tests per tap: soft edges for little cost.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
        glGenFramebuffers(1, &name);
        shadowFramebuffer = GlFramebuffer(name);
        glBindFramebuffer(GL_FRAMEBUFFER, name);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, shadowTexture.get(), 0);
        GLenum none = GL_NONE;
        glDrawBuffers(1, &none);
        glReadBuffer(GL_NONE);
        if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
            throw RenderError("shadow map framebuffer is incomplete");
        shadowSize = size;
    }

    MeshProgram lit, plainLit, unlit, water, lava;
    Shader depth;
    // World images, and text when it has no program of its own.
    Shader sprite;
    std::optional<Shader> text;
    std::unique_ptr<Texture> whiteTexture;
    GlTexture shadowTexture;
    GlFramebuffer shadowFramebuffer;
    int shadowSize = 0;
    GlVertexArray spriteVao;
    GlBuffer spriteVertices;
    GlBuffer spriteIndices;
    size_t spriteIndexQuads = 0;
    std::vector<size_t> visible, transparent, casters, ordered;
    std::vector<OpaqueRun> runs;
    std::vector<Look> looks;  // by item, for sorting and batching
    std::vector<SpriteVertex> spriteScratch;
    std::vector<std::uint32_t> indexScratch;
    GlBuffer instances;
    std::vector<MeshInstance> instanceScratch;
    GlTexture partTexture;
    int partRows = 0;
    int maxTextureSize = 0;
    std::vector<glm::mat4> partScratch;
};

Renderer::Renderer(const ProgramSources& programs) : impl_(std::make_unique<Impl>(programs)) {}
Renderer::~Renderer() = default;

void Renderer::Render(const DrawList& list, const RenderCamera& camera, const Lighting& lighting, int viewportWidth,
                      int viewportHeight) {
    RenderInto(0, viewportWidth, viewportHeight, list, camera, lighting);
}

void Renderer::Render(const DrawList& list, const RenderCamera& camera, const Lighting& lighting,
                      RenderTexture& target) {
    target.Bind();
    GLint framebuffer = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &framebuffer);
    RenderInto(static_cast<unsigned int>(framebuffer), target.width(), target.height(), list, camera, lighting);
}

void Renderer::Finish() const {
    glFinish();
}

namespace {

// The part of the ground the camera sees, as a centre and radius, for fitting the shadow map.
std::pair<Vec3, float> GroundFootprint(const RenderCamera& camera) {
    glm::mat4 inverse = glm::inverse(camera.viewProjection());
    Vec3 lo(1e9f), hi(-1e9f);
    for (float x : {-1.0f, 1.0f})
        for (float y : {-1.0f, 1.0f}) {
            Vec4 nearPoint = inverse * Vec4(x, y, -1, 1), farPoint = inverse * Vec4(x, y, 1, 1);
            Vec3 a = Vec3(nearPoint) / nearPoint.w, b = Vec3(farPoint) / farPoint.w;
            Vec3 direction = b - a;
            float reach = 90.0f;
            Vec3 hit = a + glm::normalize(direction) * reach;
            if (direction.y < -1e-4f) {
                float t = -a.y / direction.y;
                if (t > 0)
                    hit = a + direction * std::min(t, reach / glm::length(direction));
            }
            lo = glm::min(lo, hit);
            hi = glm::max(hi, hit);
        }
    Vec3 center = (lo + hi) * 0.5f;
    center.y = 0;
    float radius = glm::length(Vec2(hi.x - lo.x, hi.z - lo.z)) * 0.5f;
    return {center, std::min(radius, 70.0f)};
}

glm::mat4 LightMatrix(const RenderCamera& camera, const Lighting& lighting) {
    auto [center, radius] = GroundFootprint(camera);
    if (lighting.shadowRadius > 0) {
        center = lighting.shadowCenter;
        radius = lighting.shadowRadius;
    }
    Vec3 direction = glm::normalize(lighting.sunDirection);
    Vec3 up = std::abs(direction.y) > 0.99f ? Vec3(0, 0, 1) : Vec3(0, 1, 0);
    glm::mat4 view = glm::lookAtLH(center - direction * 80.0f, center, up);
    // Snap to whole texels so the shadow edges do not crawl when the camera moves.
    float texel = 2.0f * radius / static_cast<float>(std::max(lighting.shadowMapSize, 1));
    Vec4 origin = view * Vec4(0, 0, 0, 1);
    Vec2 snap = Vec2(std::round(origin.x / texel) * texel - origin.x, std::round(origin.y / texel) * texel - origin.y);
    view = glm::translate(glm::mat4(1.0f), Vec3(snap, 0)) * view;
    glm::mat4 projection = glm::orthoLH_NO(-radius, radius, -radius, radius, 1.0f, 200.0f);
    return projection * view;
}

// What a draw's program reads of its material once for all its copies (the lit programs take colour and tint from
// each copy instead).
void SetMaterialUniforms(const MeshProgram& p, const Material& material, const Texture* itemTexture,
                         const Texture& white) {
    Color c = material.color();
    glUniform4f(p.color, c.r, c.g, c.b, c.a);
    Color t = material.tint();
    glUniform3f(p.tint, t.r, t.g, t.b);
    glUniform1f(p.greyscale, material.GetFloat(ShaderProperty::kGreyscale));
    const Texture* texture = material.texture() ? material.texture().get() : itemTexture;
    (texture != nullptr ? *texture : white).Bind(0);
}

}  // namespace

void Renderer::RenderInto(unsigned int framebuffer, int width, int height, const DrawList& list,
                          const RenderCamera& camera, const Lighting& lighting) {
    Impl& r = *impl_;
    stats_ = {};
    const auto& items = list.items();
    Frustum frustum(camera.viewProjection());

    r.visible.clear();
    r.transparent.clear();
    r.looks.resize(items.size());
    for (size_t i = 0; i < items.size(); ++i) {
        const DrawItem& item = items[i];
        if (item.mesh != nullptr && item.material != nullptr)
            r.looks[i] = LookOf(item);
        if (item.mesh == nullptr || item.material == nullptr || !camera.cullingMask.Contains(item.layer) ||
            !frustum.Intersects(item.worldBounds)) {
            ++stats_.culled;
            continue;
        }
        (item.material->transparent() ? r.transparent : r.visible).push_back(i);
    }

    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glEnable(GL_CULL_FACE);
    glFrontFace(GL_CCW);
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);

    // Shadow pass: depth from the sun over the part of the ground in view.
    glm::mat4 lightMatrix(1.0f);
    bool shadows = lighting.shadows && lighting.shadowMapSize > 0;
    // A new shadow map is bound where it is made, so it comes before the part table takes its unit.
    if (shadows)
        r.EnsureShadowMap(lighting.shadowMapSize);
    r.UploadParts(list.partMatrices());
    if (shadows) {
        lightMatrix = LightMatrix(camera, lighting);
        Frustum lightFrustum(lightMatrix);
        glBindFramebuffer(GL_FRAMEBUFFER, r.shadowFramebuffer.get());
        glViewport(0, 0, r.shadowSize, r.shadowSize);
        glClear(GL_DEPTH_BUFFER_BIT);
        // Casters leave the map's outermost texels clear, so that a lookup past the edge, which clamps to them, finds
        // the sun and the programs need not test whether a point lies on the map.
        glEnable(GL_SCISSOR_TEST);
        glScissor(1, 1, r.shadowSize - 2, r.shadowSize - 2);
        glCullFace(GL_FRONT);  // back faces in the map keep lit faces free of self-shadow speckles
        r.depth.Use();
        glUniformMatrix4fv(r.depth.Uniform("uViewProjection"), 1, GL_FALSE, glm::value_ptr(lightMatrix));
        glUniform1i(r.depth.Uniform("uPartMatrices"), kPartUnit);
        r.casters.clear();
        for (size_t i = 0; i < items.size(); ++i) {
            const DrawItem& item = items[i];
            if (item.castShadows && item.mesh != nullptr && item.material != nullptr && !item.material->transparent() &&
                camera.cullingMask.Contains(item.layer) && lightFrustum.Intersects(item.worldBounds))
                r.casters.push_back(i);
        }
        // Depth does not care about materials or poses: group by mesh alone so copies share a draw.
        std::stable_sort(r.casters.begin(), r.casters.end(),
                         [&](size_t a, size_t b) { return items[a].mesh < items[b].mesh; });
        r.UploadInstances(items, r.casters);
        for (size_t begin = 0; begin < r.casters.size();) {
            size_t end = begin + 1;
            while (end < r.casters.size() && items[r.casters[begin]].mesh == items[r.casters[end]].mesh)
                ++end;
            const DrawItem& item = items[r.casters[begin]];
            item.mesh->Draw(r.instances.get(), static_cast<int>(begin), static_cast<int>(end - begin));
            ++stats_.shadowDrawCalls;
            stats_.shadowTriangles += static_cast<int>(item.mesh->triangleCount() * (end - begin));
            begin = end;
        }
        glCullFace(GL_BACK);
        glDisable(GL_SCISSOR_TEST);
    }

    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glViewport(0, 0, width, height);
    if (camera.clear) {
        glClearColor(camera.clearColor.r, camera.clearColor.g, camera.clearColor.b, camera.clearColor.a);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }

    glm::mat4 viewProjection = camera.viewProjection();
    Vec3 sunDirection = glm::normalize(lighting.sunDirection);
    const bool haze = lighting.fogEnd > lighting.fogStart;
    auto setFrame = [&](const MeshProgram& p) {
        p.shader.Use();
        glUniformMatrix4fv(p.viewProjection, 1, GL_FALSE, glm::value_ptr(viewProjection));
        glUniformMatrix4fv(p.shadowMatrix, 1, GL_FALSE, glm::value_ptr(lightMatrix));
        glUniform1i(p.texture, 0);
        glUniform1i(p.shadowMap, 1);
        glUniform1f(p.shadowOn, shadows ? 1.0f : 0.0f);
        // Without a map the strength is nought, so the programs' lookup, whatever it finds, leaves the sun whole.
        glUniform1f(p.shadowStrength, shadows ? lighting.shadowStrength : 0.0f);
        // No shipped program reads the texel size any more; the draw benchmarks' earlier programs still do.
        glUniform2f(p.shadowTexel, 1.0f / static_cast<float>(std::max(r.shadowSize, 1)),
                    1.0f / static_cast<float>(std::max(r.shadowSize, 1)));
        glUniform3fv(p.sunDirection, 1, glm::value_ptr(sunDirection));
        glUniform3fv(p.sunColor, 1, glm::value_ptr(Rgb(lighting.sunColor, lighting.sunIntensity)));
        glUniform3fv(p.skyColor, 1, glm::value_ptr(Rgb(lighting.skyColor, lighting.ambientIntensity)));
        glUniform3fv(p.groundColor, 1, glm::value_ptr(Rgb(lighting.groundColor, lighting.ambientIntensity)));
        glUniform2f(p.viewport, static_cast<float>(width), static_cast<float>(height));
        glUniform1f(p.vignette, camera.vignette);
        glUniform3fv(p.cameraPosition, 1, glm::value_ptr(camera.position));
        glUniform1f(p.time, time_);
        glUniform3fv(p.fogColor, 1, glm::value_ptr(Rgb(lighting.fogColor)));
        glUniform2f(p.fogRange, haze ? lighting.fogStart : 1e8f, haze ? lighting.fogEnd : 2e8f);
        glUniform3fv(p.eye, 1, glm::value_ptr(camera.position));
        glUniform1i(p.partMatrices, kPartUnit);
    };
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, shadows ? r.shadowTexture.get() : 0);

    // Most lit surfaces have no glow, flash, grey or haze, and a program without them.
    auto programOf = [&](ShaderKind kind, const Look& look) -> MeshProgram& {
        if (kind == ShaderKind::Lit)
            return haze || look.effects || look.greyscale != 0 ? r.lit : r.plainLit;
        if (kind == ShaderKind::Water)
            return r.water;
        return kind == ShaderKind::Lava ? r.lava : r.unlit;
    };
    // Items that share one instanced draw: one mesh with one look, each copy in its own pose.
    auto runEnd = [&](const std::vector<size_t>& order, size_t begin) {
        size_t end = begin + 1;
        const size_t first = order[begin];
        while (end < order.size() && items[order[end]].mesh == items[first].mesh &&
               r.looks[order[end]] == r.looks[first])
            ++end;
        return end;
    };
    auto drawItems = [&](const std::vector<size_t>& order, bool instancing) {
        const MeshProgram* program = nullptr;
        std::optional<Look> look;
        r.UploadInstances(items, order);
        for (size_t begin = 0; begin < order.size();) {
            const DrawItem& item = items[order[begin]];
            size_t end = instancing ? runEnd(order, begin) : begin + 1;
            MeshProgram& wanted = programOf(item.material->shader(), r.looks[order[begin]]);
            if (&wanted != program) {
                program = &wanted;
                setFrame(wanted);
                look.reset();
            }
            if (!look || !(*look == r.looks[order[begin]])) {
                look = r.looks[order[begin]];
                SetMaterialUniforms(*program, *item.material, item.texture, *r.whiteTexture);
            }
            item.mesh->Draw(r.instances.get(), static_cast<int>(begin), static_cast<int>(end - begin));
            ++stats_.drawCalls;
            stats_.triangles += static_cast<int>(item.mesh->triangleCount() * (end - begin));
            begin = end;
        }
    };

    // Opaque: grouped by program, texture and look, then mesh, so that copies share a draw.
    std::stable_sort(r.visible.begin(), r.visible.end(), [&](size_t a, size_t b) {
        return std::tie(r.looks[a], items[a].mesh) < std::tie(r.looks[b], items[b].mesh);
    });
    // Then the runs nearest first, so that the depth test turns hidden pixels away before they are shaded; the runs
    // stay whole, so the draw calls are the same.
    r.runs.clear();
    for (size_t begin = 0; begin < r.visible.size();) {
        const size_t end = runEnd(r.visible, begin);
        float nearest = std::numeric_limits<float>::max();
        for (size_t i = begin; i < end; ++i)
            nearest = std::min(nearest, glm::distance(items[r.visible[i]].worldBounds.center, camera.position));
        r.runs.push_back({nearest, r.visible[begin], begin, end});
        begin = end;
    }
    // Runs as near as each other keep the order of the frame's list, not that of their meshes' and textures'
    // addresses: where two such runs' faces meet at one depth the later one shows, and addresses differ from one
    // run of the game to the next.
    std::sort(r.runs.begin(), r.runs.end(), [](const OpaqueRun& a, const OpaqueRun& b) {
        return std::tie(a.distance, a.first) < std::tie(b.distance, b.first);
    });
    r.ordered.clear();
    for (const OpaqueRun& run : r.runs)
        r.ordered.insert(r.ordered.end(), r.visible.begin() + static_cast<std::ptrdiff_t>(run.begin),
                         r.visible.begin() + static_cast<std::ptrdiff_t>(run.end));
    drawItems(r.ordered, true);

    // Transparent: far to near.
    std::sort(r.transparent.begin(), r.transparent.end(), [&](size_t a, size_t b) {
        return glm::distance(items[a].worldBounds.center, camera.position) >
               glm::distance(items[b].worldBounds.center, camera.position);
    });
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    drawItems(r.transparent, false);  // back to front matters more than batching here

    // Sprites and text: build the frame's quads once, turning billboards to the camera.
    const auto& runs = list.spriteRuns();
    if (!runs.empty()) {
        r.spriteScratch = list.spriteVertices();
        Vec3 right(camera.view[0][0], camera.view[1][0], camera.view[2][0]);
        Vec3 up(camera.view[0][1], camera.view[1][1], camera.view[2][1]);
        for (const auto& board : list.billboards())
            for (std::uint32_t q = board.firstQuad; q < board.firstQuad + board.quadCount; ++q)
                for (int k = 0; k < 4; ++k) {
                    SpriteVertex& v = r.spriteScratch[q * 4 + static_cast<size_t>(k)];
                    v.position = board.anchor + right * v.position.x + up * v.position.y;
                }
        size_t quads = r.spriteScratch.size() / 4;
        glBindVertexArray(r.spriteVao.get());
        glBindBuffer(GL_ARRAY_BUFFER, r.spriteVertices.get());
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(r.spriteScratch.size() * sizeof(SpriteVertex)),
                     r.spriteScratch.data(), GL_STREAM_DRAW);
        if (quads > r.spriteIndexQuads) {
            r.indexScratch.clear();
            for (std::uint32_t q = 0; q < quads; ++q)
                r.indexScratch.insert(r.indexScratch.end(), {q * 4, q * 4 + 1, q * 4 + 2, q * 4, q * 4 + 2, q * 4 + 3});
            glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, r.spriteIndices.get());
            glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(r.indexScratch.size() * 4),
                         r.indexScratch.data(), GL_STATIC_DRAW);
            r.spriteIndexQuads = quads;
        }
        glDisable(GL_CULL_FACE);
        std::vector<const SpriteBatchRun*> world, screen;
        for (const SpriteBatchRun& run : runs)
            if (camera.cullingMask.Contains(run.layer))
                (run.world ? world : screen).push_back(&run);
        std::stable_sort(world.begin(), world.end(), [&](const SpriteBatchRun* a, const SpriteBatchRun* b) {
            return glm::distance(a->sortPoint, camera.position) > glm::distance(b->sortPoint, camera.position);
        });
        auto drawRuns = [&](const std::vector<const SpriteBatchRun*>& order, const glm::mat4& matrix) {
            const Shader* program = nullptr;
            for (size_t begin = 0; begin < order.size();) {
                const SpriteBatchRun* run = order[begin];
                // Runs drawn one after another from one stretch of quads, alike in texture and mode, draw as one:
                // the quads keep their order, so the picture is the same (many particle effects share a texture).
                std::uint32_t runQuads = run->quadCount;
                size_t end = begin + 1;
                while (end < order.size() && order[end]->texture == run->texture && order[end]->text == run->text &&
                       order[end]->greyscale == run->greyscale && order[end]->firstQuad == run->firstQuad + runQuads) {
                    runQuads += order[end]->quadCount;
                    ++end;
                }
                const Shader& wanted = run->text && r.text ? *r.text : r.sprite;
                if (&wanted != program) {
                    program = &wanted;
                    wanted.Use();
                    glUniform1i(wanted.Uniform("uTexture"), 0);
                    glUniformMatrix4fv(wanted.Uniform("uViewProjection"), 1, GL_FALSE, glm::value_ptr(matrix));
                }
                run->texture->Bind(0);
                glUniform1f(program->Uniform("uText"), run->text ? 1.0f : 0.0f);
                glUniform1f(program->Uniform("uGreyscale"), run->greyscale ? 1.0f : 0.0f);
                glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(runQuads * 6), GL_UNSIGNED_INT,
                               reinterpret_cast<const void*>(static_cast<size_t>(run->firstQuad) * 6 * 4));
                ++stats_.drawCalls;
                stats_.triangles += static_cast<int>(runQuads * 2);
                begin = end;
            }
        };
        drawRuns(world, viewProjection);
        glDisable(GL_DEPTH_TEST);
        drawRuns(screen,
                 glm::orthoLH_NO(0.0f, static_cast<float>(width), 0.0f, static_cast<float>(height), -1.0f, 1.0f));
        glEnable(GL_DEPTH_TEST);
        glEnable(GL_CULL_FACE);
    }
    stats_.drawCalls += stats_.shadowDrawCalls;
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glBindVertexArray(0);
}

}  // namespace engine::render

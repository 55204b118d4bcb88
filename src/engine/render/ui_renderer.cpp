/*
 * Draws an interface mesh in one pass over a window or render texture. DrawInto first brings sheet
 * and glyph textures up to date, then uploads all vertices, orders the quads into runs and uploads
 * one index buffer for them. Only then does it walk the batches, setting depth test, clip and
 * textures for each and drawing its runs. Impl holds the programs, buffers and scratch lists,
 * which are reused from frame to frame.
 */
#include "engine/render/ui_renderer.h"

#include <cmath>
#include <cstddef>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>
#include <optional>
#include <vector>

#include "engine/render/gl.h"
#include "engine/render/image.h"
#include "engine/render/render_error.h"
#include "engine/render/shader.h"
#include "engine/render/shader_sources.h"
#include "engine/render/texture.h"
#include "engine/render/ui_glyph_font.h"
#include "engine/render/ui_kind_order.h"
#include "engine/render/vertex_layout.h"
#include "engine/ui/sprite.h"

namespace engine::render {

namespace {

// The GPU copy of a sprite sheet, with the sheet version it was made from.
struct UploadedSheet {
    std::unique_ptr<Texture> texture;
    std::uint64_t version = 0;
};

// One interface program with its uniforms.
struct UiProgram {
    UiProgram(const char* name, const char* vertex, const char* fragment) : shader(name, vertex, fragment) {
        matrix = shader.Uniform("uMatrix");
        sprites = shader.Uniform("uSprites");
        glyphs = shader.Uniform("uGlyphs");
    }
    Shader shader;
    int matrix, sprites, glyphs;
};

}  // namespace

struct UiRenderer::Impl {
    explicit Impl(const ProgramSources& programs)
        : sprite("interface sprites", programs.interfaceVertex, programs.interfaceSpriteFragment) {
        // A program of its own is built only where its fragment source differs from the sprite
        // one; an empty optional sends those quads to sprite.
        if (programs.interfaceGlyphFragment != programs.interfaceSpriteFragment)
            glyph.emplace("interface glyphs", programs.interfaceVertex, programs.interfaceGlyphFragment);
        if (programs.interfaceColourSpriteFragment != programs.interfaceSpriteFragment)
            colourSprite.emplace("interface colour sprites", programs.interfaceVertex,
                                 programs.interfaceColourSpriteFragment);
        // Bound wherever a batch has no sheet or no font, so both texture units hold something to
        // sample.
        Image white(1, 1);
        white.Set(0, 0, {1, 1, 1, 1});
        whiteTexture = std::make_unique<Texture>(white);
        BuildVertexArray(vao, vertices, indices, sizeof(UiVertex),
                         {{3, GL_FLOAT, false, offsetof(UiVertex, position)},
                          {2, GL_FLOAT, false, offsetof(UiVertex, uv)},
                          {4, GL_UNSIGNED_BYTE, true, offsetof(UiVertex, color)},
                          {4, GL_UNSIGNED_BYTE, true, offsetof(UiVertex, outline)},
                          {4, GL_UNSIGNED_BYTE, true, offsetof(UiVertex, effect)}});
        // Unbound so that later buffer bindings elsewhere cannot change this vertex array.
        glBindVertexArray(0);
    }

    // The program for sprites, or for both kinds when glyphs have none of their own.
    UiProgram sprite;
    std::optional<UiProgram> glyph;
    std::optional<UiProgram> colourSprite;  // for sprites none of which is greyed
    std::unique_ptr<Texture> whiteTexture;
    GlVertexArray vao;
    GlBuffer vertices;
    GlBuffer indices;
    std::vector<std::uint32_t> order;  // quads in drawing order
    std::vector<UiKindRun> runs;
    // Taken from the total number of runs so far: batches with 2 runs and 1 run give 2 and 3.
    std::vector<std::size_t> batchRuns;  // where each batch's runs end
    std::vector<std::uint32_t> indexScratch;
    std::unordered_map<ObjectId, UploadedSheet> sheets;

    // The program for a run of quads in drawing order.
    const UiProgram& ProgramFor(const UiKindRun& kind, const UiMesh& mesh) const {
        if (kind.glyphs && glyph)
            return *glyph;
        if (kind.glyphs || !colourSprite)
            return sprite;
        for (std::uint32_t i = kind.first; i < kind.first + kind.count; ++i)
            if (mesh.vertices[static_cast<std::size_t>(order[i]) * 4].effect[1] != 0)
                return sprite;
        return *colourSprite;
    }
};

UiRenderer::UiRenderer(const ProgramSources& programs) : impl_(std::make_unique<Impl>(programs)) {}
UiRenderer::~UiRenderer() = default;

void UiRenderer::Draw(const UiMesh& mesh, int width, int height, const glm::mat4& worldViewProjection) {
    DrawInto(0, width, height, mesh, worldViewProjection);
}

void UiRenderer::Draw(const UiMesh& mesh, RenderTexture& target, const glm::mat4& worldViewProjection) {
    // Bound first so that GL can be asked for the framebuffer's name, which DrawInto expects.
    target.Bind();
    GLint framebuffer = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &framebuffer);
    DrawInto(static_cast<unsigned int>(framebuffer), target.width(), target.height(), mesh, worldViewProjection);
}

// Uploads again only when the sheet's version has changed. A sheet of unchanged size refills its
// texture; a new size gets a new one. The texture test comes first because a fresh entry's
// version, 0, says nothing about what was uploaded.
const Texture& UiRenderer::SheetTexture(const SpriteSheet& sheet) {
    auto& entry = impl_->sheets[sheet.id()];
    if (!entry.texture || entry.version != sheet.version()) {
        Image image(sheet.width(), sheet.height());
        image.rgba = sheet.rgba();
        if (entry.texture && entry.texture->width() == sheet.width() && entry.texture->height() == sheet.height())
            entry.texture->Update(image);
        else
            entry.texture = std::make_unique<Texture>(image, TextureFilter::Linear);
        entry.version = sheet.version();
    }
    return *entry.texture;
}

void UiRenderer::DrawInto(unsigned int framebuffer, int width, int height, const UiMesh& mesh,
                          const glm::mat4& worldViewProjection) {
    Impl& r = *impl_;
    // Reset before the early return, so an empty mesh reports no draws.
    drawCalls_ = 0;
    triangles_ = 0;
    if (mesh.batches.empty())
        return;
    // Textures first: a font atlas may grow while the mesh was built.
    for (const UiBatch& batch : mesh.batches) {
        if (batch.sheet != nullptr)
            SheetTexture(*batch.sheet);
        if (batch.font != nullptr) {
            // Checked for every batch before anything is drawn, which is what lets the draw loop
            // use a plain static_cast.
            auto* glyphs = dynamic_cast<UiGlyphFont*>(batch.font);
            if (glyphs == nullptr)
                throw RenderError("the interface renderer draws only glyph-atlas fonts");
            glyphs->atlas().texture();  // uploads new glyphs now, before textures are bound for drawing
        }
    }

    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glViewport(0, 0, width, height);
    // Must come before the index buffer is bound below, as GL stores that binding in the current
    // vertex array.
    glBindVertexArray(r.vao.get());
    glBindBuffer(GL_ARRAY_BUFFER, r.vertices.get());
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.vertices.size() * sizeof(UiVertex)),
                 mesh.vertices.data(), GL_STREAM_DRAW);
    // Quads in drawing order, runs of one kind a draw each (a whole batch, when one program draws both kinds).
    r.order.clear();
    r.runs.clear();
    r.batchRuns.clear();
    for (std::size_t b = 0; b < mesh.batches.size(); ++b) {
        const UiBatch& batch = mesh.batches[b];
        if (r.glyph) {
            OrderBatchByKind(mesh, batch, r.order, r.runs, b > 0 ? &mesh.batches[b - 1] : nullptr);
        } else {
            // Without a glyph program the batch stays whole and in its own order; the false flag
            // then says nothing about the kinds inside.
            r.runs.push_back({false, static_cast<std::uint32_t>(r.order.size()), batch.quadCount});
            for (std::uint32_t q = batch.firstQuad; q < batch.firstQuad + batch.quadCount; ++q)
                r.order.push_back(q);
        }
        r.batchRuns.push_back(r.runs.size());
    }
    r.indexScratch.clear();
    // Two triangles a quad: quad 3 gives 12, 13, 14 and 12, 14, 15. The numbers count from the
    // start of the whole vertex buffer, so no batch needs a base offset.
    for (std::uint32_t q : r.order)
        r.indexScratch.insert(r.indexScratch.end(), {q * 4, q * 4 + 1, q * 4 + 2, q * 4, q * 4 + 2, q * 4 + 3});
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, r.indices.get());
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(r.indexScratch.size() * 4), r.indexScratch.data(),
                 GL_STREAM_DRAW);

    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    // Alpha has factors of its own so that coverage adds up properly in a render texture: 0.5
    // drawn over 0 leaves 0.5, where GL_SRC_ALPHA would leave 0.25.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    // World quads are tested against the scene's depth but never write it, so they do not hide one
    // another.
    glDepthMask(GL_FALSE);
    // Maps pixels with the origin at the bottom left, as glScissor counts them, so clip rectangles
    // need no flip.
    const glm::mat4 screen =
        glm::orthoLH_NO(0.0f, static_cast<float>(width), 0.0f, static_cast<float>(height), -1.0f, 1.0f);
    const UiProgram* program = nullptr;
    bool world = false;
    // Skips the work when program and space are unchanged. Uniforms belong to a program, so a
    // switch of either sets the matrix again; the null start makes the first call always go
    // through.
    auto use = [&](const UiProgram& wanted, bool wantedWorld) {
        if (&wanted == program && wantedWorld == world)
            return;
        program = &wanted;
        world = wantedWorld;
        wanted.shader.Use();
        glUniform1i(wanted.sprites, 0);
        glUniform1i(wanted.glyphs, 1);
        glUniformMatrix4fv(wanted.matrix, 1, GL_FALSE, glm::value_ptr(world ? worldViewProjection : screen));
    };
    std::size_t run = 0;
    for (std::size_t b = 0; b < mesh.batches.size(); ++b) {
        const UiBatch& batch = mesh.batches[b];
        // Batches marked overModels skip the depth test and show in front of the scene, as screen
        // batches do.
        if (batch.world && !batch.overModels) {
            glEnable(GL_DEPTH_TEST);
            glDepthFunc(GL_LEQUAL);
        } else {
            glDisable(GL_DEPTH_TEST);
        }
        if (batch.clipped) {
            glEnable(GL_SCISSOR_TEST);
            // Rounds outwards so that partly covered pixels stay: x 10.4 with width 5.2 becomes 10
            // to 16. The max keeps sizes from going negative, which GL rejects.
            auto x0 = static_cast<GLint>(std::floor(batch.clip.x));
            auto y0 = static_cast<GLint>(std::floor(batch.clip.y));
            auto x1 = static_cast<GLint>(std::ceil(batch.clip.x + batch.clip.width));
            auto y1 = static_cast<GLint>(std::ceil(batch.clip.y + batch.clip.height));
            glScissor(x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0));
        } else {
            glDisable(GL_SCISSOR_TEST);
        }
        // A picture takes the place of the sheet on unit 0. Id 0, a missing callback or a null
        // result falls back to the sheet, or to white.
        const Texture* picture = batch.picture != 0 && pictures ? pictures(batch.picture) : nullptr;
        if (picture != nullptr)
            picture->Bind(0);
        else
            (batch.sheet != nullptr ? SheetTexture(*batch.sheet) : *r.whiteTexture).Bind(0);
        if (batch.font != nullptr)
            static_cast<UiGlyphFont*>(batch.font)->atlas().texture().Bind(1);
        else
            r.whiteTexture->Bind(1);
        // run carries on from batch to batch. A world batch whose quads all joined the previous
        // batch's last run adds none, so the loop is skipped: those quads were already drawn with
        // that batch's state.
        for (; run < r.batchRuns[b]; ++run) {
            const UiKindRun& kind = r.runs[run];
            use(r.ProgramFor(kind, mesh), batch.world);
            // The offset is in bytes, 6 indices of 4 bytes a quad: a run starting at quad 2 of the
            // order begins at byte 48.
            glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(kind.count * 6), GL_UNSIGNED_INT,
                           reinterpret_cast<const void*>(static_cast<std::size_t>(kind.first) * 6 * 4));
            ++drawCalls_;
            triangles_ += static_cast<int>(kind.count * 2);
        }
    }
    // Puts back depth testing and depth writes for the drawing that follows; the framebuffer and
    // viewport stay as set here.
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_BLEND);
    glEnable(GL_DEPTH_TEST);
    glDepthMask(GL_TRUE);
    glActiveTexture(GL_TEXTURE0);
    glBindVertexArray(0);
}

}  // namespace engine::render

#include "engine/app/presenter.h"

#include <algorithm>
#include <cmath>

#include "engine/app/runtime.h"
#include "engine/camera/camera.h"
#include "engine/camera/camera_manager.h"
#include "engine/core/color_bytes.h"
#include "engine/core/log.h"
#include "engine/particles/particle_effect.h"
#include "engine/particles/particle_manager.h"
#include "engine/render/draw_list.h"
#include "engine/render/image.h"
#include "engine/render/lighting.h"
#include "engine/render/model_icon.h"
#include "engine/render/model_library.h"
#include "engine/render/offscreen_context.h"
#include "engine/render/renderer.h"
#include "engine/render/scene_renderer.h"
#include "engine/render/texture.h"
#include "engine/render/ui_pass.h"
#include "engine/scene/world.h"
#include "engine/ui/portrait_sprites.h"

namespace engine {

namespace {

constexpr const char* kInterfaceFont = "LeagueSpartan-Bold.otf";

// A soft white dot: every particle is a tinted, faded copy of it.
render::Image SoftDot(int size) {
    render::Image image(size, size);
    float radius = static_cast<float>(size) * 0.5f;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            float d = std::hypot(static_cast<float>(x) + 0.5f - radius, static_cast<float>(y) + 0.5f - radius) / radius;
            float alpha = std::clamp(1.0f - d, 0.0f, 1.0f);
            image.Set(x, y, Color{1, 1, 1, std::min(1.0f, alpha * 1.8f)});
        }
    return image;
}

// A plain white square with hard edges, for particles drawn as scraps of paper.
render::Image Paper(int size) {
    render::Image image(size, size);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x)
            image.Set(x, y, Color{1, 1, 1, 1});
    return image;
}

// How a sword picture is cut, along its length as shares of the picture's width and across it as shares of its
// height.
struct SwordCut {
    float grip, guard, pointFrom;  // where the grip ends, the guard ends and the blade starts to narrow
    float gripHalf, bladeHalf;     // half widths
    float fuller;                  // half width of the dark groove down the blade's middle; 0 for none
};

// A small sword for whirls of many: a thin blade, long against its width.
constexpr SwordCut kSmallSword{0.16f, 0.24f, 0.72f, 0.16f, 0.34f, 0};
// A great sword that stands alone: a broad blade with a groove down its middle, so that even far off it reads as
// a heavy weapon and not as one of the small whirling blades.
constexpr SwordCut kBroadsword{0.14f, 0.22f, 0.8f, 0.14f, 0.3f, 0.05f};

// A sword lying along the picture's width, point to the right: a dark grip and a guard at the left, then a blade
// whose upper half catches the light and whose lower half is in shade, narrowing to its point, with a dark rim so
// that it stands out against bright ground. A tint colours only the steel; grip, groove and rim stay dark.
render::Image Sword(int width, int height, const SwordCut& cut) {
    render::Image image(width, height);
    const float w = static_cast<float>(width), h = static_cast<float>(height);
    const float grip = w * cut.grip, guard = w * cut.guard, pointFrom = w * cut.pointFrom;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const float u = static_cast<float>(x) + 0.5f, v = (static_cast<float>(y) + 0.5f) / h - 0.5f;
            float half = cut.bladeHalf;
            if (u < grip)
                half = cut.gripHalf;
            else if (u < guard)
                half = 0.5f;
            else if (u > pointFrom)
                half *= std::max(0.0f, (w - u) / (w - pointFrom));
            const float across = std::abs(v);
            if (across > half) {
                image.Set(x, y, Color{0, 0, 0, 0});
                continue;
            }
            const bool rim = across > half - 1.2f / h || u > w - 1.0f;
            const bool groove = u > guard && u < pointFrom && across < cut.fuller;
            Color paint = v < 0 ? Color{1, 1, 1, 1} : Color{0.72f, 0.76f, 0.82f, 1};
            if (groove)
                paint = Color{0.5f, 0.54f, 0.62f, 1};
            if (u < guard)
                paint = u < grip ? Color{0.32f, 0.2f, 0.12f, 1} : Color{0.45f, 0.45f, 0.5f, 1};
            if (rim)
                paint = Color{0.16f, 0.18f, 0.24f, 1};
            image.Set(x, y, paint);
        }
    return image;
}

// A claw mark across the square from its upper left to its lower right: three scratches side by side, each bowed a
// little and tapering to a point at both ends, the middle one the longest, bright inside with a dark rim so that
// the mark stands out on pale ground as well as dark. A tint colours the bright part; the rim stays dark.
render::Image ClawMark(int size) {
    render::Image image(size, size);
    const float n = static_cast<float>(size);
    constexpr float kGap = 0.22f;        // between the scratches, across the mark, as a share of the square
    constexpr float kBow = 0.22f;        // how far a scratch's ends lag behind its middle
    constexpr float kThickest = 0.085f;  // a scratch's half width at its middle
    const float rim = 2.5f / n;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const float u = (static_cast<float>(x) + 0.5f) / n - 0.5f, v = (static_cast<float>(y) + 0.5f) / n - 0.5f;
            const float along = (u + v) * 0.7071f, across = (u - v) * 0.7071f;
            Color paint{0, 0, 0, 0};
            for (int i = -1; i <= 1; ++i) {
                const float reach = i == 0 ? 0.47f : 0.38f;  // half the scratch's length
                const float t = along / reach;
                if (std::abs(t) >= 1)
                    continue;
                const float half = kThickest * (1 - t * t) + rim * 0.5f;
                const float off = std::abs(across - (static_cast<float>(i) * kGap - kBow * along * along));
                if (off > half)
                    continue;
                paint = off > half - rim ? Color{0.25f, 0.06f, 0.04f, 1} : Color{1, 1, 1, 1};
                break;
            }
            image.Set(x, y, paint);
        }
    return image;
}

// A sparkle: a four-pointed star whose long points run up, down and to the sides, with four short glints on the
// diagonals between them, a heart brighter than its body and a dark amber rim, so that it shows as a glint on pale
// sand as well as on dark stone. A tint colours the star; its rim stays dark.
render::Image Sparkle(int size) {
    render::Image image(size, size);
    const float n = static_cast<float>(size);
    // How far out from the heart a point lies, as a share of the star's reach in that direction: 1 on its outline.
    // Adding the distances along two axes raised to a power below 1 pinches a diamond into four sharp points.
    const auto depth = [](float u, float v) {
        constexpr float kPinch = 0.75f;
        constexpr float kGlint = 0.5f;  // the diagonal glints' reach against the long points'
        const auto star = [&](float a, float b) {
            return std::pow(std::pow(std::abs(a), kPinch) + std::pow(std::abs(b), kPinch), 1 / kPinch);
        };
        return std::min(star(u, v), star((u + v) * 0.7071f, (u - v) * 0.7071f) / kGlint);
    };
    const auto at = [&](int x, int y) {
        return Vec2{(static_cast<float>(x) + 0.5f) / n * 2 - 1, (static_cast<float>(y) + 0.5f) / n * 2 - 1};
    };
    constexpr int kRim = 1;  // pixels
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const Vec2 p = at(x, y);
            const float inside = depth(p.x, p.y);
            if (inside >= 1) {
                image.Set(x, y, Color{0, 0, 0, 0});
                continue;
            }
            bool edge = false;
            for (int dy = -kRim; dy <= kRim && !edge; ++dy)
                for (int dx = -kRim; dx <= kRim && !edge; ++dx) {
                    const Vec2 q = at(x + dx, y + dy);
                    edge = dx * dx + dy * dy <= kRim * kRim && depth(q.x, q.y) >= 1;
                }
            if (edge)
                image.Set(x, y, Color{0.42f, 0.22f, 0.04f, 1});
            else if (inside < 0.45f)
                image.Set(x, y, Color{1, 1, 1, 1});
            else
                image.Set(x, y, Color{0.9f, 0.9f, 0.9f, 1});
        }
    return image;
}

// The corners of a particle's quad, in camera right/up units around it, turned by its rotation. Paper is twice as
// wide as it is tall, and its width follows the cosine of a turn of its own, so that it seems to flip over as it
// spins; its back, seen half the time, is a shade darker. A blade is as long as the particle's size and a quarter
// of that wide; a broadsword half as broad again, three eighths of its length.
void ParticleCorners(const ParticleVertex& p, ParticleSprite sprite, Vec2 (&corners)[4], float& shade) {
    float halfX = p.size * 0.5f, halfY = halfX;
    shade = 1.0f;
    if (sprite == ParticleSprite::Paper) {
        const float turn = std::cos(p.rotation * 1.7f);
        halfX *= std::max(std::abs(turn), 0.15f);
        halfY *= 0.5f;
        shade = turn < 0 ? 0.75f : 1.0f;
    } else if (sprite == ParticleSprite::Blade) {
        halfY *= 0.25f;
    } else if (sprite == ParticleSprite::Broadsword) {
        halfY *= 0.375f;
    }
    const Vec2 along{std::cos(p.rotation), std::sin(p.rotation)}, across{-along.y, along.x};
    corners[0] = -along * halfX - across * halfY;
    corners[1] = along * halfX - across * halfY;
    corners[2] = along * halfX + across * halfY;
    corners[3] = -along * halfX + across * halfY;
}

render::RenderCamera ToRenderCamera(const CameraRenderInfo& info) {
    render::RenderCamera camera;
    camera.view = info.view;
    camera.projection = info.projection;
    camera.position = info.position;
    camera.cullingMask = info.cullingMask;
    camera.clearColor = info.backgroundColor;
    camera.clear = info.clearFlags != CameraClearFlags::Nothing;
    camera.vignette = 0.35f;
    return camera;
}

}  // namespace

Presenter::Presenter(Runtime& runtime, bool offscreen, const render::ProgramSources& programs)
    : world_(runtime.world()),
      portraits_(runtime.portraits()),
      models_(runtime.models()),
      cameras_(runtime.cameras()),
      particles_(runtime.particles()) {
    if (offscreen)
        context_ = render::OffscreenContext::Create();
    renderer_ = std::make_unique<render::Renderer>(programs);
    sceneRenderer_ = std::make_unique<render::SceneRenderer>(*renderer_);
    lighting_ = std::make_unique<render::Lighting>();
    frameStats_ = std::make_unique<render::FrameStats>();
    particleTexture_ = std::make_unique<render::Texture>(SoftDot(32), render::TextureFilter::Linear);
    paperTexture_ = std::make_unique<render::Texture>(Paper(4), render::TextureFilter::Nearest);
    bladeTexture_ = std::make_unique<render::Texture>(Sword(64, 16, kSmallSword), render::TextureFilter::Linear);
    broadswordTexture_ = std::make_unique<render::Texture>(Sword(64, 24, kBroadsword), render::TextureFilter::Linear);
    clawTexture_ = std::make_unique<render::Texture>(ClawMark(64), render::TextureFilter::Linear);
    sparkleTexture_ = std::make_unique<render::Texture>(Sparkle(64), render::TextureFilter::Linear);
    uiPass_ = std::make_unique<render::UiPass>(runtime.sprites(), runtime.assetsFolder() / "fonts" / kInterfaceFont,
                                               programs);
    uiPass_->pictures = [this](int id) -> const render::Texture* {
        auto it = cameraPictures_.find(id);
        return it != cameraPictures_.end() && it->second ? &it->second->color() : nullptr;
    };
}

Presenter::~Presenter() = default;

const render::FrameStats& Presenter::stats() const {
    return *frameStats_;
}

void Presenter::AddParticles(render::DrawList& list, int layerMask) const {
    std::vector<render::SpriteVertex> quads;
    for (const ParticleEffect* effect : particles_.effects()) {
        if (!effect->isActiveAndEnabled() || !((static_cast<unsigned>(layerMask) >> effect->object().layer()) & 1U))
            continue;
        quads.clear();
        const bool flat = effect->settings().facing == ParticleFacing::Ground;
        const ParticleSprite sprite = effect->settings().sprite;
        for (const ParticleVertex& p : effect->vertices()) {
            Vec2 corners[4];
            float shade = 1.0f;
            ParticleCorners(p, sprite, corners, shade);
            const Vec2 uvs[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
            const Color colour{p.color.r * shade, p.color.g * shade, p.color.b * shade, p.color.a};
            for (int i = 0; i < 4; ++i) {
                render::SpriteVertex v;
                v.position = p.position + (flat ? Vec3(corners[i].x, 0.0f, corners[i].y) : Vec3(corners[i], 0.0f));
                v.uv = uvs[i];
                PackColor(colour, v.color);
                quads.push_back(v);
            }
        }
        const render::Texture& texture = sprite == ParticleSprite::Paper        ? *paperTexture_
                                         : sprite == ParticleSprite::Blade      ? *bladeTexture_
                                         : sprite == ParticleSprite::Broadsword ? *broadswordTexture_
                                         : sprite == ParticleSprite::Claw       ? *clawTexture_
                                         : sprite == ParticleSprite::Sparkle    ? *sparkleTexture_
                                                                                : *particleTexture_;
        if (!quads.empty())
            list.AddQuads(texture, quads, true, false, Vec3(0), false, effect->object().layer());
    }
}

void Presenter::PaintPortraits() {
    for (const PortraitSprites::Unpainted& cell : portraits_.TakeUnpainted()) {
        try {
            std::shared_ptr<const render::ModelAsset> model = models_.Model(cell.model);
            render::Material material("portrait");
            material.SetTexture(model->atlas());
            render::RenderTexture picture(PortraitSprites::kCell, PortraitSprites::kCell);
            render::RenderModelIcon(*renderer_, *model, material, picture,
                                    {.yawDegrees = 25, .pitchDegrees = 15, .margin = 0.02f});
            portraits_.Paint(cell.rect, picture.ReadPixels().rgba);
        } catch (const std::exception& error) {
            // A portrait of a model that does not load stays clear; the rest of the frame goes on.
            Log::Exception(error, "a portrait of '" + cell.model + "'");
        }
    }
}

void Presenter::DrawInto(render::RenderTexture* target, Vec2 screenSize, float timeSeconds) {
    if (context_)
        context_->MakeCurrent();
    PaintPortraits();
    renderer_->SetTime(timeSeconds);
    *frameStats_ = {};
    int width = static_cast<int>(screenSize.x), height = static_cast<int>(screenSize.y);
    std::vector<Camera*> cameras = cameras_.cameras();
    render::DrawList list;
    glm::mat4 lastViewProjection(1.0f);
    LayerMask lastLayers{~0U};
    // Cameras that draw into a picture go first, so the interface of this frame shows what they see.
    for (Camera* source : cameras) {
        CameraRenderInfo info = source->renderInfo();
        if (info.targetTexture == 0)
            continue;
        const Vec2 size = source->screenSize();
        auto& picture = cameraPictures_[info.targetTexture];
        const int w = std::max(1, static_cast<int>(size.x)), h = std::max(1, static_cast<int>(size.y));
        if (!picture || picture->width() != w || picture->height() != h)
            picture = std::make_unique<render::RenderTexture>(w, h);
        render::RenderCamera camera = ToRenderCamera(info);
        camera.vignette = 0;
        list.Clear();
        sceneRenderer_->Collect(world_, camera, list);
        AddParticles(list, static_cast<int>(info.cullingMask.bits));
        // A picture shows one subject far from the island, lit from the front like its portrait.
        renderer_->Render(list, camera, render::PortraitLighting(camera), *picture);
        *frameStats_ += renderer_->stats();
    }
    for (std::size_t i = 0; i < cameras.size(); ++i) {
        CameraRenderInfo info = cameras[i]->renderInfo();
        if (info.targetTexture != 0)
            continue;
        // A camera that shows no layer and clears nothing leaves the screen as it is (the interface's camera,
        // whose canvases draw themselves); nor does it frame the world canvases.
        if (info.cullingMask.bits == 0 && info.clearFlags == CameraClearFlags::Nothing)
            continue;
        render::RenderCamera camera = ToRenderCamera(info);
        list.Clear();
        sceneRenderer_->Collect(world_, camera, list);
        AddParticles(list, static_cast<int>(info.cullingMask.bits));
        if (target != nullptr)
            renderer_->Render(list, camera, *lighting_, *target);
        else
            renderer_->Render(list, camera, *lighting_, width, height);
        *frameStats_ += renderer_->stats();
        lastViewProjection = camera.viewProjection();
        lastLayers = info.cullingMask;
    }
    uiPass_->look.worldCanvasLayers = lastLayers;
    uiPass_->Draw(world_, target, screenSize, lastViewProjection);
    frameStats_->drawCalls += uiPass_->drawCalls();
    frameStats_->triangles += uiPass_->triangles();
}

void Presenter::Draw(Vec2 screenSize, float timeSeconds) {
    DrawInto(nullptr, screenSize, timeSeconds);
}

void Presenter::DrawPicture(Vec2 screenSize, float timeSeconds) {
    int width = static_cast<int>(screenSize.x), height = static_cast<int>(screenSize.y);
    if (context_)
        context_->MakeCurrent();
    if (!picture_ || picture_->width() != width || picture_->height() != height)
        picture_ = std::make_unique<render::RenderTexture>(width, height);
    DrawInto(picture_.get(), screenSize, timeSeconds);
    renderer_->Finish();
}

render::Image Presenter::Capture(Vec2 screenSize, float timeSeconds) {
    DrawPicture(screenSize, timeSeconds);
    return picture_->ReadPixels();
}

void Presenter::SaveScreenshot(Vec2 screenSize, float timeSeconds, const std::filesystem::path& file) {
    render::SavePng(Capture(screenSize, timeSeconds), file, render::PngAlpha::Opaque);
}

}  // namespace engine

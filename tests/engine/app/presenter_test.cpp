#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <utility>

#include "engine/anim/animation_assets.h"
#include "engine/anim/animator.h"
#include "engine/app/presenter.h"
#include "engine/app/runtime.h"
#include "engine/camera/camera.h"
#include "engine/engine_test_support.h"
#include "engine/particles/particle_effect.h"
#include "engine/platform/assets.h"
#include "engine/render/box_model.h"
#include "engine/render/image.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/model_rig.h"
#include "engine/render/render_test_support.h"
#include "engine/render/renderer.h"
#include "engine/scene/world.h"
#include "engine/ui/portrait_sprites.h"

using namespace engine;

namespace {

// Fraction of pixels that differ noticeably between two pictures of the same size.
double Changed(const render::Image& a, const render::Image& b) {
    int changed = 0;
    for (std::size_t i = 0; i + 3 < a.rgba.size(); i += 4)
        if (std::abs(int(a.rgba[i]) - int(b.rgba[i])) + std::abs(int(a.rgba[i + 1]) - int(b.rgba[i + 1])) > 24)
            ++changed;
    return double(changed) / double(a.width * a.height);
}

// One white particle of `sprite`, 1.5 m across, held still before a camera on black, as the presenter draws it.
render::Image LoneParticle(const char* folder, ParticleSprite sprite) {
    auto runtime = engine::testing::HeadlessRuntime(engine::testing::FreshFolder(folder));
    World& world = runtime->world();
    SceneObject& cameraObject = world.CreateObject("Camera");
    Camera& camera = cameraObject.AddBehaviour<Camera>();
    camera.lens.fieldOfView = 40;
    camera.backgroundColor = {0, 0, 0, 1};
    cameraObject.transform().SetPosition({0, 0, -5});
    cameraObject.transform().LookAt({0, 0, 0});

    ParticleEffectSettings settings;
    settings.startLifetime = {10, 10};
    settings.startSpeed = {0, 0};
    settings.startSize = {1.5f, 1.5f};
    settings.startColor = settings.startColorAlt = {1, 1, 1, 1};
    settings.bursts = {{0, 1, 1, 0.1f}};
    settings.shape = {EmitterShapeType::Sphere, 0, 0, {0, 0, 0}, false};
    settings.sprite = sprite;
    world.CreateObject("Particle").AddBehaviour<ParticleEffect>(settings).Play();

    Presenter presenter(*runtime, true);
    runtime->RunFrame();
    return presenter.Capture(runtime->screenSize(), 0.0f);
}

// The sum of a pixel's colour channels.
int Light(const render::Image& picture, int x, int y) {
    const std::size_t at = (static_cast<std::size_t>(y) * picture.width + x) * 4;
    return picture.rgba[at] + picture.rgba[at + 1] + picture.rgba[at + 2];
}

// The smallest box round every pixel lighter than `light`: left, top, right, bottom; right below left when none is.
std::array<int, 4> LitBox(const render::Image& picture, int light) {
    std::array<int, 4> box{picture.width, picture.height, -1, -1};
    for (int y = 0; y < picture.height; ++y)
        for (int x = 0; x < picture.width; ++x)
            if (Light(picture, x, y) > light)
                box = {std::min(box[0], x), std::min(box[1], y), std::max(box[2], x), std::max(box[3], y)};
    return box;
}

}  // namespace

TEST(Presenter, DrawsTheWorldThroughItsCameraWithClipsMovingModelParts) {
    auto runtime = engine::testing::HeadlessRuntime(engine::testing::FreshFolder("presenter"));
    World& world = runtime->world();
    auto assets = FindAssetsFolder();
    ASSERT_TRUE(assets);

    SceneObject& cameraObject = world.CreateObject("Camera");
    cameraObject.AddBehaviour<Camera>().lens.fieldOfView = 40;
    cameraObject.transform().SetPosition({0, 3.2f, -5.5f});
    cameraObject.transform().LookAt({0, 1.0f, 0});

    auto model = std::make_shared<render::ModelAsset>(render::LoadBoxModel(*assets / "models/knight.model"));
    auto material = std::make_shared<render::Material>("knight");
    SceneObject& knight = world.CreateObject("Knight");
    knight.AddBehaviour<render::MeshRenderer>(model, material);
    auto& animator = knight.AddBehaviour<Animator>(runtime->animations().FindController("knight"));
    knight.AddBehaviour<render::ModelRig>();
    ASSERT_GT(knight.GetBehaviour<render::ModelRig>()->partCount(), 3);
    EXPECT_TRUE(animator.SetFloat("Move", 1.0f));

    Presenter presenter(*runtime, true);
    runtime->RunFrame();
    render::Image a = presenter.Capture(runtime->screenSize(), 0.0f);
    for (int i = 0; i < 18; ++i)
        runtime->RunFrame();
    render::Image b = presenter.Capture(runtime->screenSize(), 0.3f);
    render::SavePng(b, render::testing::BuildFolder() / "presenter" / "knight_walk.png");
    EXPECT_GT(presenter.stats().drawCalls, 0);
    double moved = Changed(a, b);
    EXPECT_GT(moved, 0.002) << "the walk clip moves the figure's limbs";
    EXPECT_LT(moved, 0.2) << "and nothing else";
}

// A portrait is handed out before any drawing and painted by the next frame the presenter draws: the model fills
// the middle of its cell on a clear ground, and a name of no model leaves its cell clear with the rest painted.
TEST(Presenter, PaintsTheModelPortraitsAskedForBeforeItsNextFrame) {
    auto runtime = engine::testing::HeadlessRuntime(engine::testing::FreshFolder("portraits"));
    PortraitSprites& portraits = runtime->portraits();
    Sprite* knight = portraits.Portrait("knight");
    Sprite* missing = portraits.Portrait("no_such_model");
    ASSERT_NE(knight, nullptr);
    ASSERT_NE(missing, nullptr);
    EXPECT_EQ(portraits.Portrait("knight"), knight) << "one portrait a model";
    EXPECT_EQ(portraits.FromSpriteName("portrait:knight"), knight);
    EXPECT_EQ(portraits.FromSpriteName("icon_star"), nullptr);
    EXPECT_NE(knight->rect(), missing->rect());

    // What the sheet holds at a point of a sprite given as a fraction of it (the sheet's rows run from the top).
    auto alphaAt = [&](const Sprite& sprite, float fx, float fy) {
        const SpriteSheet& sheet = *portraits.sheet();
        const int x = static_cast<int>(sprite.rect().x + fx * sprite.rect().width);
        const int y = sheet.height() - 1 - static_cast<int>(sprite.rect().y + fy * sprite.rect().height);
        return sheet.rgba()[(static_cast<std::size_t>(y) * sheet.width() + x) * 4 + 3];
    };
    EXPECT_EQ(alphaAt(*knight, 0.5f, 0.5f), 0) << "nothing is painted without a presenter";

    Presenter presenter(*runtime, true);
    runtime->RunFrame();
    presenter.Capture(runtime->screenSize(), 0.0f);
    EXPECT_EQ(alphaAt(*knight, 0.5f, 0.5f), 255);
    EXPECT_EQ(alphaAt(*knight, 0.02f, 0.02f), 0);
    EXPECT_EQ(alphaAt(*missing, 0.5f, 0.5f), 0);
    EXPECT_TRUE(portraits.TakeUnpainted().empty()) << "each portrait is painted once";
}

// A lone broadsword is drawn on a quad of its own proportions, three eighths as broad as it is long, with its own
// picture, whose blade has a dark groove down its middle: were it to fall back on another sprite's quad or picture,
// it would be drawn square, thin or as a soft dot.
TEST(Presenter, DrawsABroadswordOnItsOwnQuadWithItsGroovedBlade) {
    const render::Image picture = LoneParticle("broadsword", ParticleSprite::Broadsword);
    const auto light = [&](int x, int y) { return Light(picture, x, y); };
    const auto [left, top, right, bottom] = LitBox(picture, 60);
    ASSERT_GT(right, left) << "the sword is drawn";
    const float length = static_cast<float>(right - left + 1), breadth = static_cast<float>(bottom - top + 1);
    EXPECT_NEAR(breadth / length, 0.375f, 0.04f) << "its guard spans a quad three eighths as broad as it is long";

    // Half-way down the blade the groove runs darker than the lit steel above it.
    const int middleX = (left + right) / 2, middleY = (top + bottom) / 2, aside = static_cast<int>(0.15f * breadth);
    EXPECT_LT(light(middleX, middleY),
              0.6f * std::max(light(middleX, middleY - aside), light(middleX, middleY + aside)))
        << "the broadsword's own picture, with its groove";
}

// A sparkle is drawn as a four-pointed star, its long points running out to the sides and up and down past the
// short glints between them: were it to fall back on the soft dot or the paper scrap, its diagonals would be lit as
// far out as its points.
TEST(Presenter, DrawsASparkleAsAFourPointedStar) {
    const render::Image picture = LoneParticle("sparkle", ParticleSprite::Sparkle);
    const auto lit = [&](int x, int y) { return Light(picture, x, y) > 150; };
    const auto [left, top, right, bottom] = LitBox(picture, 150);
    ASSERT_GT(right, left) << "the sparkle is drawn";
    const int middleX = (left + right) / 2, middleY = (top + bottom) / 2;
    const float half = 0.5f * static_cast<float>(right - left);
    EXPECT_NEAR(static_cast<float>(bottom - top), 2 * half, 0.1f * half) << "as tall as it is wide";
    const int far = static_cast<int>(0.7f * half), diagonal = static_cast<int>(0.7f * half * 0.7071f);
    EXPECT_TRUE(lit(middleX, middleY));
    using Offsets = std::array<std::pair<int, int>, 4>;
    for (const auto& [dx, dy] : Offsets{{{far, 0}, {-far, 0}, {0, far}, {0, -far}}})
        EXPECT_TRUE(lit(middleX + dx, middleY + dy)) << "a long point at " << dx << ", " << dy;
    for (const auto& [dx, dy] :
         Offsets{{{diagonal, diagonal}, {-diagonal, diagonal}, {diagonal, -diagonal}, {-diagonal, -diagonal}}})
        EXPECT_FALSE(lit(middleX + dx, middleY + dy)) << "dark between the points at " << dx << ", " << dy;
}

// The tour's check that a picture's subject is in sight, on the shipped game: the hero on its stage is, and stops
// being so when it is out of the view, when a window, a loading screen or the advert's stand-in comes over it, when
// a button of the HUD stands over it, or when another model of the world stands in front of it, and stands clear
// only while nothing covers much of it; an effect is in sight only while it plays.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "driver/driver.h"
#include "driver/tour/picture_subject.h"
#include "driver/tour/tour_helpers.h"
#include "engine/app/runtime.h"
#include "engine/camera/camera.h"
#include "engine/particles/particle_effect.h"
#include "engine/scene/scene_loader.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/hud_clearance.h"
#include "engine/ui/ui_event_system.h"
#include "game/levels/camera/game_camera_view.h"
#include "game/player/view/player_view.h"
#include "game/units/model/unit.h"
#include "root/driver_test_support.h"
#include "services/advertising/fake_adv_canvas.h"
#include "ui/screens/ui_game_screen.h"
#include "ui/screens/ui_loading_screen.h"

namespace {

// The hero moved in the world so that its middle lies on the middle of a rectangle of the screen.
void MoveOnto(const playtest::tour::PictureSubject& hero, const engine::Camera& camera, const engine::Rect& target) {
    // Moved by what lies between its middle and the target's on the screen, at its own depth.
    for (int step = 0; step < 3; ++step) {
        const auto rect = playtest::tour::ScreenRectOf(*hero.object, camera);
        ASSERT_TRUE(rect.has_value());
        auto& place = const_cast<engine::SceneObject*>(hero.object)->transform();
        const float depth = camera.WorldToScreenPoint(place.position()).z;
        const engine::Vec3 from =
            camera.ScreenToWorldPoint({rect->x + rect->width * 0.5f, rect->y + rect->height * 0.5f, depth});
        const engine::Vec3 to =
            camera.ScreenToWorldPoint({target.x + target.width * 0.5f, target.y + target.height * 0.5f, depth});
        place.SetPosition(place.position() + (to - from));
    }
}

class PictureSubjectTest : public ::testing::Test {
protected:
    // The forest opens on the launcher's lesson, whose camera flies to the launcher and back; the hero is looked at
    // once the player has him again.
    void SetUp() override {
        driver_test::StartOnRow(driver, {.row = 1});
        ASSERT_TRUE(driver_test::WaitOutReveal(driver)) << "the launcher's reveal did not end";
    }

    engine::World& world() { return driver.runtime()->world(); }

    std::optional<std::string> Refusal(const playtest::tour::PictureSubject& subject) {
        driver.runtime()->ui().Layout(driver.runtime()->screenSize());
        return playtest::tour::OutOfSight(world(), GameCameraView::Camera(world()), driver.runtime()->screenSize(),
                                          subject);
    }

    playtest::tour::PictureSubject Hero(std::vector<std::string> windows = {}) {
        const auto* hero = world().FindBehaviour<PlayerView>();
        return {.what = "the hero", .object = hero != nullptr ? &hero->object() : nullptr, .windows = windows};
    }

    // The hero brought under the display's element at `path`, as laid out for the frame; whether the picture of
    // him is refused then, and why. Empty `where` when the element is not on the screen.
    struct UnderElement {
        std::optional<engine::Rect> where;
        std::optional<std::string> refused;
    };
    UnderElement HeroUnder(const playtest::tour::PictureSubject& hero, const engine::Camera& camera,
                           const std::string& path) {
        const engine::SceneObject* element = playtest::tour::Find(driver, path);
        if (element == nullptr)
            return {};
        driver.runtime()->ui().Layout(driver.runtime()->screenSize());
        UnderElement under{.where = playtest::tour::ScreenRectOf(*element, camera)};
        if (under.where) {
            MoveOnto(hero, camera, *under.where);
            under.refused = Refusal(hero);
        }
        return under;
    }

    playtest::Driver driver{playtest::RunSettings{}, driver_test::BootShippedGame};
};

TEST_F(PictureSubjectTest, TheHeroOnItsStageIsInSightUntilItLeavesTheView) {
    const auto hero = Hero();
    ASSERT_NE(hero.object, nullptr);
    EXPECT_EQ(Refusal(hero), std::nullopt);
    // A picture of nothing, or of something hidden, is refused too.
    EXPECT_EQ(Refusal({.what = "nothing"}), "nothing is not in the scene");
    // Shrunk to nothing where it stands, as an animal is in the middle of its teleport.
    auto& place = const_cast<engine::SceneObject*>(hero.object)->transform();
    const engine::Vec3 size = place.localScale();
    place.SetLocalScale(engine::Vec3(0.001f));
    const auto shrunk = Refusal(hero);
    ASSERT_TRUE(shrunk.has_value());
    EXPECT_TRUE(shrunk->starts_with("the hero is too small to see")) << *shrunk;
    place.SetLocalScale(size);
    EXPECT_EQ(Refusal(hero), std::nullopt);
    // Far to the side of the camera's view, where it does not follow at once.
    const_cast<engine::SceneObject*>(hero.object)->transform().SetPosition({60, 0, -12});
    const auto refused = Refusal(hero);
    ASSERT_TRUE(refused.has_value());
    EXPECT_TRUE(refused->starts_with("the hero is not inside the view")) << *refused;
}

// The loading screen covers play; the settings screen does unless the picture is of it; the advert's stand-in
// covers it whatever the picture asks.
TEST_F(PictureSubjectTest, AWindowALoadingScreenOrTheAdvertStandInOverTheSubjectRefusesIt) {
    auto* loading = world().FindBehaviour<UILoadingScreen>(true);
    ASSERT_NE(loading, nullptr);
    loading->Open();
    driver.RunFrames(2);
    EXPECT_EQ(Refusal(Hero()), "the hero is under the loading screen");
    world().FindBehaviour<UIGameScreen>(true)->Open();
    driver.RunFrames(2);
    EXPECT_EQ(Refusal(Hero()), std::nullopt);

    ASSERT_TRUE(driver.Do("tap SettingsButton"));
    driver.RunFrames(30);
    EXPECT_EQ(Refusal(Hero()), "the hero is under the window SettingsScreen");
    EXPECT_EQ(Refusal(Hero({"SettingsScreen"})), std::nullopt);

    driver.runtime()->scenes().Instantiate(Adapters::AdMediation::FakeAdvCanvas::kTemplate);
    driver.RunFrames(2);
    EXPECT_EQ(Refusal(Hero({"SettingsScreen"})), "the hero is under the advert's stand-in");
}

// The Blade Fury's effect is on the hero all along: a picture of it is refused until it plays and has blades out.
TEST_F(PictureSubjectTest, AnEffectIsInSightOnlyWhileItsParticlesLive) {
    const auto* hero = world().FindBehaviour<PlayerView>();
    ASSERT_NE(hero, nullptr);
    engine::ParticleEffect* fury = hero->bladeFuryAbilityEffect.get();
    ASSERT_NE(fury, nullptr);
    const playtest::tour::PictureSubject subject{.what = "the fury", .object = &fury->object()};
    if (!fury->object().activeInHierarchy())
        fury->object().SetActive(true);
    fury->StopAndClear();
    EXPECT_EQ(Refusal(subject), "the fury is not drawn");
    fury->Play();
    driver.RunFrames(20);
    ASSERT_GT(fury->particleCount(), 0);
    EXPECT_EQ(Refusal(subject), std::nullopt);
}

// A button of the HUD faded out is there and active, yet the player sees nothing of it.
TEST_F(PictureSubjectTest, AFadedOutSubjectIsNotDrawn) {
    engine::SceneObject* button = playtest::tour::Find(driver, "AbilityButton/Face");
    ASSERT_NE(button, nullptr);
    const playtest::tour::PictureSubject subject{.what = "the ability button", .object = button};
    EXPECT_EQ(Refusal(subject), std::nullopt);
    auto& fade = button->AddBehaviour<engine::CanvasGroup>();
    fade.alpha = 0;
    EXPECT_EQ(Refusal(subject), "the ability button is not drawn: it is faded out");
}

// The hero brought under the ability button of the HUD, which the picture would show in its place.
TEST_F(PictureSubjectTest, AButtonOfTheHudOverTheSubjectHidesIt) {
    const auto hero = Hero();
    ASSERT_NE(hero.object, nullptr);
    const engine::Camera& camera = *GameCameraView::Camera(world());
    const auto [target, refused] = HeroUnder(hero, camera, "AbilityButton/Face");
    ASSERT_TRUE(target.has_value()) << "no ability button on the screen";
    ASSERT_TRUE(refused.has_value());
    EXPECT_TRUE(refused->starts_with("the hero is hidden by the HUD's button")) << *refused;
}

// A counter is no button, yet a subject tucked under it is no more seen: the hero brought under the silver
// counter, and then only its edge, a little way off it, which leaves the hero in sight.
TEST_F(PictureSubjectTest, ASubjectMostlyUnderTheHudsPanelsIsRefused) {
    const auto hero = Hero();
    ASSERT_NE(hero.object, nullptr);
    const engine::Camera& camera = *GameCameraView::Camera(world());
    const auto [target, refused] = HeroUnder(hero, camera, "SilverRow");
    ASSERT_TRUE(target.has_value()) << "no silver counter on the screen";
    ASSERT_TRUE(refused.has_value());
    EXPECT_TRUE(refused->starts_with("the hero is under the HUD's panels")) << *refused;
    const auto box = playtest::tour::ScreenRectOf(*hero.object, camera);
    ASSERT_TRUE(box.has_value());
    // Down the screen by all but a tenth of its height: a sliver under the counter.
    MoveOnto(hero, camera, {target->x, target->y - box->height * 0.9f, target->width, target->height});
    EXPECT_EQ(Refusal(hero), std::nullopt);
}

// Where two of the display's boxes overlap (a button on the side panel that holds it), the area they share is under
// the display once, not twice: a rectangle round the two is as much under the display as the two cover together.
TEST_F(PictureSubjectTest, TheShareUnderTheHudCountsOverlappingBoxesOnce) {
    driver.runtime()->ui().Layout(driver.runtime()->screenSize());
    const std::vector<engine::Rect> hud = engine::HudRects(driver.runtime()->ui());
    const auto area = [](const engine::Rect& r) { return r.width * r.height; };
    bool found = false;
    for (std::size_t i = 0; i < hud.size() && !found; ++i)
        for (std::size_t j = i + 1; j < hud.size() && !found; ++j) {
            const engine::Rect &a = hud[i], &b = hud[j];
            if (!engine::Overlaps(a, b))
                continue;
            // Twice the size of the box round the two, about its middle, so that some of it lies clear.
            const float left = std::min(a.x, b.x), low = std::min(a.y, b.y);
            const float width = std::max(a.x + a.width, b.x + b.width) - left;
            const float height = std::max(a.y + a.height, b.y + b.height) - low;
            const engine::Rect around{left - width * 0.5f, low - height * 0.5f, width * 2.0f, height * 2.0f};
            // Only a pair that no third box reaches into: the two alone are under the rectangle.
            bool alone = true;
            for (std::size_t k = 0; k < hud.size(); ++k)
                alone = alone && (k == i || k == j || !engine::Overlaps(hud[k], around));
            if (!alone)
                continue;
            const float sharedWidth = std::min(a.x + a.width, b.x + b.width) - std::max(a.x, b.x);
            const float sharedHeight = std::min(a.y + a.height, b.y + b.height) - std::max(a.y, b.y);
            const float expected = (area(a) + area(b) - sharedWidth * sharedHeight) / area(around);
            EXPECT_NEAR(playtest::tour::ShareUnderHud(world(), around), expected, 1e-3f);
            found = true;
        }
    ASSERT_TRUE(found) << "no two boxes of the display overlap on their own";
}

// One of the stage's enemies brought onto the camera's line to the hero: in front it hides the hero, behind it
// does not.
TEST_F(PictureSubjectTest, AModelOfTheWorldInFrontOfTheSubjectHidesIt) {
    const auto hero = Hero();
    ASSERT_NE(hero.object, nullptr);
    std::vector<Unit*> units;
    world().FindBehaviours<Unit>(units);
    const auto enemy = std::ranges::find_if(units, [](Unit* unit) { return unit->gameEntity().isEnemy(); });
    ASSERT_NE(enemy, units.end());
    const engine::Camera& camera = *GameCameraView::Camera(world());
    const engine::Vec3 heroAt = hero.object->transform().position();
    const engine::Vec3 toCamera = glm::normalize(camera.object().transform().position() - heroAt);
    auto& place = (*enemy)->object().transform();

    place.SetPosition(heroAt - toCamera * 2.0f);
    EXPECT_EQ(Refusal(hero), std::nullopt);
    EXPECT_TRUE(playtest::tour::InClearSight(driver, hero));
    place.SetPosition(heroAt + toCamera * 2.0f);
    const auto refused = Refusal(hero);
    ASSERT_TRUE(refused.has_value());
    EXPECT_TRUE(refused->starts_with("the hero is mostly hidden behind ")) << *refused;

    // Slid aside step by step, the enemy comes to cover only some of him: he is in sight, but not clear of it.
    const engine::Vec3 aside = glm::normalize(glm::cross(toCamera, engine::Vec3{0, 1, 0}));
    bool partly = false;
    for (float by = 0.1f; by < 2.0f && !partly; by += 0.1f) {
        place.SetPosition(heroAt + toCamera * 2.0f + aside * by);
        partly = !Refusal(hero) && !playtest::tour::InClearSight(driver, hero);
    }
    EXPECT_TRUE(partly) << "no place aside left the hero in sight but partly covered";
}

}  // namespace

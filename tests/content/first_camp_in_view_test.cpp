// The first camp a new player sees is framed round the hero: the pads and the plot he is sent to first stand whole
// on the screen, and together they fill the view rather than a strip of it. The first bot house's plot stood off
// the left edge of a phone, only its price pinned to the border, and the view below the hero was bare sand.
#include <gtest/gtest.h>

#include <fmt/format.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>

#include "driver/tour/picture_subject.h"
#include "engine/app/runtime.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/world.h"
#include "root/driver_test_support.h"

namespace {

struct Shape {
    int width;
    int height;
};

struct CampThing {
    const char* name;
    // The part of it that is drawn, when not the whole of it.
    const char* part;
    const char* what;
};

constexpr CampThing kFirstCamp[] = {
    {"Hero", nullptr, "the hero"},
    {"StartAttackPoint", nullptr, "the attack pad"},
    {"PlayerUpgradeZone", nullptr, "the shrine"},
    // Its fence; the ground plate under it is wider than the plot and may run off a narrow phone's edge.
    {"SpawnPoint0", "Site", "the first bot house's plot"},
    {"StarterMoneyStack", nullptr, "the starter pile"},
};

// Together the camp's things span at least this share of the screen's width and of its height.
constexpr float kLeastShareAcross = 0.35f;
constexpr float kLeastShareUp = 0.35f;

TEST(FirstCampInView, ThePadsAndThePlotStandWholeInAViewTheyFill) {
    for (const Shape shape : {Shape{540, 960}, Shape{540, 1170}, Shape{480, 1040}, Shape{720, 960}, Shape{960, 540}}) {
        SCOPED_TRACE(fmt::format("{}x{}", shape.width, shape.height));
        std::unique_ptr<playtest::Driver> driver;
        ASSERT_NO_FATAL_FAILURE(driver_test::IntoFirstCampOnScreen(driver, shape.width, shape.height));
        engine::Runtime& runtime = *driver->runtime();
        const engine::Camera* camera = playtest::tour::PictureCamera(runtime.world());
        ASSERT_NE(camera, nullptr);
        float left = 1e9f, right = -1e9f, bottom = 1e9f, top = -1e9f;
        for (const CampThing& thing : kFirstCamp) {
            const engine::SceneObject* object = runtime.world().FindObject(thing.name);
            ASSERT_NE(object, nullptr) << thing.what;
            if (thing.part != nullptr) {
                const engine::SceneTransform* part = object->transform().Find(thing.part);
                ASSERT_NE(part, nullptr) << thing.what;
                object = &part->object();
            }
            const playtest::tour::PictureSubject subject{.what = thing.what, .object = object};
            const std::optional<std::string> refused =
                playtest::tour::OutOfSight(runtime.world(), camera, runtime.screenSize(), subject);
            EXPECT_FALSE(refused.has_value()) << *refused;
            const std::optional<engine::Rect> drawn = playtest::tour::ScreenRectOf(*object, *camera);
            if (!drawn)
                continue;
            left = std::min(left, drawn->x);
            right = std::max(right, drawn->x + drawn->width);
            bottom = std::min(bottom, drawn->y);
            top = std::max(top, drawn->y + drawn->height);
        }
        EXPECT_GE((right - left) / static_cast<float>(shape.width), kLeastShareAcross)
            << fmt::format("the camp spans {:.0f} to {:.0f} px across", left, right);
        EXPECT_GE((top - bottom) / static_cast<float>(shape.height), kLeastShareUp)
            << fmt::format("the camp spans {:.0f} to {:.0f} px up", bottom, top);
    }
}

}  // namespace

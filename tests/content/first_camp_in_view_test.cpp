// The first camp a new player sees is framed round the hero: the pads and the plot he is sent to first stand whole
// on the screen, and together they fill the view rather than a strip of it. The first bot house's plot stood off
// the left edge of a phone, only its price pinned to the border, and the view below the hero was bare sand. Under
// the main menu the camp already shows, between the title plate at the top and the Play button at the bottom.
#include <gtest/gtest.h>

#include <fmt/format.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "driver/tour/picture_subject.h"
#include "engine/app/runtime.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/world.h"
#include "engine/ui/hud_clearance.h"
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

constexpr Shape kShapes[] = {{540, 960}, {540, 1170}, {480, 1040}, {720, 960}, {960, 540}};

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
// Under the menu the hero and the pad stand at least this share of the screen's height clear of the title plate
// above them and the Play button below.
constexpr float kLeastClearOfTheMenu = 0.05f;

// The shipped game booted at each shape and brought on by `start`, then looked at through the camera of play.
using Start = void (*)(std::unique_ptr<playtest::Driver>&, int width, int height);
void AtEveryShape(Start start, const std::function<void(engine::Runtime&, const engine::Camera&, Shape)>& look) {
    for (const Shape shape : kShapes) {
        SCOPED_TRACE(fmt::format("{}x{}", shape.width, shape.height));
        std::unique_ptr<playtest::Driver> driver;
        ASSERT_NO_FATAL_FAILURE(start(driver, shape.width, shape.height));
        engine::Runtime& runtime = *driver->runtime();
        const engine::Camera* camera = playtest::tour::PictureCamera(runtime.world());
        ASSERT_NE(camera, nullptr);
        look(runtime, *camera, shape);
    }
}

TEST(FirstCampInView, ThePadsAndThePlotStandWholeInAViewTheyFill) {
    AtEveryShape(driver_test::IntoFirstCampOnScreen,
                 [](engine::Runtime& runtime, const engine::Camera& camera, Shape shape) {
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
                             playtest::tour::OutOfSight(runtime.world(), &camera, runtime.screenSize(), subject);
                         EXPECT_FALSE(refused.has_value()) << *refused;
                         const std::optional<engine::Rect> drawn = playtest::tour::ScreenRectOf(*object, camera);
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
                 });
}

TEST(FirstCampInView, TheMenusTitleAndPlayButtonLeaveTheHeroAndThePadInViewBetweenThem) {
    AtEveryShape(driver_test::AtTheMenuOnScreen, [](engine::Runtime& runtime, const engine::Camera& camera,
                                                    Shape shape) {
        const engine::World& world = runtime.world();
        const engine::SceneObject* menu = world.FindObject("MainMenuScreen");
        ASSERT_TRUE(menu != nullptr && menu->activeInHierarchy()) << "the menu is up";
        const engine::Rect screen{0, 0, static_cast<float>(shape.width), static_cast<float>(shape.height)};
        // The menu's own screen is what the picture is of; its plate and button may cover only what is asked.
        const auto rectInSight = [&](const char* name, const char* what) -> std::optional<engine::Rect> {
            const engine::SceneObject* object = world.FindObject(name);
            if (object == nullptr) {
                ADD_FAILURE() << what << " is missing";
                return std::nullopt;
            }
            const playtest::tour::PictureSubject subject{.what = what, .object = object, .windows = {"MainMenuScreen"}};
            if (const auto refused = playtest::tour::OutOfSight(world, &camera, runtime.screenSize(), subject))
                ADD_FAILURE() << *refused;
            const std::optional<engine::Rect> drawn = playtest::tour::ScreenRectOf(*object, camera);
            if (!drawn)
                ADD_FAILURE() << what << " has no rectangle on the screen";
            return drawn;
        };
        const std::optional<engine::Rect> plate = rectInSight("TitlePlate", "the title plate");
        const std::optional<engine::Rect> play = rectInSight("PlayButton", "the Play button");
        const std::optional<engine::Rect> hero = rectInSight("Hero", "the hero");
        const std::optional<engine::Rect> pad = rectInSight("StartAttackPoint", "the attack pad");
        ASSERT_TRUE(plate && play && hero && pad);
        EXPECT_TRUE(engine::Inside(*plate, screen)) << "the title plate stands whole on the screen";
        EXPECT_TRUE(engine::Inside(*play, screen)) << "the Play button stands whole on the screen";
        EXPECT_FALSE(engine::Overlaps(*plate, *play));
        // Screen rectangles run y up: the plate above, the button below, and the hero and the pad between them with
        // some ground showing round them, not pressed against either edge.
        const float clear = kLeastClearOfTheMenu * static_cast<float>(shape.height);
        for (const auto& [thing, what] : {std::pair{*hero, "the hero"}, std::pair{*pad, "the attack pad"}}) {
            EXPECT_LE(thing.y + thing.height + clear, plate->y) << fmt::format(
                "{} reaches {:.0f} px up, the title plate starts at {:.0f}", what, thing.y + thing.height, plate->y);
            EXPECT_GE(thing.y, play->y + play->height + clear) << fmt::format(
                "{} starts {:.0f} px up, the Play button reaches {:.0f}", what, thing.y, play->y + play->height);
        }
    });
}

}  // namespace

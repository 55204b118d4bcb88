// The warden's crypt shows its advert badge beside its door: the hero who stands on the pad before the door, and the
// doorway he is to walk in through, stay in sight under no badge, on every shape of screen.
#include <gtest/gtest.h>

#include <fmt/format.h>

#include <optional>
#include <string>
#include <vector>

#include "driver/driver.h"
#include "engine/app/runtime.h"
#include "engine/camera/camera.h"
#include "engine/camera/camera_manager.h"
#include "engine/platform/platform.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/hud_clearance.h"
#include "root/driver_test_support.h"

namespace {

// A window size in pixels, taller than wide for a phone held upright and wider than tall for one
// on its side.
struct Shape {
    int width;
    int height;
};

TEST(CryptBadgeApart, TheBadgeStandsOffTheDoorwayAndOffTheHeroOnThePad) {
    playtest::Driver driver(playtest::RunSettings{}, driver_test::BootShippedGame);
    driver_test::StartOnRow(driver, {.row = 4, .heroLevel = 5});
    engine::Runtime& runtime = *driver.runtime();
    engine::SceneObject* crypt = runtime.world().FindObject("WardenDungeon");
    ASSERT_NE(crypt, nullptr) << "the camp has the warden's crypt";
    const engine::SceneTransform* zone = crypt->transform().Find("Zone");
    const engine::SceneTransform* doorstep = crypt->transform().Find("Doorstep");
    const engine::SceneTransform* badge = crypt->transform().Find("Badge");
    // Checked before the pointers are used: the badge's canvas and the places of pad and doorway
    // are all read through them below.
    ASSERT_TRUE(zone != nullptr && doorstep != nullptr && badge != nullptr);
    const auto* canvas = badge->object().GetBehaviour<engine::Canvas>();
    ASSERT_NE(canvas, nullptr);
    const engine::Vec3 pad = zone->position();
    ASSERT_TRUE(driver.Do(fmt::format("steer {} 0 {} 0.6", pad.x, pad.z))) << driver.failureText();
    // The steering ends here, so that the hero stays on the pad through the waits that follow.
    driver.LiftFinger();

    // The width-to-height ratios run from about 0.46 (540 by 1170) to 1.78 (960 by 540); 480 by
    // 1040 repeats the narrowest one at a smaller size.
    for (const Shape shape : {Shape{540, 960}, Shape{540, 1170}, Shape{480, 1040}, Shape{720, 960}, Shape{960, 540}}) {
        SCOPED_TRACE(fmt::format("{}x{}", shape.width, shape.height));
        // The resize is only queued here, so frames have to run before anything is measured.
        // Camera, badge rectangle and hero position are therefore read again for each shape, after
        // the wait.
        runtime.platform().PushAppEvent({engine::AppEventType::Resized, shape.width, shape.height});
        ASSERT_TRUE(driver.Do("wait 1s")) << driver.failureText();
        const engine::Camera* camera = engine::ScreenCamera(runtime.cameras());
        ASSERT_NE(camera, nullptr);
        // An empty result has to fail the test, since a badge that is not drawn covers nothing and
        // would leave the checks below without meaning.
        const std::optional<engine::Rect> drawn = engine::WorldCanvasScreenRect(*canvas, *camera);
        ASSERT_TRUE(drawn.has_value()) << "the badge is drawn";
        const std::optional<engine::Vec3> hero = driver.game()->heroPosition();
        ASSERT_TRUE(hero.has_value());
        // The doorway from sill to lintel, between its posts, and the hero from his feet to his crown.
        const engine::Vec3 sill = doorstep->position();
        // Carries only the sill's height. The hero's own height is dropped for it below, so his
        // feet count as level with the sill.
        const engine::Vec3 ground{0.0f, sill.y, 0.0f};
        struct Seen {
            std::string what;
            engine::Vec3 at;
        };
        std::vector<Seen> kept;
        // Nine points, three heights by three offsets along x, span an opening 1.6 m wide.
        for (const float up : {0.4f, 1.2f, 2.0f})
            for (const float aside : {-0.8f, 0.0f, 0.8f})
                kept.push_back({fmt::format("the doorway {:.1f} m up, {:.1f} m aside", up, aside),
                                sill + engine::Vec3(aside, up, 0.0f)});
        for (const float up : {0.0f, 1.1f, 2.2f})
            kept.push_back({fmt::format("the hero {:.1f} m up", up),
                            engine::Vec3(hero->x, 0.0f, hero->z) + ground + engine::Vec3(0.0f, up, 0.0f)});
        for (const Seen& seen : kept) {
            const engine::Vec3 screen = camera->WorldToScreenPoint(seen.at);
            // A rectangle of no size stands for the projected point. A miss does not stop the
            // loop, so one run reports every covered point on every shape.
            EXPECT_FALSE(engine::Inside(engine::Rect{screen.x, screen.y, 0.0f, 0.0f}, *drawn))
                << seen.what << " at (" << screen.x << ", " << screen.y << ") lies under the badge at (" << drawn->x
                << ", " << drawn->y << ") " << drawn->width << " x " << drawn->height;
        }
    }
}

}  // namespace

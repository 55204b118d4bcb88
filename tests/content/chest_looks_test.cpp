// What the shipped bonus chests show of what they hold: an event chest carries its gift on its lid while it is
// shut (a breastplate on the armour chest, a toadstool on the mushroom chest), the speed chest has the very pig
// the hero rides waiting beside it, and the ride kicks up dust from the pig's hooves while the boost lasts. The
// armour chest's timer ring shows while the hero stands in the middle of its zone, clear of the display.
#include <gtest/gtest.h>

#include <fmt/format.h>

#include <optional>
#include <set>
#include <string>
#include <vector>

#include "core/common/entity_position.h"
#include "driver/driver.h"
#include "ecs/contexts.h"
#include "engine/app/runtime.h"
#include "engine/camera/camera.h"
#include "engine/ecs/members.h"
#include "engine/particles/particle_effect.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/hud_clearance.h"
#include "engine/ui/ui_event_system.h"
#include "engine/ui/ui_image.h"
#include "game/player/effects/pig_transport_view.h"
#include "old_mine_chests.h"
#include "root/driver_test_support.h"

namespace {

// The names of the models drawn under an object: those of renderers that are active with all their parents.
std::set<std::string> ShownModels(const engine::SceneObject& object) {
    std::vector<engine::render::MeshRenderer*> renderers;
    object.GetBehavioursInChildren(renderers);
    std::set<std::string> names;
    for (const engine::render::MeshRenderer* renderer : renderers)
        if (renderer->model() != nullptr)
            names.insert(renderer->model()->name());
    return names;
}

std::set<std::string> ShownModels(GameEntity entity) {
    const engine::SceneTransform* at = TransformOf(entity);
    return at != nullptr ? ShownModels(at->object()) : std::set<std::string>{};
}

TEST(ChestLooks, TheOldMinesEventChestsCarryWhatTheyHoldOnTheirLidsWhileShut) {
    playtest::Driver driver(playtest::RunSettings{}, driver_test::BootShippedGame);
    old_mine::IntoTheOldMine(driver);
    if (HasFatalFailure())
        return;
    const GameEntity armour = old_mine::ChestOf(driver, ChestEventType::ArmorAdding);
    const GameEntity mushroom = old_mine::ChestOf(driver, ChestEventType::SquadPartialDestruction);
    ASSERT_FALSE(armour.null());
    ASSERT_FALSE(mushroom.null());
    EXPECT_TRUE(ShownModels(armour).contains("chest_sign_armour")) << "the armour chest shows a breastplate";
    EXPECT_TRUE(ShownModels(mushroom).contains("chest_sign_mushroom")) << "the mushroom chest shows a toadstool";
    EXPECT_FALSE(ShownModels(armour).contains("chest_sign_mushroom"));
    EXPECT_FALSE(ShownModels(mushroom).contains("chest_sign_armour"));
}

// Its advert icon lies metres beyond the ring, by the EXIT button when the hero stands in the middle: the ring was
// moved short of clearing the button and hidden, though it showed a metre to the left.
TEST(ChestLooks, TheArmourChestsRingShowsWhileTheHeroStandsInTheMiddleOfItsZone) {
    playtest::Driver driver(playtest::RunSettings{}, driver_test::BootShippedGame);
    old_mine::IntoTheOldMine(driver);
    if (HasFatalFailure())
        return;
    const GameEntity chest = old_mine::ChestOf(driver, ChestEventType::ArmorAdding);
    ASSERT_FALSE(chest.null());
    const engine::SceneTransform* at = TransformOf(chest);
    ASSERT_NE(at, nullptr);
    const engine::SceneTransform* ring = at->Find("Ring");
    const engine::SceneTransform* fill = at->Find("Ring/Fill");
    ASSERT_TRUE(ring != nullptr && fill != nullptr);
    const auto& canvas = *ring->object().GetBehaviour<engine::Canvas>();
    const engine::Vec3 middle = chest.bounds().value.center;
    driver.Do(fmt::format("steer {} 0 {} 0.3", middle.x, middle.z - 3));
    driver.Do(fmt::format("steer {} 0 {} 0.1", middle.x, middle.z));
    driver.Do("wait 0.2s");
    ASSERT_TRUE(driver.ok()) << driver.failureText();
    EXPECT_GT(fill->object().GetBehaviour<engine::UiImage>()->fillAmount(), 0.0f) << "the hero stands on the button";
    ASSERT_FALSE(canvas.coveredByHud()) << "the ring is drawn";
    engine::Runtime& runtime = driver.game()->runtime();
    const engine::Camera* camera = engine::ScreenCamera(runtime.cameras());
    ASSERT_NE(camera, nullptr);
    const std::optional<engine::Rect> shown = engine::WorldCanvasScreenRect(canvas, *camera);
    ASSERT_TRUE(shown.has_value());
    for (const engine::Rect& hud : engine::HudRects(*runtime.world().TryService<engine::UiEventSystem>()))
        EXPECT_FALSE(engine::Overlaps(*shown, hud)) << "the ring is drawn under the display";
}

TEST(ChestLooks, TheShipsSpeedChestKeepsTheHerosPigByItAndTheRideRaisesDust) {
    playtest::Driver driver(playtest::RunSettings{}, driver_test::BootShippedGame);
    driver_test::StartOnRow(driver, {.row = 3, .heroLevel = 5});
    playtest::EnterBonusLevel(driver, 2);
    engine::World& world = driver.game()->runtime().world();
    ASSERT_NE(world.FindObject("lvl_shipwreck"), nullptr) << driver.failureText();
    GameEntity speedChest;
    for (GameEntity chest : Members(driver.game()->contexts().game, GameMatcher::ChestBonusPack))
        if (chest.chestBonusPackEffect().value == ChestBonusLevelPackType::SpeedBonus)
            speedChest = chest;
    ASSERT_FALSE(speedChest.null());
    // The hero's pig and its dust are hidden until the hero rides.
    const auto* transport = world.FindBehaviour<PigTransportView>(true);
    ASSERT_NE(transport, nullptr);
    const engine::SceneTransform* riddenAt = transport->transform().Find("PigModel");
    const engine::SceneTransform* dustAt = transport->transform().Find("HoofDust");
    ASSERT_NE(riddenAt, nullptr);
    ASSERT_NE(dustAt, nullptr);
    const engine::SceneObject* ridden = &riddenAt->object();
    const engine::SceneObject* dust = &dustAt->object();
    const auto* dustEffect = dust->GetBehaviour<engine::ParticleEffect>();
    ASSERT_NE(dustEffect, nullptr);

    std::vector<engine::render::MeshRenderer*> pig;
    ridden->GetBehavioursInChildren(pig, true);
    ASSERT_FALSE(pig.empty());
    EXPECT_TRUE(ShownModels(speedChest).contains(pig.front()->model()->name()))
        << "the pig waiting by the speed chest is the one the hero rides";
    EXPECT_FALSE(dust->activeInHierarchy() && dustEffect->isPlaying()) << "no dust before the ride";

    const std::string message = "UIRoot/Interface/GameScreen/BonusLevelWidgets/ChestMessage";
    driver.Do("steer 11 0 6 0.8");
    driver.Do("wait 0.5s");
    driver.Do("tap " + message + "/Open");
    driver.Do("wait 3s");
    ASSERT_TRUE(driver.ok()) << driver.failureText();
    ASSERT_TRUE(speedChest.chestBonusActivated().value) << "the watched advert opens the chest";
    EXPECT_TRUE(ridden->activeInHierarchy()) << "the hero rides";
    EXPECT_TRUE(dust->activeInHierarchy() && dustEffect->isPlaying()) << "the ride raises dust";
    EXPECT_FALSE(ShownModels(speedChest).contains(pig.front()->model()->name())) << "the waiting pig is taken";
}

}  // namespace

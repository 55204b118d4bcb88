// While no advert is ready the income window covers its advert button with a grey plug. The plug still says what it
// covers, the advert mark and the multiplier the button offers, with the advert mark struck out: a bare padlock told
// the player nothing of what was missing or why.
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <string>

#include "core/app/app_run.h"
#include "core/configs/meta_config.h"
#include "driver/driver.h"
#include "driver/tour/tour_helpers.h"
#include "engine/app/runtime.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/world.h"
#include "engine/ui/sprite.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_text.h"
#include "returning_player.h"
#include "root/driver_test_support.h"

namespace {

const engine::SceneObject* ShownChild(const engine::SceneObject& parent, const std::string& name) {
    for (int i = 0; i < parent.transform().childCount(); ++i) {
        const engine::SceneObject& child = parent.transform().child(i).object();
        if (child.name() == name && child.activeInHierarchy())
            return &child;
    }
    return nullptr;
}

std::string SpriteOf(const engine::SceneObject* object) {
    const auto* image = object != nullptr ? object->GetBehaviour<engine::UiImage>() : nullptr;
    return image != nullptr && image->sprite != nullptr ? image->sprite->name() : "";
}

std::string TextOf(const engine::SceneObject* object) {
    const auto* text = object != nullptr ? object->GetBehaviour<engine::UiText>() : nullptr;
    return text != nullptr ? text->text : "";
}

// The caption of the multiplier the booted village pays for an advert, from the config the game loaded: both
// captions are written in the window's template, so they are held against the number the income is really
// multiplied by.
std::string LoadedMultiplierCaption(playtest::Driver& driver) {
    const AppRun& run = driver.runtime()->world().service<AppRun>();
    return fmt::format("x{:g}", run.configs.GetConfig<MetaConfig>().IncomeCollectionAdMultiplier);
}

TEST(IncomeAdvertPlug, ThePlugShowsTheMissingAdvertStruckOutAndItsMultiplier) {
    playtest::RunSettings settings;
    settings.adverts = "none";  // no advert ever loads, so the plug stays
    playtest::Driver driver(settings, driver_test::BootShippedGame);
    returning_player::IntoTheVillage(driver, BuildingType::Sight, 36000);
    if (HasFatalFailure())
        return;
    ASSERT_TRUE(driver.Do("tap IncomeButton")) << driver.failureText();
    driver.Do("wait 90");
    const std::string panel = "IncomeWindow/Panel";
    const engine::SceneObject* plug = playtest::tour::Find(driver, panel + "/Plug");
    ASSERT_NE(plug, nullptr);
    ASSERT_TRUE(plug->activeInHierarchy()) << "no plug covers the advert button while no advert is ready";
    const engine::SceneObject* button = playtest::tour::Find(driver, panel + "/CollectAdButton");
    ASSERT_NE(button, nullptr);
    const engine::SceneObject* struck = ShownChild(*plug, "Failed");
    EXPECT_EQ(SpriteOf(struck), "ring");
    EXPECT_TRUE(struck != nullptr && ShownChild(*struck, "Slash") != nullptr) << "the advert mark is struck out";
    EXPECT_EQ(SpriteOf(ShownChild(*plug, "Icon")), SpriteOf(ShownChild(*button, "Icon")))
        << "the plug shows the advert mark of the button it covers";
    const std::string offered = TextOf(ShownChild(*button, "Caption"));
    ASSERT_EQ(offered, LoadedMultiplierCaption(driver)) << "the advert button names the multiplier the village pays";
    EXPECT_EQ(TextOf(ShownChild(*plug, "Caption")), offered) << "the plug shows the multiplier it locks";
    EXPECT_TRUE(driver.ok()) << driver.failureText();
}

}  // namespace

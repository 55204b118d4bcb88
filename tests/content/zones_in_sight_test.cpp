// A thing the hero uses by standing in its zone keeps him in sight: wherever a shipped level or the camp places it,
// its zone lies on the camera's side (the camera looks from -z), so he stands before it instead of inside it or
// behind it.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "root/app_test_support.h"

namespace {

nlohmann::json Parse(const std::filesystem::path& file) {
    return nlohmann::json::parse(app_test::ReadFile(file), nullptr, false, true);
}

// The zone's offset from the template's root along x and z.
std::pair<float, float> ZoneOffset(const nlohmann::json& document) {
    for (const nlohmann::json& child : document.value("children", nlohmann::json::array()))
        if (child.value("name", "") == "Zone") {
            const nlohmann::json at = child.value("position", nlohmann::json::array({0, 0, 0}));
            return {at[0].get<float>(), at[2].get<float>()};
        }
    ADD_FAILURE() << "the template has no zone";
    return {0, 0};
}

// Each placement of the template, as the yaw in degrees it is turned by.
void Placements(const nlohmann::json& node, const std::string& name, std::vector<float>& yaws) {
    if (node.is_array())
        for (const nlohmann::json& child : node)
            Placements(child, name, yaws);
    if (!node.is_object())
        return;
    if (node.value("template", "") == name)
        yaws.push_back(node.contains("rotation") ? node["rotation"][1].get<float>() : 0.0f);
    for (const auto& [key, value] : node.items())
        Placements(value, name, yaws);
}

TEST(ZonesInSight, TheHeroStandsBeforeTheChestsAndTheCryptHeUses) {
    const std::filesystem::path assets = app_test::ShippedAssets();
    for (const std::string name : {"levels/lvl_armour_chest", "levels/lvl_health_chest", "levels/lvl_mushroom_chest",
                                   "levels/lvl_key_chest", "levels/lvl_speed_chest", "base/bld_warden_dungeon"}) {
        const nlohmann::json document = Parse(assets / "templates" / (name + ".json"));
        ASSERT_FALSE(document.is_discarded()) << name;
        const auto [x, z] = ZoneOffset(document);
        std::vector<float> yaws;
        for (const char* folder : {"levels_android", "templates/base"})
            for (const auto& entry : std::filesystem::directory_iterator(assets / folder))
                if (entry.path().extension() == ".json")
                    Placements(Parse(entry.path()), name, yaws);
        EXPECT_FALSE(yaws.empty()) << name << " is placed nowhere";
        for (const float yaw : yaws) {
            const float a = yaw * 3.14159265f / 180.0f;
            const float towardsFar = -x * std::sin(a) + z * std::cos(a);
            EXPECT_LT(towardsFar, -1.2f) << name << " turned by " << yaw
                                         << ": its zone is not before it, on the camera's side";
        }
    }
}

}  // namespace

// Nothing the game ships is drawn as a bare stand-in: every behaviour that shows a box model names one, and the
// model is there to load. A renderer with no model draws nothing, and a missing one stops its object's set-up.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "root/app_test_support.h"

namespace {

// The behaviours that draw a box model named by their "model" field.
const std::set<std::string>& ModelBehaviours() {
    static const std::set<std::string> kinds = {"MeshRenderer", "BuildingModel", "BaseModelLook", "LevelModel",
                                                "UnitBodyView"};
    return kinds;
}

void Collect(const nlohmann::json& node, const std::string& where, std::vector<std::string>& faults,
             const std::filesystem::path& models, int& checked) {
    if (node.is_array()) {
        for (const nlohmann::json& child : node)
            Collect(child, where, faults, models, checked);
        return;
    }
    if (!node.is_object())
        return;
    if (node.contains("type") && node["type"].is_string() && ModelBehaviours().contains(node["type"])) {
        ++checked;
        const std::string kind = node["type"];
        if (!node.contains("model") || !node["model"].is_string() || node["model"].get<std::string>().empty())
            faults.push_back(where + ": a " + kind + " names no model");
        else if (!std::filesystem::exists(models / (node["model"].get<std::string>() + ".model")))
            faults.push_back(where + ": a " + kind + " names the missing model '" + node["model"].get<std::string>() +
                             "'");
    }
    for (const auto& [key, value] : node.items())
        Collect(value, where, faults, models, checked);
}

TEST(TemplateModels, EveryDrawnThingInTheShippedTemplatesNamesAModelThatExists) {
    const std::filesystem::path assets = app_test::ShippedAssets();
    std::vector<std::string> faults;
    int checked = 0;
    for (const char* folder : {"templates", "scenes", "levels_android"})
        for (const auto& entry : std::filesystem::recursive_directory_iterator(assets / folder)) {
            if (entry.path().extension() != ".json")
                continue;
            const nlohmann::json document =
                nlohmann::json::parse(app_test::ReadFile(entry.path()), nullptr, false, true);
            ASSERT_FALSE(document.is_discarded()) << entry.path();
            Collect(document, std::filesystem::relative(entry.path(), assets).string(), faults, assets / "models",
                    checked);
        }
    EXPECT_GT(checked, 100) << "the scan found too few model behaviours to be looking in the right place";
    for (const std::string& fault : faults)
        ADD_FAILURE() << fault;
}

}  // namespace

#pragma once
// The shipped templates read as JSON, for tests that check what a template holds without starting the game.

#include <nlohmann/json.hpp>

#include <filesystem>
#include <string>

#include "engine/engine_test_support.h"

namespace content_test {

// A template file as JSON; the templates may carry comments.
inline nlohmann::json ReadTemplate(const std::filesystem::path& file) {
    return nlohmann::json::parse(engine::testing::ReadFile(file), nullptr, true, true);
}

// Depth first, the first object of that name under `object`, itself included; null when there is none.
inline const nlohmann::json* FindNamedObject(const nlohmann::json& object, const std::string& name) {
    if (object.value("name", "") == name)
        return &object;
    if (object.contains("children"))
        for (const nlohmann::json& child : object.at("children"))
            if (const nlohmann::json* found = FindNamedObject(child, name))
                return found;
    return nullptr;
}

// Depth first, the object with that id under `object`, itself included; null when there is none.
inline const nlohmann::json* FindById(const nlohmann::json& object, const std::string& id) {
    if (object.value("id", "") == id)
        return &object;
    if (object.contains("children"))
        for (const nlohmann::json& child : object.at("children"))
            if (const nlohmann::json* found = FindById(child, id))
                return found;
    return nullptr;
}

}  // namespace content_test

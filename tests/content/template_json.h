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

// Depth first, the first object under `object`, itself included, whose text field `key` is `value`; null when
// there is none.
inline const nlohmann::json* FindObjectWith(const nlohmann::json& object, const std::string& key,
                                            const std::string& value) {
    if (object.value(key, "") == value)
        return &object;
    if (object.contains("children"))
        for (const nlohmann::json& child : object.at("children"))
            if (const nlohmann::json* found = FindObjectWith(child, key, value))
                return found;
    return nullptr;
}

// The first object of that name under `object`, itself included; null when there is none.
inline const nlohmann::json* FindNamedObject(const nlohmann::json& object, const std::string& name) {
    return FindObjectWith(object, "name", name);
}

// The object with that id under `object`, itself included; null when there is none.
inline const nlohmann::json* FindById(const nlohmann::json& object, const std::string& id) {
    return FindObjectWith(object, "id", id);
}

}  // namespace content_test

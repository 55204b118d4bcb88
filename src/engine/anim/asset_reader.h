#pragma once
// Reading hand-written JSON assets with errors that name the file, the place inside it and what was expected.
// For the engine's own loaders only (animation clips, controllers, particle effects); include it from .cpp files.
//
// Promise: every failure throws AssetError; an unknown key, a wrong type or a value out of range never passes.

#include <initializer_list>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/geometry.h"
#include "engine/platform/assets.h"

namespace engine {

class AssetNode {
public:
    AssetNode(const nlohmann::json& value, const std::string& file, std::string path)
        : value_(value), file_(file), path_(std::move(path)) {}

    // Parses text, failing with the file name and the parser's complaint.
    static nlohmann::json Parse(std::string_view text, const std::string& file);

    const nlohmann::json& json() const { return value_; }
    const std::string& path() const { return path_; }
    [[noreturn]] void Fail(std::string_view expected) const;
    // Fails naming the words a value may be: "\"a\", \"b\" or \"c\"".
    [[noreturn]] void FailWord(const std::vector<std::string_view>& words) const;

    bool Has(std::string_view key) const { return value_.is_object() && value_.contains(key); }
    AssetNode operator[](std::string_view key) const;  // a required key of an object
    AssetNode at(std::size_t index) const;             // an element of an array
    std::size_t size() const;                          // of an array
    // Fails on a key of this object that is not listed.
    void AllowOnly(std::initializer_list<std::string_view> keys) const;

    float Float() const;
    float Float(std::string_view key, float fallback) const { return Has(key) ? (*this)[key].Float() : fallback; }
    float NonNegative() const;
    int Int() const;
    bool Bool() const;
    bool Bool(std::string_view key, bool fallback) const { return Has(key) ? (*this)[key].Bool() : fallback; }
    std::string String() const;
    // A string that is one of a few words, as the value it stands for; anything else fails, naming the words.
    template <typename T>
    T Word(std::initializer_list<std::pair<std::string_view, T>> words) const {
        const std::string text = String();
        std::vector<std::string_view> names;
        for (const auto& [word, value] : words) {
            if (text == word)
                return value;
            names.push_back(word);
        }
        FailWord(names);
    }
    Vec3 Vector3() const;
    // [r, g, b] or [r, g, b, a], each 0..1.
    Color ColorValue() const;

private:
    const nlohmann::json& value_;
    const std::string& file_;
    std::string path_;
};

}  // namespace engine

/*
 * Walks a parsed JSON document while remembering where it is. Each step down returns a new node
 * whose path is one part longer, such as "/states/2/speed", and each reader checks the type before
 * it converts, so a mismatch ends in Fail with that path. Nodes refer to the JSON value and the
 * file name without copying them, so both must outlive every node.
 */
#include "engine/anim/asset_reader.h"

#include <algorithm>
#include <cmath>

namespace engine {

nlohmann::json AssetNode::Parse(std::string_view text, const std::string& file) {
    try {
        return nlohmann::json::parse(text.begin(), text.end());
    } catch (const nlohmann::json::parse_error& e) {
        // The parser's byte is one past the character it could not take.
        throw AssetError::AtOffset(file, text, e.byte > 0 ? e.byte - 1 : 0, "valid JSON");
    }
}

void AssetNode::Fail(std::string_view expected) const {
    std::string got = value_.is_discarded() ? "nothing" : value_.dump();
    // Long values are cut to 57 characters plus the dots, 60 in all, so a whole object does not
    // flood the message.
    if (got.size() > 60)
        got = got.substr(0, 57) + "...";
    throw AssetError(file_, path_.empty() ? "/" : path_, std::string(expected) + ", got " + got);
}

void AssetNode::FailWord(const std::vector<std::string_view>& words) const {
    std::string expected;
    for (std::size_t i = 0; i < words.size(); ++i) {
        // Only the last word is preceded by "or"; with two words that is the sole separator, and a
        // single word gets none.
        if (i > 0)
            expected += i + 1 == words.size() ? " or " : ", ";
        expected += '"';
        expected += words[i];
        expected += '"';
    }
    Fail(expected);
}

AssetNode AssetNode::operator[](std::string_view key) const {
    if (!value_.is_object())
        Fail("an object");
    // Looked up with find because indexing a const JSON object by an absent key is undefined.
    auto found = value_.find(key);
    if (found == value_.end())
        Fail("a key \"" + std::string(key) + "\"");
    return AssetNode(*found, file_, path_ + "/" + std::string(key));
}

AssetNode AssetNode::at(std::size_t index) const {
    // Index 3 needs at least four elements, hence "more than 3" in the message.
    if (!value_.is_array() || index >= value_.size())
        Fail("an array of more than " + std::to_string(index) + " elements");
    return AssetNode(value_[index], file_, path_ + "/" + std::to_string(index));
}

std::size_t AssetNode::size() const {
    if (!value_.is_array())
        Fail("an array");
    return value_.size();
}

void AssetNode::AllowOnly(std::initializer_list<std::string_view> keys) const {
    if (!value_.is_object())
        Fail("an object");
    for (const auto& item : value_.items())
        if (std::find(keys.begin(), keys.end(), item.key()) == keys.end()) {
            std::string allowed;
            for (std::string_view k : keys)
                allowed += (allowed.empty() ? "" : ", ") + std::string(k);
            // The node is made just for its path, so the error points at the unknown key itself
            // rather than at the object holding it.
            AssetNode(item.value(), file_, path_ + "/" + item.key()).Fail("no such key (known: " + allowed + ")");
        }
}

float AssetNode::Float() const {
    if (!value_.is_number())
        Fail("a number");
    float v = value_.get<float>();
    // Tested after narrowing: 1e39 is a fine double but becomes infinity as a float.
    if (!std::isfinite(v))
        Fail("a finite number");
    return v;
}

float AssetNode::NonNegative() const {
    float v = Float();
    if (v < 0)
        Fail("a number of 0 or more");
    return v;
}

int AssetNode::Int() const {
    // Goes by how the number is written: 2 passes, while 2.0 is parsed as a floating-point value
    // and fails.
    if (!value_.is_number_integer())
        Fail("a whole number");
    return value_.get<int>();
}

bool AssetNode::Bool() const {
    if (!value_.is_boolean())
        Fail("true or false");
    return value_.get<bool>();
}

std::string AssetNode::String() const {
    if (!value_.is_string())
        Fail("a text");
    return value_.get<std::string>();
}

Vec3 AssetNode::Vector3() const {
    if (!value_.is_array() || value_.size() != 3)
        Fail("[x, y, z]");
    return Vec3(at(0).Float(), at(1).Float(), at(2).Float());
}

Color AssetNode::ColorValue() const {
    if (!value_.is_array() || (value_.size() != 3 && value_.size() != 4))
        Fail("[r, g, b] or [r, g, b, a]");
    // Three channels give an alpha of 1. A channel that is not a number fails under its own index,
    // while one out of range fails below with the path of the whole array.
    Color c{at(0).Float(), at(1).Float(), at(2).Float(), value_.size() == 4 ? at(3).Float() : 1.0f};
    for (float v : {c.r, c.g, c.b, c.a})
        if (v < 0 || v > 1)
            Fail("colour channels between 0 and 1");
    return c;
}

}  // namespace engine

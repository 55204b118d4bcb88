#include "engine/render/material.h"

#include <algorithm>

namespace engine::render {

int ShaderProperty::Id(std::string_view name) {
    // FNV-1a: the same name gives the same identifier in every run.
    std::uint32_t hash = 2166136261U;
    for (char c : name) {
        hash ^= static_cast<std::uint8_t>(c);
        hash *= 16777619U;
    }
    return static_cast<int>(hash & 0x7fffffffU);
}

Material::Material(std::string name, ShaderKind shader) : name_(std::move(name)), shader_(shader) {}

std::shared_ptr<Material> Material::Clone() const {
    auto copy = std::make_shared<Material>(name_ + " (instance)", shader_);
    copy->color_ = color_;
    copy->tint_ = tint_;
    copy->texture_ = texture_;
    // A copy is made to be changed: it has room for the properties set on one renderer's material (the hit and
    // buff glows, the greyscale), so that a unit's first hit takes no memory.
    copy->floats_.reserve(floats_.size() + 3);
    copy->floats_ = floats_;
    copy->transparent_ = transparent_;
    return copy;
}

void Material::SetFloat(int id, float value) {
    auto found = std::find_if(floats_.begin(), floats_.end(), [id](const auto& entry) { return entry.first == id; });
    if (found != floats_.end())
        found->second = value;
    else
        floats_.emplace_back(id, value);
}

float Material::GetFloat(int id) const {
    auto found = std::find_if(floats_.begin(), floats_.end(), [id](const auto& entry) { return entry.first == id; });
    return found != floats_.end() ? found->second : 0.0f;
}

bool Material::HasFloat(int id) const {
    return std::any_of(floats_.begin(), floats_.end(), [id](const auto& entry) { return entry.first == id; });
}

}  // namespace engine::render

#pragma once
// Small things every village rule does: find a look (a sprite, a material) by name.

#include <string>
#include <vector>

#include "ecs/ecs.h"
#include "engine/render/material.h"
#include "engine/resources/resources.h"
#include "engine/scene/world.h"
#include "engine/ui/button.h"
#include "engine/ui/sprite.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_text.h"

namespace meta {

// The sprite of that name, or nullptr when there is none (an empty name names none).
inline engine::Sprite* FindSprite(const engine::World& world, const std::string& name) {
    if (name.empty())
        return nullptr;
    const auto* resources = world.TryService<engine::Resources>();
    return resources == nullptr ? nullptr
                                : static_cast<engine::Sprite*>(resources->assets().Find(typeid(engine::Sprite), name));
}

// The named material, or nullptr when there is none.
inline engine::render::Material* FindMaterial(const engine::World& world, const std::string& name) {
    if (name.empty())
        return nullptr;
    const auto* resources = world.TryService<engine::Resources>();
    return resources == nullptr ? nullptr
                                : static_cast<engine::render::Material*>(
                                      resources->assets().Find(typeid(engine::render::Material), name));
}

inline void SetSprite(const engine::World& world, const engine::Ref<engine::UiImage>& image, const std::string& name) {
    if (!image)
        return;
    if (engine::Sprite* sprite = FindSprite(world, name))
        image->sprite = engine::Ref<engine::Sprite>(sprite);
}

}  // namespace meta

#pragma once
// One entry of the skin table as the hero's view needs it: the head, body and weapon to place, and the body's
// material. Entry 0 is the default look. The shop's skin config fills the table (see PlayerView::SetSkinTable).

#include <memory>
#include <vector>

#include "engine/render/material.h"
#include "engine/scene/scene_template.h"

struct HeroSkinLook {
    const engine::SceneTemplate* headObject = nullptr;
    const engine::SceneTemplate* bodyObject = nullptr;
    const engine::SceneTemplate* weaponObject = nullptr;
    std::shared_ptr<engine::render::Material> skinMaterial;
};

// The entry a skin number stands for: numbers outside the table mean the default look.
inline int SkinIndexInTable(int skinNumber, std::size_t tableSize) {
    return skinNumber >= 0 && static_cast<std::size_t>(skinNumber) < tableSize ? skinNumber : 0;
}

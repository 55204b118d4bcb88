#pragma once
// One armour piece of a fighter: its renderer and one material a material level (level 1 first). Scene data names
// the materials ("armor_leather", "armor_iron"); a piece draws its own copy of the one its level shows, so a hit
// flash on one fighter leaves the named material alone. Nothing happens while hasMesh is off, which is how pieces
// without a mesh stay inert.

#include <memory>
#include <vector>

#include "ecs/generated/components.h"
#include "engine/core/geometry.h"
#include "engine/core/object.h"
#include "engine/render/material.h"
#include "engine/scene/behaviour.h"
#include "engine/scene/field_binder.h"

namespace engine::render {
class MeshRenderer;
}

class ArmorView : public engine::Behaviour {
public:
    ArmorType type = ArmorType::Helmet;
    engine::Ref<engine::render::MeshRenderer> meshRenderer;
    std::vector<engine::Ref<engine::render::Material>> materials;
    bool hasMesh = false;

    // Turns hasMesh on exactly when there is a renderer and at least one material.
    void Initialize();
    // Shown from level 1 on, with the material of that level (clamped to the list).
    void SetMaterial(int level);
    void SetMaterial(std::shared_ptr<engine::render::Material> material);
    void HitColor(engine::Color colour);
    void HitHighlight(float h);
    void BuffHighlight(float h, float duration);

    void Bind(engine::FieldBinder& binder) override;

protected:
    unsigned hooks() const override { return kNone; }
};

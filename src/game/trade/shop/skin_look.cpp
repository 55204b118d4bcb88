/*
 * Swaps a figure's three skin pieces and colours its body. DressInSkin picks the table entry once
 * and runs Replace for head, body and weapon, each on its own anchor list; TintBody works
 * separately, on the renderers it is given.
 */
#include "game/trade/shop/skin_look.h"

#include <cstdlib>

#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/scene_loader.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/world.h"
#include "game/trade/shop/new_skin_config.h"

namespace {

// Uses only the first anchor of the list. The child at index 0 counts as the worn piece: it goes
// first, even when no new piece follows, so a null piece leaves the slot bare.
void Replace(engine::World& world, engine::SceneLoader* loader, const engine::SceneTemplate* piece,
             const std::vector<engine::Ref<engine::SceneTransform>>& anchors, int layer) {
    if (anchors.empty() || !anchors[0])
        return;
    engine::SceneTransform& anchor = *anchors[0];
    if (anchor.childCount() > 0)
        world.Destroy(anchor.child(0).object());
    if (loader == nullptr || piece == nullptr)
        return;
    engine::SceneObject& made = loader->Instantiate(*piece, &anchor);
    // The next Replace removes whatever sits at index 0, so the new piece must be put there, ahead
    // of the anchor's other children.
    made.transform().SetAsFirstSibling();
    if (layer >= 0)
        made.SetLayerRecursively(layer);
}

}  // namespace

void DressInSkin(engine::World& world, const NewSkinConfig& skins, int number, const SkinAnchors& anchors, int layer) {
    // With five entries, numbers 1 to 4 are looked up; 0, negatives and 5 upwards give a null
    // entry, which clears all three slots.
    const bool inTable = number > 0 && number < static_cast<int>(skins.OfferPoints.size());
    const NewTexturePoint* entry = inTable ? &skins.OfferPoints[static_cast<std::size_t>(number)] : nullptr;
    auto* loader = world.TryService<engine::SceneLoader>();
    Replace(world, loader, entry ? entry->HeadObject : nullptr, anchors.head, layer);
    Replace(world, loader, entry ? entry->BodyObject : nullptr, anchors.body, layer);
    Replace(world, loader, entry ? entry->WeaponObject : nullptr, anchors.weapon, layer);
}

void TintBody(const std::vector<engine::Ref<engine::render::MeshRenderer>>& renderers, const std::string& colour) {
    engine::Color tint{1, 1, 1, 1};
    // Any string of another shape keeps the white set above, and that white is still written to
    // the materials.
    if (colour.size() == 7 && colour[0] == '#') {
        // Skips the '#' and reads the rest as hexadecimal: "#ff8000" splits into 255, 128 and 0,
        // giving about 1, 0.5 and 0.
        const long rgb = std::strtol(colour.c_str() + 1, nullptr, 16);
        tint = {static_cast<float>((rgb >> 16) & 0xff) / 255.0f, static_cast<float>((rgb >> 8) & 0xff) / 255.0f,
                static_cast<float>(rgb & 0xff) / 255.0f, 1};
    }
    for (const auto& renderer : renderers)
        if (renderer)
            if (engine::render::Material* own = renderer->material())
                own->SetColor(tint);
}

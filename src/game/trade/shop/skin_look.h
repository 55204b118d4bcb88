#pragma once
// Dressing a figure in a skin of the table: the skin's head, body and weapon pieces replace the previous ones under
// the figure's anchors, and its colour tints the figure's body.

#include <string>
#include <vector>

#include "engine/core/object.h"

namespace engine {
namespace render {
class MeshRenderer;
}
class SceneTransform;
class World;
}  // namespace engine
class NewSkinConfig;

struct SkinAnchors {
    const std::vector<engine::Ref<engine::SceneTransform>>& head;
    const std::vector<engine::Ref<engine::SceneTransform>>& body;
    const std::vector<engine::Ref<engine::SceneTransform>>& weapon;
};

// Entry 0 and numbers outside the table are the plain look. The new pieces go on `layer` (-1 keeps theirs).
void DressInSkin(engine::World& world, const NewSkinConfig& skins, int number, const SkinAnchors& anchors, int layer);
// A skin's colour is "#rrggbb"; empty leaves the body as it is.
void TintBody(const std::vector<engine::Ref<engine::render::MeshRenderer>>& renderers, const std::string& colour);

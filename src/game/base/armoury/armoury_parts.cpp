#include "game/base/armoury/armoury_parts.h"

#include "engine/render/mesh_renderer.h"
#include "engine/scene/scene_object.h"

void SilverArmouryView::Awake() {
    if (auto* renderer = object().GetBehaviour<engine::render::MeshRenderer>())
        renderer->material();
}

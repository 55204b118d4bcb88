/*
 * Binds an ingot's glow and, on waking, calls material() for its effect alone, dropping the
 * result.
 */
#include "game/base/armoury/armoury_parts.h"

#include "engine/render/mesh_renderer.h"
#include "engine/scene/field_binder.h"
#include "engine/scene/scene_object.h"

void SilverArmouryView::Bind(engine::FieldBinder& b) {
    b.Field("glow", glow);
}

void SilverArmouryView::Awake() {
    if (auto* renderer = object().GetBehaviour<engine::render::MeshRenderer>())
        renderer->material();
}

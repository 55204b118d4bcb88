/*
 * Binds both interface lists to scene data by field name.
 */
#include "core/views/ui_root_schema.h"

#include "engine/scene/field_binder.h"

void UIRootSchema::Bind(engine::FieldBinder& binder) {
    binder.Field("uiScreens", uiScreens);
    binder.Field("uiElements", uiElements);
}

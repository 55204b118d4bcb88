/*
 * Draws one camera picture as a single quad over the element's laid-out rectangle.
 */
#include "engine/ui/ui_raw_image.h"

#include "engine/scene/field_binder.h"
#include "engine/ui/ui_painter.h"
#include "engine/ui/ui_rect.h"

namespace engine {

void UiRawImage::Bind(FieldBinder& binder) {
    Graphic::Bind(binder);
    binder.Field("picture", picture);
}

void UiRawImage::Populate(UiPainter& painter) const {
    if (picture == 0)
        return;
    const Rect r = painter.rect().localRect();
    UiQuad quad;
    // Corners run counterclockwise from the lower left, the vertex order UiMesh expects. Positions
    // and texture coordinates must keep the same order, or the picture comes out mirrored or
    // twisted.
    quad.position[0] = {r.x, r.y};
    quad.position[1] = {r.x + r.width, r.y};
    quad.position[2] = {r.x + r.width, r.y + r.height};
    quad.position[3] = {r.x, r.y + r.height};
    quad.uv[0] = {0, 0};
    quad.uv[1] = {1, 0};
    quad.uv[2] = {1, 1};
    quad.uv[3] = {0, 1};
    painter.AddPicture(picture, quad, color);
}

}  // namespace engine

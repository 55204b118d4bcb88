#pragma once
// The interface pass: walks every active canvas in drawing order (the order hit tests use, reversed) and gathers
// the quads of its graphics into one mesh, ready for the renderer. Headless: call it after the layout.
//
// What the walk applies on the way down: canvas group alpha; a pressed button's look (its face sunk in and darker,
// in a rim of light, and a little smaller about its pivot with everything under it); a disabled button's look (greyed);
// RectMask clipping (a scissor rectangle on screen canvases; world canvases are not clipped). While a window covers the
// screen, no world canvas is drawn.

#include "engine/ui/ui_font.h"
#include "engine/ui/ui_mesh.h"

namespace engine {

class UiFont;
class UiSpriteSet;
class World;

struct UiLook {
    float pressedScale = 0.93f;
    float pressedShade = 0.7f;
    Color pressedGlow{1.0f, 0.74f, 0.05f, 1.0f};  // the rim of light round a held button: gold, to stand out on cream
    float disabledShade = 0.92f;
    float disabledGreyscale = 0.7f;  // most of the colour goes, a hint of it stays, so an off button is not dead grey
    float disabledAlpha = 0.9f;
    // Panels in the world are drawn only on these layers, the ones the camera that shows the world draws.
    LayerMask worldCanvasLayers{~0U};
};

// Replaces the mesh's content. Texts without a font of their own use `font`, or the one `fonts` finds by the name
// they give; images without a sprite draw with the set's white sprite.
void BuildUiMesh(const World& world, UiFont* font, const UiSpriteSet* sprites, UiMesh& mesh, const UiLook& look = {},
                 const UiFontLookup& fonts = {});

}  // namespace engine

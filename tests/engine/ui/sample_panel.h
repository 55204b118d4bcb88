#pragma once
// A shop-like sample panel built in code, for the geometry tests and the offscreen pictures: a title ribbon with
// a close button, currency pills, text with size and colour tags, a progress bar, a radial timer, a slider, a
// clipped scroll list of rows with buy buttons, and a big button at the bottom.

#include "engine/scene/world.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/slider.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_sprites.h"
#include "engine/ui/ui_text.h"

namespace engine::testing {

struct SamplePanel {
    SceneObject* canvas = nullptr;
    SceneObject* panel = nullptr;
    UiButton* closeButton = nullptr;
    UiButton* bigButton = nullptr;
    UiText* description = nullptr;
    UiImage* progress = nullptr;
    UiImage* timer = nullptr;
    UiSlider* slider = nullptr;
    UiScrollRect* list = nullptr;
    SceneObject* firstRow = nullptr;
};

SamplePanel BuildSamplePanel(World& world, UiSpriteSet& sprites);

}  // namespace engine::testing

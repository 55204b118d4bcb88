/*
 * Ties the interface to scene loading: one function enters the component types in the behaviour
 * registry, the other installs a resolver that turns a sprite's name into a Sprite pointer.
 */
#include "engine/ui/ui_registration.h"

#include "engine/ui/portrait_sprites.h"

#include "engine/resources/asset_resolvers.h"
#include "engine/scene/behaviour_registry.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/hud_clearance.h"
#include "engine/ui/hud_rail.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/panel_clearance.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/slider.h"
#include "engine/ui/ui_burst.h"
#include "engine/ui/ui_confetti.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_raw_image.h"
#include "engine/ui/ui_rect.h"
#include "engine/ui/ui_sprites.h"
#include "engine/ui/ui_text.h"

namespace engine {

// The strings are the names scene files use, so changing one breaks the scenes that name it, even
// if the class is unchanged.
void RegisterUiBehaviours(BehaviourRegistry& registry) {
    registry.Register<Canvas>("Canvas");
    registry.Register<CanvasGroup>("CanvasGroup");
    registry.Register<UiRect>("UiRect");
    registry.Register<UiImage>("UiImage");
    registry.Register<UiRawImage>("UiRawImage");
    registry.Register<UiText>("UiText");
    registry.Register<UiButton>("UiButton");
    registry.Register<UiSlider>("UiSlider");
    registry.Register<UiScrollRect>("UiScrollRect");
    registry.Register<RectMask>("RectMask");
    registry.Register<SpotlightMask>("SpotlightMask");
    registry.Register<UiBurst>("UiBurst");
    registry.Register<UiConfetti>("UiConfetti");
    registry.Register<HudElement>("HudElement");
    registry.Register<HudCover>("HudCover");
    registry.Register<HudSpread>("HudSpread");
    registry.Register<HudRail>("HudRail");
    registry.Register<PanelClearance>("PanelClearance");
    registry.Register<VerticalLayoutGroup>("VerticalLayoutGroup");
    registry.Register<GridLayoutGroup>("GridLayoutGroup");
}

void RegisterUiSprites(AssetResolvers& assets, const UiSpriteSet& sprites, PortraitSprites* portraits) {
    // The lambda holds the set by reference and the portraits by bare pointer, so both must
    // outlive its use. It searches when called, so pictures added later through AddPicture are
    // found too.
    assets.Register<Sprite>("sprite", [&sprites, portraits](std::string_view name) {
        // Portraits come first and hide a set sprite of the same name; a null answer falls
        // through.
        if (portraits != nullptr)
            if (Sprite* portrait = portraits->FromSpriteName(name))
                return portrait;
        // An unknown name gives null here, where Get would throw.
        return sprites.Find(name);
    });
}

}  // namespace engine

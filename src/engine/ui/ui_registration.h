#pragma once
// Makes the interface available to scene files: its behaviours under their class names ("Canvas", "UiRect",
// "UiImage", "UiText", "UiButton", "UiSlider", "UiScrollRect", "RectMask", "SpotlightMask", "CanvasGroup",
// "VerticalLayoutGroup", "GridLayoutGroup"), and the interface sprites for sprite fields ("panel", "icon_star").

namespace engine {

class AssetResolvers;
class BehaviourRegistry;
class UiSpriteSet;

void RegisterUiBehaviours(BehaviourRegistry& registry);
// The set must outlive every load that names its sprites.
void RegisterUiSprites(AssetResolvers& assets, const UiSpriteSet& sprites);

}  // namespace engine

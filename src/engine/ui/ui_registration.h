#pragma once
// Makes the interface available to scene files: its behaviours under their class names ("Canvas", "UiRect",
// "UiImage", "UiText", "UiButton", "UiSlider", "UiScrollRect", "RectMask", "SpotlightMask", "CanvasGroup",
// "VerticalLayoutGroup", "GridLayoutGroup"), and the interface sprites for sprite fields ("panel", "icon_star").

namespace engine {

class AssetResolvers;
class BehaviourRegistry;
class PortraitSprites;
class UiSpriteSet;

void RegisterUiBehaviours(BehaviourRegistry& registry);
// The set must outlive every load that names its sprites. With portraits given, "portrait:MODEL" names a model's
// portrait.
void RegisterUiSprites(AssetResolvers& assets, const UiSpriteSet& sprites, PortraitSprites* portraits = nullptr);

}  // namespace engine

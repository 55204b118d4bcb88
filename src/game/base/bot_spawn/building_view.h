#pragma once
// What the base's building views share in the scene: the zone taken from the first child that carries a detection
// area, the half-second scale of the base packing and unpacking between stages, kept pops and pulses, fill bars and
// labels, and the entities of a building's upgrade zones.

#include <string>

#include "core/views/mono_beh_adv.h"
#include "engine/core/geometry.h"
#include "engine/core/object.h"
#include "engine/tween/tween.h"

namespace engine {
class SceneTransform;
class TweenManager;
class UiImage;
class UiText;
}  // namespace engine

namespace base_buildings {

// The world box of the first direct child with a detection area, all zero without one (a zone nobody enters).
engine::Bounds ZoneBoundsOf(const engine::SceneTransform& transform);

// An upgrade zone's view gets an entity of its own, pointed at its building by `building` (the building's hash)
// and capped at `maxLevel`; the caller adds what else the zone keeps.
GameEntity InitUpgradeZone(GameContext& game, MonoBehAdvGame& zone, int building, int maxLevel);

// One object's kept scale tween: restarted for each use, never killed on completion.
class KeptScale {
public:
    // From zero to `end` (a pop).
    void Pop(engine::TweenManager& tweens, engine::SceneTransform* target, engine::Vec3 end, float duration);
    // Back and forth between the current scale and `end` for ever.
    void Pulse(engine::TweenManager& tweens, engine::SceneTransform* target, engine::Vec3 end, float duration);
    void Rewind();
    void PlayBackwards();

private:
    engine::Tween tween_;
};

// The base packs (scale to zero) and unpacks (scale to one) in half a second; a new call pauses the previous one.
class UnwrapScale {
public:
    void Apply(engine::TweenManager& tweens, engine::SceneTransform& transform, bool unwrap);

private:
    engine::Tween tween_;
};

// A fill bar's amount, set at once or tweened; nothing without a bar.
void SetFill(const engine::Ref<engine::UiImage>& image, float amount);
void TweenFill(engine::TweenManager& tweens, const engine::Ref<engine::UiImage>& image, float amount, float duration);
// A share of a price for a fill bar; an empty price counts as fully paid.
float Share(int paid, int price);
// Whole seconds as minutes and seconds ("01:15"), hours dropped; "READY" below one second.
std::string ReloadLabel(int seconds);

}  // namespace base_buildings

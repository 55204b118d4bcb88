#pragma once
// A sprite named in the game's tables: a model's portrait ("portrait:animal_tiger") or a sprite of the interface's
// set; null when neither knows the name.

#include <string>

#include "engine/ui/sprite.h"

namespace engine {
class World;
}

namespace shop {

engine::Ref<engine::Sprite> SpriteByName(engine::World& world, const std::string& name);

}  // namespace shop

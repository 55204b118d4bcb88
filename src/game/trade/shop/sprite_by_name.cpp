/*
 * Looks a name up in the portraits first and in the interface's sprite set second, so a name known
 * to both gives the portrait.
 */
#include "game/trade/shop/sprite_by_name.h"

#include "engine/scene/world.h"
#include "engine/ui/portrait_sprites.h"
#include "engine/ui/ui_sprites.h"

namespace shop {

engine::Ref<engine::Sprite> SpriteByName(engine::World& world, const std::string& name) {
    if (name.empty())
        return {};
    if (auto* portraits = world.TryService<engine::PortraitSprites>())
        if (engine::Sprite* portrait = portraits->FromSpriteName(name))
            return engine::Ref<engine::Sprite>(portrait);
    // Either service may be absent from the world; without this one the result is a null
    // reference.
    auto* sprites = world.TryService<engine::UiSpriteSet>();
    return sprites != nullptr ? engine::Ref<engine::Sprite>(sprites->Find(name)) : engine::Ref<engine::Sprite>{};
}

}  // namespace shop

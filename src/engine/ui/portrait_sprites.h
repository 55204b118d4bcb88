#pragma once
// Portraits of box models for the interface ("portrait:animal_wolf" names the wolf's): a sprite is handed out at
// once, on a sheet of its own, and whoever holds a GL context paints it (the presenter, before the frame it draws),
// so the game itself needs none. Until then, and in play without drawing, the portrait is clear.
//
//   Sprite* wolf = portraits.Portrait("animal_wolf");   // the same sprite for the same model
//   for (auto& cell : portraits.TakeUnpainted()) portraits.Paint(cell.rect, RenderThePortrait(cell.model));

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/ui/sprite.h"

namespace engine {

class PortraitSprites {
public:
    static constexpr int kCell = 128;
    static constexpr int kColumns = 8;
    // Room for every portrait the interface names (the shop's skins and animals, the loading map's islands and boat)
    // with a few to spare.
    static constexpr int kRows = 6;
    static constexpr std::string_view kPrefix = "portrait:";

    PortraitSprites();

    // nullptr once every cell is taken.
    Sprite* Portrait(std::string_view model);
    // For a sprite name: the portrait when it carries the prefix, else nullptr.
    Sprite* FromSpriteName(std::string_view name);

    struct Unpainted {
        std::string model;
        Rect rect;  // in sheet pixels from the lower left
    };
    // The portraits handed out and not yet painted; each is given once.
    std::vector<Unpainted> TakeUnpainted();
    // Copies a kCell square picture (RGBA, rows from the top) into its cell.
    void Paint(const Rect& rect, const std::vector<std::uint8_t>& rgba);

    const std::shared_ptr<SpriteSheet>& sheet() const { return sheet_; }

private:
    std::shared_ptr<SpriteSheet> sheet_;
    std::map<std::string, std::unique_ptr<Sprite>, std::less<>> sprites_;
    std::vector<Unpainted> unpainted_;
};

}  // namespace engine

/*
 * Hands out one sprite per model name and remembers which cells still need their pixels. A first
 * request reserves the next cell of the shared sheet and queues it; the painter later empties the
 * queue and passes back each picture with the rectangle queued for it. Nothing here removes a
 * sprite, so the size of the map doubles as the number of the next free cell.
 */
#include "engine/ui/portrait_sprites.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

namespace engine {

PortraitSprites::PortraitSprites()
    : sheet_(std::make_shared<SpriteSheet>("portraits", kCell * kColumns, kCell * kRows)) {}

Sprite* PortraitSprites::Portrait(std::string_view model) {
    if (auto found = sprites_.find(model); found != sprites_.end())
        return found->second.get();
    const int index = static_cast<int>(sprites_.size());
    if (index >= kColumns * kRows)
        return nullptr;
    // Cells fill the sheet row by row.
    const int column = index % kColumns;
    // The ninth model has index 8, so it gets column 0, row 1 and the rectangle at (0, 128).
    const int row = index / kColumns;
    const Rect rect{static_cast<float>(column * kCell), static_cast<float>(row * kCell), static_cast<float>(kCell),
                    static_cast<float>(kCell)};
    auto sprite = std::make_unique<Sprite>(std::string(kPrefix) + std::string(model), sheet_, rect);
    // Taken before the move below empties the unique_ptr; the map then keeps the sprite at this
    // same address.
    Sprite* handed = sprite.get();
    sprites_.emplace(std::string(model), std::move(sprite));
    unpainted_.push_back({std::string(model), rect});
    return handed;
}

// The bare prefix is refused, so an empty model name takes up no cell.
Sprite* PortraitSprites::FromSpriteName(std::string_view name) {
    if (!name.starts_with(kPrefix) || name.size() == kPrefix.size())
        return nullptr;
    return Portrait(name.substr(kPrefix.size()));
}

std::vector<PortraitSprites::Unpainted> PortraitSprites::TakeUnpainted() {
    return std::exchange(unpainted_, {});
}

void PortraitSprites::Paint(const Rect& rect, const std::vector<std::uint8_t>& rgba) {
    if (rgba.size() != static_cast<std::size_t>(kCell) * kCell * 4)
        throw std::invalid_argument("a portrait is a square of the cell's size");
    const int x0 = static_cast<int>(rect.x);
    // The sheet stores rows from the top; the cell's rectangle counts from the bottom.
    const int top = sheet_->height() - static_cast<int>(rect.y) - kCell;
    // For rect.y 128 on the 768 pixel high sheet, top is 768 - 128 - 128 = 512.
    std::vector<std::uint8_t>& pixels = sheet_->rgba();
    for (int row = 0; row < kCell; ++row)
        std::copy_n(rgba.begin() + static_cast<std::ptrdiff_t>(row) * kCell * 4, kCell * 4,
                    pixels.begin() + (static_cast<std::ptrdiff_t>(top + row) * sheet_->width() + x0) * 4);
    sheet_->MarkChanged();
}

}  // namespace engine

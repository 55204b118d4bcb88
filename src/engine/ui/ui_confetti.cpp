#include "engine/ui/ui_confetti.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/scene/world.h"
#include "engine/tween/tween_manager.h"
#include "engine/ui/image_geometry.h"
#include "engine/ui/ui_painter.h"
#include "engine/ui/ui_rect.h"
#include "engine/ui/ui_sprites.h"

namespace engine {

namespace {

// A fixed number in 0..1 for one piece and one of its traits, so a shower needs no random state.
float Trait(int piece, int trait) {
    std::uint32_t h = static_cast<std::uint32_t>(piece) * 0x9E3779B1U + static_cast<std::uint32_t>(trait) * 0x85EBCA77U;
    h ^= h >> 15;
    h *= 0x2C1B3C6DU;
    h ^= h >> 12;
    h *= 0x297A2D39U;
    h ^= h >> 15;
    return static_cast<float>(h & 0xFFFFFFU) / static_cast<float>(0xFFFFFFU);
}

// Party paper: red, yellow, green, blue, pink, white.
constexpr Color kPaper[] = {{0.95f, 0.26f, 0.3f, 1}, {1.0f, 0.84f, 0.2f, 1}, {0.3f, 0.85f, 0.4f, 1},
                            {0.25f, 0.6f, 1.0f, 1},  {1.0f, 0.5f, 0.8f, 1},  {1, 1, 1, 1}};

}  // namespace

void UiConfetti::Bind(FieldBinder& b) {
    Graphic::Bind(b);
    b.Field("count", count);
    b.Field("duration", duration);
    b.Field("pieceWidth", pieceWidth);
    b.Field("fallSpeed", fallSpeed);
}

// On unscaled time, so a shower goes on behind a screen that stops the game.
void UiConfetti::Play() {
    progress_.Play(world().TryService<TweenManager>(), duration, *this, true);
}

void UiConfetti::Populate(UiPainter& painter) const {
    if (progress() >= 1.0f || count <= 0 || painter.sprites() == nullptr)
        return;
    const Sprite* paper = painter.sprites()->Find("white");
    const Rect local = painter.rect().localRect();
    const float seconds = progress() * duration;
    // The last fifth of the shower fades, so it ends softly wherever the pieces are.
    const float fade = std::clamp((1.0f - progress()) * 5.0f, 0.0f, 1.0f);
    for (int i = 0; i < count; ++i) {
        // Each piece starts somewhere above the top, at its own height, so they arrive in a stream, not a line.
        const float startY = local.y + local.height + pieceWidth + Trait(i, 0) * local.height * 0.9f;
        const float speed = fallSpeed * (0.7f + 0.6f * Trait(i, 1));
        const float swayPhase = Trait(i, 2) * 6.2831853f;
        const float x = local.x + Trait(i, 3) * local.width + std::sin(seconds * 2.2f + swayPhase) * pieceWidth * 1.2f;
        const float y = startY - speed * seconds;
        if (y < local.y - pieceWidth)
            continue;
        const float spin = Trait(i, 4) * 6.2831853f + (Trait(i, 5) - 0.5f) * 8.0f * seconds;
        // Turning over: the piece's width shrinks to an edge and grows again.
        const float tumble = std::cos(seconds * (3.0f + 4.0f * Trait(i, 6)) + swayPhase);
        const float halfW = pieceWidth * 0.5f * std::max(std::abs(tumble), 0.12f);
        const float halfH = pieceWidth * 0.27f;
        const Vec2 along{std::cos(spin), std::sin(spin)}, across{-along.y, along.x};
        const Vec2 at{x, y};
        UiQuad q;
        q.position[0] = at - along * halfW - across * halfH;
        q.position[1] = at + along * halfW - across * halfH;
        q.position[2] = at + along * halfW + across * halfH;
        q.position[3] = at - along * halfW + across * halfH;
        q.uv[0] = {0, 0};
        q.uv[1] = {1, 0};
        q.uv[2] = {1, 1};
        q.uv[3] = {0, 1};
        Color paint = kPaper[static_cast<std::size_t>(i) % std::size(kPaper)];
        // The back of a turned piece is a shade darker, which is what makes the tumble read.
        const float side = tumble < 0 ? 0.78f : 1.0f;
        paint = {paint.r * side * color.r, paint.g * side * color.g, paint.b * side * color.b,
                 paint.a * color.a * fade};
        painter.AddSprite(paper, q, paint);
    }
}

}  // namespace engine

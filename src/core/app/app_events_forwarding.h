#pragma once
// Hands the window's focus and pause moments to the game scene's root, between frames.

namespace engine {
class World;
struct AppEvent;
}  // namespace engine

void ForwardAppEventToGameCore(engine::World& world, const engine::AppEvent& event);

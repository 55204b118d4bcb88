/*
 * Looks up the GameCore behaviours in the world on each call and hands each one the event as a
 * bool: true for focus gained or paused, false for focus lost or resumed.
 */
#include "core/app/app_events_forwarding.h"

#include <vector>

#include "core/app/game_core.h"
#include "engine/platform/app_events.h"
#include "engine/scene/world.h"

void ForwardAppEventToGameCore(engine::World& world, const engine::AppEvent& event) {
    std::vector<GameCore*> roots;
    world.FindBehaviours(roots);
    // With no GameCore found, the loop body never runs and the event is dropped.
    for (GameCore* root : roots) {
        switch (event.type) {
            case engine::AppEventType::FocusGained:
                root->OnApplicationFocus(true);
                break;
            case engine::AppEventType::FocusLost:
                root->OnApplicationFocus(false);
                break;
            case engine::AppEventType::Paused:
                root->OnApplicationPause(true);
                break;
            case engine::AppEventType::Resumed:
                root->OnApplicationPause(false);
                break;
            default:
                break;
        }
    }
}

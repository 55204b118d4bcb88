#pragma once
// Serves the save, load, clear and erase requests of keyed Game and Ui entities against the preference store.
// The first group of the top list, so a request raised during a frame is served at the start of the next.

#include "ecs/generated/components.h"

namespace engine {
class PreferenceStore;
}

class DataStorageGroupSystems final : public engine::ecs::Feature {
public:
    DataStorageGroupSystems(GameContext& game, UiContext& ui, engine::PreferenceStore& store);
};

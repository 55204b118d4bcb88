#pragma once
// Serves the save, load, clear and erase requests of keyed Game and Ui entities against the preference store.
// The first group of the top list, so a request raised during a frame is served at the start of the next.

#include <memory>

#include "core/storage/saved_bounds.h"
#include "ecs/generated/components.h"

namespace engine {
class PreferenceStore;
}

class DataStorageGroupSystems final : public engine::ecs::Feature {
public:
    // Loaded whole numbers outside `bounds` are brought inside, with a warning.
    DataStorageGroupSystems(GameContext& game, UiContext& ui, engine::PreferenceStore& store,
                            core::storage::SavedBounds bounds = core::storage::SavedBounds::Standard());

private:
    // Held apart, so that the systems' reference to it survives the list being moved.
    std::unique_ptr<core::storage::SavedBounds> bounds_;
};

#pragma once
// Decides when the gameplay features' state is written: savers flag a changed entity for saving, snapshot
// savers rebuild the profiles' battlefield lists, and the restore rules bring the battlefield back after a
// load and empty the lists when a stage is done.

#include <functional>
#include <memory>

#include "ecs/contexts.h"

namespace engine {
class PreferenceStore;
}
namespace core::save {
class HeldBackSaves;
}

// What the units feature supplies to the list: its rule that turns restore requests into units, run right after
// the bot restore, and the view each restored warrior takes from the warrior pool. Either may be left empty.
struct SavedUnitHooks {
    std::unique_ptr<engine::ecs::ISystem> createSavedUnit;
    std::function<void(GameEntity request, engine::Vec3 position)> placeWarriorView;
};

class SaveSystems final : public engine::ecs::Feature {
public:
    SaveSystems(Contexts& contexts, engine::PreferenceStore& store, SavedUnitHooks units = {});

private:
    std::shared_ptr<core::save::HeldBackSaves> held_;
};

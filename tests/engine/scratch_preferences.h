#pragma once
// The game's one preference store, for tests of the rules that save: opened on a folder of its own, which goes
// with the store, so a test saves exactly as the game does and leaves nothing behind.

#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <system_error>

#include "engine/engine_test_support.h"
#include "engine/platform/preference_store.h"

namespace engine::testing {

struct RemoveFolderWithStore {
    std::filesystem::path folder;
    void operator()(PreferenceStore* store) const {
        delete store;  // closes first: the last values are written and the lock released
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    }
};
using ScratchPreferences = std::unique_ptr<PreferenceStore, RemoveFolderWithStore>;

// Each call has a fresh folder, so a test may hold several stores at once.
inline ScratchPreferences ScratchPreferenceStore() {
    static int made = 0;
    const std::filesystem::path folder = FreshFolder("prefs-" + std::to_string(++made));
    auto opened = PreferenceStore::Open(folder);
    if (!opened.ok())
        throw std::runtime_error(opened.error().message);
    return ScratchPreferences(opened.value().release(), RemoveFolderWithStore{folder});
}

}  // namespace engine::testing

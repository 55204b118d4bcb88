#pragma once
// The game's catalog. It names the configs of every layer, so it lives in the root, which sees them all; each
// feature adds its config's field here, in the catalog's field order, when its config class lands.

#include "core/configs/configs_catalog.h"
#include "core/configs/configs_catalogs_manager.h"
#include "core/configs/core_read_configs.h"
#include "core/configs/game_config.h"
#include "game/units/animals/animal_config.h"

class GameConfigsCatalog final : public ConfigsCatalog {
public:
    GameConfigsCatalog() : ConfigsCatalog("GameConfigsCatalog") {
        ConfigField<AudioConfigRecord>("audioConfig");
        ConfigField<GameConfig>("gameConfig");
        ConfigField<DebugLogConfig>("debugLogConfig");
        ConfigField<TutorialConfig>("tutorialConfig");
        ConfigField<BonusLevelSettingsConfig>("_bonusLevelSettingsConfig");
        ConfigField<MetaConfig>("_metaConfig");
        ConfigField<MetaBattlePassConfig>("_metaBattlePassConfig");
        ConfigField<AnimalConfig>("_animalConfig");
        ConfigField<BuffColorConfig>("_buffColorConfig");
    }
};

// Teaches a manager the game's catalog classes; the application does this before the game scene loads.
inline void RegisterGameCatalogs(ConfigsCatalogsManager& manager) {
    manager.RegisterCatalogClass("GameConfigsCatalog", [] { return std::make_unique<GameConfigsCatalog>(); });
}

#pragma once
// The game's catalog. It names the configs of every layer, so it lives in the root, which sees them all; a new
// config adds its field here, in the catalog's field order.

#include "ads/rewarded/reward_config.h"
#include "core/configs/configs_catalog.h"
#include "core/configs/configs_catalogs_manager.h"
#include "core/configs/core_read_configs.h"
#include "core/configs/game_config.h"
#include "game/levels/table/level_tables.h"
#include "game/player/ability/abilities_config.h"
#include "game/trade/shop/new_skin_config.h"
#include "game/trade/trader/vendor_config.h"
#include "game/units/animals/animal_config.h"
#include "services/advertising/ad_mediation_config.h"
#include "services/analytics/analytics_config.h"
#include "ui/feedbacks/feedbacks_config.h"
#include "ui/hud/map_config.h"

class GameConfigsCatalog final : public ConfigsCatalog {
public:
    GameConfigsCatalog() : ConfigsCatalog("GameConfigsCatalog") {
        ConfigField<AbilitiesConfig>("abilitiesConfig");
        ConfigField<AudioConfigRecord>("audioConfig");
        ConfigField<GameConfig>("gameConfig");
        ConfigField<GameLevelsConfigData>("gameLevelsConfigData");
        ConfigField<BonusLevelsConfigData>("bonusLevelsConfigData");
        ConfigField<DebugLogConfig>("debugLogConfig");
        ConfigField<TutorialConfig>("tutorialConfig");
        ConfigField<GroundBlockConfig>("groundBlockConfig");
        ConfigField<RewardConfig>("rewardConfig");
        ConfigField<VendorConfig>("vendorConfig");
        ConfigField<FeedbacksConfig>("feedbacksConfig");
        ConfigField<BonusLevelSettingsConfig>("_bonusLevelSettingsConfig");
        ConfigField<MetaConfig>("_metaConfig");
        ConfigField<MetaBattlePassConfig>("_metaBattlePassConfig");
        ConfigField<NewSkinConfig>("newSkinConfig");
        ConfigField<AnimalConfig>("_animalConfig");
        ConfigField<BuffColorConfig>("_buffColorConfig");
        ConfigField<MapConfig>("_mapConfig");
    }
};

// The outside services' settings.
class AdaptersConfigsCatalog final : public ConfigsCatalog {
public:
    AdaptersConfigsCatalog() : ConfigsCatalog("AdaptersConfigsCatalog") {
        ConfigField<AdMediationConfig>("advertisementConfig");
        ConfigField<EventAnalyticsConfig>("analyticsConfig");
        ConfigField<AttributionConfig>("attributionConfig");
    }
};

// Teaches a manager the game's catalog classes; the application does this before the game scene loads.
inline void RegisterGameCatalogs(ConfigsCatalogsManager& manager) {
    manager.RegisterCatalogClass("GameConfigsCatalog", [] { return std::make_unique<GameConfigsCatalog>(); });
    manager.RegisterCatalogClass("AdaptersConfigsCatalog", [] { return std::make_unique<AdaptersConfigsCatalog>(); });
}

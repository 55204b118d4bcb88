/*
 * Puts together the rules for entities flagged as medical centres from the shared base building
 * systems: showing by player level, a tick while the hero is inside, and buying at the price.
 */
#include "game/base/medical/medical_centre_systems.h"

#include "game/base/bot_spawn/building_rules.h"

namespace {

constexpr float kPurchaseTick = 0.1f;

bool IsCentre(GameEntity e) {
    return e.isMedicalCentre();
}

class MedicalCentreInitializeSystem final : public engine::ecs::IInitializeSystem {
public:
    void Initialize() override {}
};

}  // namespace

MedicalCentreSystems::MedicalCentreSystems(Contexts& contexts) {
    Add<MedicalCentreInitializeSystem>();
    Add<base_buildings::AvailableByPlayerLevelSystem>("AvailableMedicalCentreReactSystem", contexts.game,
                                                      GameMatcher::MedicalCentre);
    // The tick serves only centres that are neither bought nor held back.
    Add<base_buildings::StartHeroTickSystem>(
        "PlayerInsideMedicalCentreReactiveSystem", contexts.game,
        [](GameEntity e) { return IsCentre(e) && !base_buildings::Bought(e) && !base_buildings::HeldBack(e); },
        kPurchaseTick);
    Add<base_buildings::BuyAtPriceSystem>("CheckMedicalCenterCurrentCurrencyReactiveSystem", contexts.game, IsCentre);
}

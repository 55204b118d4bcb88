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

class AvailableMedicalCentreReactSystem final : public base_buildings::AvailableByPlayerLevelSystem {
public:
    explicit AvailableMedicalCentreReactSystem(GameContext& game)
        : AvailableByPlayerLevelSystem(game, GameMatcher::MedicalCentre) {}
};

class PlayerInsideMedicalCentreReactiveSystem final : public base_buildings::StartHeroTickSystem {
public:
    explicit PlayerInsideMedicalCentreReactiveSystem(GameContext& game)
        : StartHeroTickSystem(
              game,
              [](GameEntity e) { return IsCentre(e) && !base_buildings::Bought(e) && !base_buildings::HeldBack(e); },
              kPurchaseTick) {}
};

class CheckMedicalCenterCurrentCurrencyReactiveSystem final : public base_buildings::BuyAtPriceSystem {
public:
    explicit CheckMedicalCenterCurrentCurrencyReactiveSystem(GameContext& game) : BuyAtPriceSystem(game, IsCentre) {}
};

}  // namespace

MedicalCentreSystems::MedicalCentreSystems(Contexts& contexts) {
    Add<MedicalCentreInitializeSystem>();
    Add<AvailableMedicalCentreReactSystem>(contexts.game);
    Add<PlayerInsideMedicalCentreReactiveSystem>(contexts.game);
    Add<CheckMedicalCenterCurrentCurrencyReactiveSystem>(contexts.game);
}

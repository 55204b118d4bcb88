#include "game/base/medical/medical_centre_systems.h"

#include "game/base/bot_spawn/building_rules.h"

namespace {

using base_buildings::GameGroup;

constexpr float kPurchaseTick = 0.1f;

bool IsCentre(GameEntity e) {
    return e.isMedicalCentre();
}

class MedicalCentreInitializeSystem final : public engine::ecs::IInitializeSystem {
public:
    void Initialize() override {}
};

class AvailableMedicalCentreReactSystem final : public engine::ecs::ReactiveSystem<GameEntity> {
public:
    explicit AvailableMedicalCentreReactSystem(GameContext& game)
        : ReactiveSystem(game, GameMatcher::UserDataPlayerLevel.Added()),
          centres_(game,
                   engine::ecs::Matcher::MakeAllOf({GameMatcher::MedicalCentre, GameMatcher::PlayerLevelForActive})) {}

private:
    bool Filter(GameEntity e) const override { return e.hasUserDataPlayerLevel(); }
    void Execute(GameEntities profiles) override {
        for (GameEntity profile : profiles)
            for (GameEntity centre : centres_.entities()) {
                const bool reached = profile.userDataPlayerLevel().value >= centre.playerLevelForActive().value;
                centre.ReplaceActive(reached);
                centre.ReplaceBuildHide(!reached);
            }
    }

    GameGroup centres_;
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

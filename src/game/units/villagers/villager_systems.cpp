#include "game/units/villagers/villager_systems.h"

#include <algorithm>

#include "core/common/vendor_panel.h"
#include "engine/ecs/members.h"
#include "game/units/model/unit_services.h"
#include "game/units/villager_reaction/villager_reaction_systems.h"
#include "game/units/villagers/locked_villager_view.h"

namespace {

// When a squad falls, every villager whose guards are all down is unlocked; its marker shows unless the shop is open.
class VillagerSaveToGoSystem final : public engine::ecs::ReactiveSystem<GameEntity> {
public:
    VillagerSaveToGoSystem(GameContext& game, UiContext& ui)
        : ReactiveSystem(game, GameMatcher::SquadAlive.Removed()), game_(game), ui_(ui) {}

private:
    bool Filter(GameEntity e) const override { return e.isEnemyUnitArea(); }
    void Execute(GameEntities squads) override {
        for (std::size_t i = 0; i < squads.size(); ++i)
            UnlockFreedVillagers();
    }

    void UnlockFreedVillagers() {
        const bool shopOpen = ShopOpen();
        for (GameEntity villager :
             Members(game_, GameMatcher::AllOf({GameMatcher::Unit, GameMatcher::Villager, GameMatcher::LockedVillager,
                                                GameMatcher::LockedVillagerView}))) {
            LockedVillagerView* view = villager.lockedVillagerView().value.get();
            if (view != nullptr && Guarded(*view))
                continue;
            villager.isLockedVillager(false);
            villager.isAllEnemyAroundIsDown(true);
            villager.ReplaceVillagerMarkerVisibility(!shopOpen);
        }
    }

    // A listed area that never became a squad (it held nobody) counts as down.
    bool Guarded(const LockedVillagerView& view) {
        for (const engine::Ref<engine::SceneObject>& area : view.enemyUnitAreas) {
            if (!area)
                continue;
            GameEntity squad = GetEntityWithHashCode(game_, static_cast<int>(area->id()));
            if (!squad.null() && squad.isEnemyUnitArea() && squad.isSquadAlive())
                return true;
        }
        return false;
    }

    bool ShopOpen() {
        const auto panels = Members(ui_, UiMatcher::AllOf({UiMatcher::SkinUiVendor, UiMatcher::UIDataKey}));
        if (panels.empty())
            return false;
        UiEntity panel = panels.front();
        return VendorPanelOpen(panel);
    }

    GameContext& game_;
    UiContext& ui_;
};

// Only stepping into the save area frees: a hero already standing there when the guards fall must step in again.
class PlayerInsideSaveAreaForVillagerReactSystem final : public engine::ecs::ReactiveSystem<GameEntity> {
public:
    explicit PlayerInsideSaveAreaForVillagerReactSystem(GameContext& game)
        : ReactiveSystem(game, GameMatcher::PlayerInsideDetectionArea.Added()) {}

private:
    bool Filter(GameEntity e) const override { return e.isVillager() && !e.isLockedVillager(); }
    void Execute(GameEntities villagers) override {
        for (GameEntity villager : villagers)
            villager.isFreeVillager(true);
    }
};

// The freeing itself plays in the villager's view; this rule keeps its place in the order and does nothing.
class FreeVillagerEscapeReactSystem final : public engine::ecs::ReactiveSystem<GameEntity> {
public:
    explicit FreeVillagerEscapeReactSystem(GameContext& game)
        : ReactiveSystem(game, GameMatcher::FreeVillager.Added()) {}

private:
    bool Filter(GameEntity e) const override { return e.isUnit() && e.isVillager() && e.hasDelayForAnimationPlay(); }
    void Execute(GameEntities) override {}
};

}  // namespace

VillagerSystems::VillagerSystems(GameContext& game, UiContext& ui, std::vector<StageVillagers> levelTable) {
    Add<VillagerSaveToGoSystem>(game, ui);
    Add<PlayerInsideSaveAreaForVillagerReactSystem>(game);
    Add<FreeVillagerEscapeReactSystem>(game);
    Add(MakePlayerNearVillagerExecuteSystem(game));
    Add<VillagerRescueBookkeepingSystems>(game, std::move(levelTable));
}

/*
 * Shows or hides portals when the alive-enemy count is set, and turns a player standing in a
 * portal's area into a button event in the UI context. The view gives its entity the target level
 * type and starts it inactive. From then on the visibility rule writes SetActive, and the view,
 * listening to it, switches the scene object and the entity's bounds together. A separate rule
 * answers the message panel's close button by clearing the activity flag of the panels it finds.
 */
#include "game/levels/bonus/level_change_portal.h"

#include <stdexcept>

#include "core/common/current_game.h"
#include "core/common/detection_area.h"
#include "core/common/set_active.h"
#include "ecs/generated/types_json.h"
#include "engine/ecs/members.h"

namespace {

// Inclusive lower bound for the visibility rule: below this level number the rule is filtered out
// and portals keep the state they have.
constexpr int MinLevelForLevelChangePortal = 1;

class LevelChangePortalVisibilityProcessingSystem final : public engine::ecs::ReactiveSystem<GameEntity> {
public:
    explicit LevelChangePortalVisibilityProcessingSystem(GameContext& game)
        : ReactiveSystem(game, GameMatcher::AliveEnemiesCount.Added()), game_(game) {}

private:
    bool Filter(GameEntity) const override {
        return GameLevelNumber(game_, kNoLevelNumber) >= MinLevelForLevelChangePortal;
    }
    void Execute(GameEntities counts) override {
        const bool bonus = LevelTypeOf(game_) == LevelType::Bonus;
        for (GameEntity count : counts)
            for (GameEntity portal : Members(game_, GameMatcher::LevelChangePortal)) {
                // The current state is read first so that SetActive is replaced only when it
                // changes, which spares the listeners a call for each killed enemy.
                const bool active = SetActiveOn(portal);
                // Off a bonus level a portal that is still shown gets hidden, whatever its target
                // or the enemy count.
                if (!bonus) {
                    if (active)
                        portal.ReplaceSetActive(false);
                    continue;
                }
                // The count is tested for presence before its value is read, since the component
                // may be gone by the time the rule runs. With 3 enemies left the result is false;
                // at 0 it is true for a portal to the main level and false for one leading
                // elsewhere.
                const bool shown = count.hasAliveEnemiesCount() && count.aliveEnemiesCount().value == 0 &&
                                   portal.levelChangePortal().TargetLevelType == LevelType::Main;
                if (shown != active)
                    portal.ReplaceSetActive(shown);
            }
    }
    GameContext& game_;
};

class LevelChangePortalDetectionAreaProcessingSystem final : public engine::ecs::ReactiveSystem<GameEntity> {
public:
    LevelChangePortalDetectionAreaProcessingSystem(GameContext& game, UiContext& ui)
        : ReactiveSystem(game, GameMatcher::PlayerInsideDetectionArea.AddedOrRemoved()), ui_(ui) {}

private:
    bool Filter(GameEntity e) const override { return e.hasLevelChangePortal(); }
    void Execute(GameEntities portals) override {
        for (GameEntity portal : portals) {
            // The trigger fires on leaving the area as well as on entering it, so a departure must
            // be dropped here or it would press the button too.
            if (!portal.isPlayerInsideDetectionArea())
                continue;
            if (portal.levelChangePortal().TargetLevelType == LevelType::Main)
                ui_.CreateEntity().isBonusLevelExitButtonPressingEvent(true);
            else
                ui_.CreateEntity().isBonusLevelEnterButtonPressingEvent(true);
        }
    }
    UiContext& ui_;
};

class ButtonCloseBonusLevelUIShowMessageReactSystem final : public engine::ecs::ReactiveSystem<InputEntity> {
public:
    ButtonCloseBonusLevelUIShowMessageReactSystem(InputContext& input, UiContext& ui)
        : ReactiveSystem(input, InputMatcher::ButtonCloseBonusLevelUIShowMessage.Added()), ui_(ui) {}

private:
    void Execute(InputEntities) override {
        for (UiEntity panel : Members(ui_, UiMatcher::ShowMessageUI))
            panel.ReplaceVendorUIActivity(false);
    }
    UiContext& ui_;
};

}  // namespace

void LevelChangePortalView::Bind(engine::FieldBinder& b) {
    MonoBehAdv::Bind(b);
    b.Field("_detectionAreaAvailable", _detectionAreaAvailable);
    b.Field("_buildHide", _buildHide);
    b.Field("_targetLevelType", _targetLevelType);
    b.Field("ReturnPoint", ReturnPoint);
}

void LevelChangePortalView::Init(GameEntity entity) {
    MonoBehAdvGameLevelCleanup::Init(entity);
    // A view without a detection area gets empty bounds, so the entity still carries the
    // component.
    entity.AddBounds(_detectionAreaAvailable ? _detectionAreaAvailable->WorldBounds() : engine::Bounds{});
    entity.AddLevelChangePortal(ReturnPoint, _targetLevelType);
    entity.AddSetActive(false);
    entity.AddGameSetActiveListener(*this);
    entity.AddSetDefaultStateListener(*this);
}

void LevelChangePortalView::OnSetActive(GameEntity entity, bool value) {
    object().SetActive(value);
    // A hidden portal cannot be entered.
    entity.ReplaceBounds(value && _detectionAreaAvailable ? _detectionAreaAvailable->WorldBounds() : engine::Bounds{});
}

void LevelChangePortalView::OnSetDefaultState(GameEntity entity) {
    entity.ReplaceBuildHide(_buildHide);
}

void AddLevelChangePortalSystems(engine::ecs::Feature& list, Contexts& contexts) {
    list.Add<LevelChangePortalVisibilityProcessingSystem>(contexts.game);
    list.Add<LevelChangePortalDetectionAreaProcessingSystem>(contexts.game, contexts.ui);
}

std::unique_ptr<engine::ecs::ISystem> MakeButtonCloseBonusLevelUIShowMessageReactSystem(Contexts& contexts) {
    return std::make_unique<ButtonCloseBonusLevelUIShowMessageReactSystem>(contexts.input, contexts.ui);
}

#include "meta/infrastructure/tutorial/meta_tutorial_systems.h"

#include "core/common/current_game.h"
#include "core/configs/meta_config.h"
#include "engine/ecs/members.h"
#include "engine/ui/ui_rect.h"
#include "meta/infrastructure/transition_button/meta_transition_button.h"
#include "meta/infrastructure/tutorial/tutorial_views.h"

namespace MetaInfrastructure::Tutorial::Systems {
namespace {

class TutorialProcessingSystem final : public engine::ecs::ReactiveSystem<UiEntity> {
public:
    TutorialProcessingSystem(UiContext& ui, GameContext& game)
        : ReactiveSystem(ui, UiMatcher::SetActive.Added()),
          game_(game),
          hands_(ui, UiMatcher::TutorialHand),
          masks_(ui, UiMatcher::TutorialMask) {}

private:
    bool Filter(UiEntity e) const override {
        GameEntity profile = game_.userDataEntity();
        return !profile.null() && profile.hasMetaTutorialStatus() && !profile.metaTutorialStatus().IsCompleted &&
               GameStarted(game_) && e.hasMetaTransitionButton() && e.setActive().value;
    }
    void Execute(UiEntities buttons) override {
        for (UiEntity button : buttons) {
            UiEntity hand = FirstMember(hands_), mask = FirstMember(masks_);
            auto* view = button.metaTransitionButton().Value.get();
            if (hand.null() || mask.null() || view == nullptr)
                continue;
            // The button has only begun to slide in; the hand and the hole go where it will stand.
            const engine::Vec3 target = view->ShownCentre();
            for (UiEntity pointer : {hand, mask}) {
                pointer.ReplaceSetActive(true);
                pointer.ReplaceTargetPosition(target);
            }
            mask.isTimeStopper(true);
        }
    }
    GameContext& game_;
    UiGroup hands_;
    UiGroup masks_;
};

// The hand and the mask go away, and with the mask its stop of the game's time.
void PutPointersAway(const UiGroup& hands, const UiGroup& masks) {
    for (UiEntity hand : Members(hands))
        hand.ReplaceSetActive(false);
    for (UiEntity mask : Members(masks)) {
        mask.ReplaceSetActive(false);
        mask.isTimeStopper(false);
    }
}

class TutorialMaskClickEventProcessingSystem final : public engine::ecs::ReactiveSystem<UiEntity> {
public:
    TutorialMaskClickEventProcessingSystem(UiContext& ui, StateContext& state)
        : ReactiveSystem(ui, UiMatcher::TutorialMaskClickEvent.Added()),
          state_(state),
          hands_(ui, UiMatcher::TutorialHand),
          masks_(ui, UiMatcher::TutorialMask) {}

private:
    void Execute(UiEntities taps) override {
        for (std::size_t i = 0; i < taps.size(); ++i) {
            PutPointersAway(hands_, masks_);
            if (StateEntity app = state_.appStateEntity(); !app.null())
                app.isMeta(true);
        }
    }
    StateContext& state_;
    UiGroup hands_;
    UiGroup masks_;
};

// The village entered another way than through the mask's hole (the button itself took the tap) ends the pointing
// too: the mask's stop of time would otherwise outlive the visit, and back from the village the game stood still
// with its interface waiting for a transition that never ran.
class TutorialPointersAwayOnVillageEntrySystem final : public engine::ecs::ReactiveSystem<StateEntity> {
public:
    TutorialPointersAwayOnVillageEntrySystem(StateContext& state, UiContext& ui)
        : ReactiveSystem(state, StateMatcher::Meta.Added()),
          hands_(ui, UiMatcher::TutorialHand),
          masks_(ui, UiMatcher::TutorialMask) {}

private:
    bool Filter(StateEntity e) const override { return e.isMeta(); }
    void Execute(StateEntities) override { PutPointersAway(hands_, masks_); }
    UiGroup hands_;
    UiGroup masks_;
};

}  // namespace

MetaTutorialSystems::MetaTutorialSystems(Contexts& contexts, const MetaConfig& config) {
    if (!config.TutorialIsEnabled)
        return;
    Add<TutorialProcessingSystem>(contexts.ui, contexts.game);
    Add<TutorialMaskClickEventProcessingSystem>(contexts.ui, contexts.state);
    Add<TutorialPointersAwayOnVillageEntrySystem>(contexts.state, contexts.ui);
}

}  // namespace MetaInfrastructure::Tutorial::Systems

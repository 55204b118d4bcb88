/*
 * Runs the battle pass window, from building its rows to paying out claims. When a window's view
 * appears, rows are made from the config and each reward becomes an entity carrying its index, its
 * requirement and the data of what it pays. A click on such an entity records the claim and raises
 * a receiving event, which the payer of the matching kind turns into a request or a filled skin
 * count. Opening the window and claiming a reward both ask for a view update, which recomputes
 * every reward's state from the settled villagers and the claimed list. The systems pass work on
 * through components, so the order in which they are added decides what happens within one pass.
 */
#include "meta/scene/battle_pass/battle_pass_systems.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include <glm/vec3.hpp>

#include "core/configs/meta_config.h"
#include "core/views/scene_parts.h"
#include "ecs/generated/types_json.h"
#include "engine/ecs/members.h"
#include "engine/scene/scene_loader.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/ui_rect.h"
#include "meta/infrastructure/battle_pass_track.h"
#include "meta/scene/battle_pass/battle_pass_views.h"
#include "meta/scene/scene_helpers.h"
#include "services/analytics/analytics_service.h"
#include "services/analytics/game_event.h"

namespace {

// Builds the window's rows from the row template, and an entity for each reward that the claim button marks.
class BattlePassFillingSystem final : public engine::ecs::ReactiveSystem<MetaEntity> {
public:
    BattlePassFillingSystem(Contexts& contexts, const MetaBattlePassConfig& config, engine::World& world)
        : ReactiveSystem(contexts.meta, MetaMatcher::BattlePassView.Added()),
          contexts_(contexts),
          config_(config),
          world_(world),
          openButtons_(contexts.meta, MetaMatcher::BattlePassOpenButton) {}

private:
    void Execute(MetaEntities windows) override {
        for (MetaEntity window : windows)
            Fill(window);
    }

    // Wires the buttons, builds the rows and then makes the reward entities. Each stage copes with
    // the absence of the one before, so missing views still leave rewards that can be counted.
    void Fill(MetaEntity window) {
        BattlePassView* view = window.battlePassView().Value.get();
        // The click handlers outlive this call, so they keep a copy of this pointer. The context
        // it points to has to live as long as the buttons.
        MetaContext* meta = &contexts_.meta;
        // Only open buttons that exist when the window is filled get a handler here.
        for (MetaEntity button : Members(openButtons_))
            if (BattlePassOpenButton* open = button.battlePassOpenButton().Value.get(); open != nullptr && open->Button)
                open->Button->onClick.push_back(
                    [meta] { meta->CreateEntity().AddBattlePassStatusChangeRequest(true); });
        if (view != nullptr && view->CloseButton)
            view->CloseButton->onClick.push_back(
                [meta] { meta->CreateEntity().AddBattlePassStatusChangeRequest(false); });

        // Position in this list is the row number by which rewards find their cells. It stays
        // empty when the loader, the template or the parent is missing.
        std::vector<BattlePassRewardPairView*> rows;
        auto* loader = world_.TryService<engine::SceneLoader>();
        // The rewards' order numbers refer to this sorted order, so the rows must be made from the
        // sorted pairs and not from the config's own list.
        const std::vector<BattlePassRewardPair> pairs = SortedRewardPairs(config_);
        if (loader != nullptr && config_.BattlePassRewardPairTemplate != nullptr && view != nullptr &&
            view->RewardGroupTransform) {
            for (std::size_t i = 0; i < pairs.size(); ++i) {
                engine::SceneObject& copy = loader->Instantiate(*config_.BattlePassRewardPairTemplate,
                                                                &view->RewardGroupTransform->transform());
                // The sibling index fixes the row's place among the parent's children, so the
                // first pair takes the first place whatever was there before.
                copy.transform().SetSiblingIndex(static_cast<int>(i));
                auto* row = copy.GetBehaviour<BattlePassRewardPairView>();
                // A copy without the behaviour is stored as null and not skipped; skipping it
                // would shift every later row against its order number.
                rows.push_back(row);
                if (row != nullptr)
                    scene_parts::SetText(row->RequiredNumberOfRescuedVillagersText,
                                         std::to_string(pairs[i].RequiredNumberOfVillagers));
            }
        }
        GameContext& game = contexts_.game;
        // The rows stay as they are, but without reward data there is nothing to claim.
        if (!game.hasBattlePassRewardsData())
            return;
        for (const RewardInfo& reward : game.battlePassRewardsData().Value) {
            MetaEntity e = contexts_.meta.CreateEntity();
            // With three rows, order number 2 gives the last one, while 3 and -1 give none. The
            // test for a negative number comes before the cast, which would turn it into a huge
            // index.
            BattlePassRewardPairView* row =
                reward.OrderNumber >= 0 && reward.OrderNumber < static_cast<int>(rows.size())
                    ? rows[static_cast<std::size_t>(reward.OrderNumber)]
                    : nullptr;
            BattlePassRewardView* cell = nullptr;
            if (reward.IsVipReward) {
                // The component is added even with an empty reference, because the update system's
                // groups select on it. A reward without a cell is thus still counted for the open
                // button's exclamation mark.
                e.AddBattlePassVipRewardView(row != nullptr ? row->VipRewardView
                                                            : engine::Ref<BattlePassVipRewardView>{});
                cell = row != nullptr ? row->VipRewardView.get() : nullptr;
            } else {
                e.AddBattlePassRewardView(row != nullptr ? row->RewardView : engine::Ref<BattlePassRewardView>{});
                cell = row != nullptr ? row->RewardView.get() : nullptr;
            }
            // This id goes into the claimed list and is looked up there again, so it must be
            // unique across both the free and the VIP rewards.
            e.AddIndex(reward.UniqueId);
            e.AddRequiredNumberOfRescuedVillagers(reward.RequiredNumberOfVillagers);
            // Claiming and paying both require this link, so a reward entity without it would be
            // passed over.
            e.AddLinkedEntity(window);
            e.AddRewardType(reward.Type);
            e.isVipReward(reward.IsVipReward);
            std::string picture;
            std::string amount;
            // The component added here decides which payer handles the reward. If the config does
            // not know the id, none is added, and the picture and text stay empty.
            switch (reward.Type) {
                case BattlePassRewardType::HardCurrency:
                    if (auto data = config_.TryGetHardCurrencyReward(reward.RewardId)) {
                        e.AddHardCurrencyReward(*data);
                        picture = data->ImageTexture;
                        amount = std::to_string(data->RewardAmount);
                    }
                    break;
                case BattlePassRewardType::MetaCurrency:
                    if (auto data = config_.TryGetMetaCurrencyReward(reward.RewardId)) {
                        e.AddMetaCurrencyReward(*data);
                        picture = data->ImageTexture;
                        amount = std::to_string(data->RewardAmount);
                    }
                    break;
                case BattlePassRewardType::Skin:
                    if (auto data = config_.TryGetSkinReward(reward.RewardId)) {
                        e.AddSkinReward(*data);
                        // A skin's picture says what it is; its cell has no text.
                        picture = data->ImageTexture;
                    }
                    break;
                default:
                    // An unknown type stops the filling with an exception, so that no reward is
                    // shown which nothing could pay.
                    throw std::out_of_range("reward type");
            }
            // Only the drawing is skipped; the entity made above stays in the context.
            if (cell == nullptr)
                continue;
            cell->Link(e);
            meta::SetSprite(world_, cell->RewardImage, picture);
            // Hidden when there is no picture, so the cell does not show an image left from the
            // template.
            scene_parts::Show(cell->RewardImage, !picture.empty());
            scene_parts::SetText(cell->RewardText, amount);
        }
    }

    Contexts& contexts_;
    const MetaBattlePassConfig& config_;
    engine::World& world_;
    MetaGroup openButtons_;
};

// A value without a name is reported as its number, so 7 without a name becomes "7" and the event
// does not carry an empty type.
std::string RewardTypeName(BattlePassRewardType type) {
    const std::string name = ecs::EnumName(type);
    return name.empty() ? std::to_string(static_cast<int>(type)) : name;
}

// A claim is recorded and saved at once; the payers below run in the same pass.
class RewardReceivingHandlingSystem final : public engine::ecs::ReactiveSystem<MetaEntity> {
public:
    explicit RewardReceivingHandlingSystem(Contexts& contexts)
        : ReactiveSystem(contexts.meta, MetaMatcher::ButtonClickEvent.Added()), contexts_(contexts) {}

private:
    // Clicks on other buttons raise the same event; having a type, an index and a linked window
    // marks the entity as a reward.
    bool Filter(MetaEntity e) const override { return e.hasRewardType() && e.hasIndex() && e.hasLinkedEntity(); }
    void Execute(MetaEntities rewards) override {
        GameContext& game = contexts_.game;
        for (MetaEntity reward : rewards) {
            if (GameEntity feedbacks = game.feedbacksCollectionEntity(); !feedbacks.null())
                feedbacks.playFeedbackMetaBattlePassRewardReceiving(true);
            // The request is made before the claim is recorded, yet the refresh sees the claim,
            // because the updating system is added last and reads the list later.
            contexts_.meta.CreateEntity().isBattlePassViewUpdateRequest(true);
            // Without a claimed list the claim is not recorded, but the receiving event below is
            // raised all the same.
            if (game.hasReceivedBattlePassRewards()) {
                GameEntity track = game.receivedBattlePassRewardsEntity();
                track.EditReceivedBattlePassRewards(
                    [&reward](std::vector<int>& claimed) { claimed.push_back(reward.index().value); });
                track.systemTriggerSaveData(true);
            }
            // Raised after the claim has been written down. It is this event, not the click, that
            // the payers listen to.
            reward.isBattlePassRewardReceivingEvent(true);
            AnalyticContext& analytic = contexts_.analytic;
            // Analytics is optional: both the component and the service pointer inside it may be
            // missing, and the claim does not depend on either.
            if (analytic.hasEventAnalyticsService())
                if (const auto& service = analytic.eventAnalyticsService().value)
                    service->ReportEvent(
                        Adapters::GameEventMetaRewardClaimed(RewardTypeName(reward.rewardType().Value),
                                                             reward.index().value, reward.isVipReward()),
                        true);
        }
    }
    Contexts& contexts_;
};

// Pays one kind of reward; the kinds differ only in what they pay.
class RewardPayingSystem final : public engine::ecs::ReactiveSystem<MetaEntity>, public engine::ecs::INamedSystem {
public:
    using Pay = void (*)(Contexts& contexts, MetaEntity reward);
    using Has = bool (*)(MetaEntity reward);
    // `name` is kept as a bare pointer, so it must outlive the system, as a string literal does.
    // `kind` picks the rewards this instance pays, and `pay` is called once for each.
    RewardPayingSystem(const char* name, Contexts& contexts, Has kind, Pay pay)
        : ReactiveSystem(contexts.meta, MetaMatcher::BattlePassRewardReceivingEvent.Added()),
          name_(name),
          contexts_(contexts),
          kind_(kind),
          pay_(pay) {}
    // All the payers share this class, so the name is what tells one instance from another.
    std::string_view name() const override { return name_; }

private:
    // Every payer receives every claim and keeps only its own kind. Filling gives a reward at most
    // one pay component, so a claim is not paid by two of them.
    bool Filter(MetaEntity e) const override { return kind_(e) && e.hasIndex() && e.hasLinkedEntity(); }
    void Execute(MetaEntities rewards) override {
        for (MetaEntity reward : rewards)
            pay_(contexts_, reward);
    }
    const char* name_;
    Contexts& contexts_;
    Has kind_;
    Pay pay_;
};

// The balance is not touched here; the change is left as a request entity in the game context for
// another system to apply.
void PayGems(Contexts& contexts, MetaEntity reward) {
    contexts.game.CreateEntity().AddHardCurrencyAmountChangeRequest(reward.hardCurrencyReward().Value.RewardAmount);
}

void PayMetaCurrency(Contexts& contexts, MetaEntity reward) {
    contexts.game.CreateEntity().AddMetaCurrencyAmountChangeRequest(reward.metaCurrencyReward().Value.RewardAmount);
}

// The shop counts a skin as earned once its count is full.
void PaySkin(Contexts& contexts, MetaEntity reward) {
    // This reference points into the reward's component, which stays untouched while the loop
    // changes the skin entity.
    const std::string& name = reward.skinReward().Value.SkinName;
    // The skin is found by its data key. The first match is filled and ends the search, and if no
    // key matches, nothing changes.
    for (UiEntity skin : Members(contexts.ui, UiMatcher::AllOf({UiMatcher::SkinRewardCount, UiMatcher::UIDataKey})))
        if (skin.uIDataKey().value == name) {
            skin.ReplaceSkinRewardCount(100);
            return;
        }
}

// The rows go their own height below the canvas's foot; the scroll view, which keeps them within its range, brings
// them back at its next step with the first row at the top, so every opening starts there.
void DropRowsBelow(BattlePassView& view) {
    engine::UiRect* rows = view.RewardGroupTransform.get();
    if (rows == nullptr)
        return;
    // Movement left over from an earlier scroll would otherwise go on shifting the rows after they
    // have been placed.
    if (view.Scroll)
        view.Scroll->StopMovement();
    // The transform applied to the local origin gives its height on the canvas.
    const float y = (rows->toCanvas() * glm::vec3(0, 0, 1)).y;
    const engine::Vec2 at = rows->anchoredPosition();
    // With the origin at canvas height 300, a height of 800 and an anchored y of -50, the new y is
    // -50 - 800 - 300 = -1150. That is a move of 1100 down, which puts the origin at -800, as long
    // as the parent is not scaled against the canvas. The sideways position is kept.
    rows->SetAnchoredPosition({at.x, at.y - rows->size().y - y});
}

// One handler serves both opening and closing, told apart by the request's status. It changes
// every window and every open button, not just the one that was clicked.
class BattlePassStatusChangeRequestHandlingSystem final : public engine::ecs::ReactiveSystem<MetaEntity> {
public:
    explicit BattlePassStatusChangeRequestHandlingSystem(MetaContext& meta)
        : ReactiveSystem(meta, MetaMatcher::BattlePassStatusChangeRequest.Added()),
          meta_(meta),
          openButtons_(meta, MetaMatcher::BattlePassOpenButton),
          windows_(meta, MetaMatcher::BattlePassView) {}

private:
    void Execute(MetaEntities requests) override {
        for (MetaEntity request : requests) {
            const bool open = request.battlePassStatusChangeRequest().Status;
            // The open button cannot be pressed while the window is open, and closing makes it
            // usable again.
            for (MetaEntity button : Members(openButtons_))
                if (BattlePassOpenButton* view = button.battlePassOpenButton().Value.get())
                    scene_parts::SetInteractable(view->Button, !open);
            for (MetaEntity window : Members(windows_)) {
                window.ReplaceSetActive(open);
                // The rows are dropped on closing as well as on opening; only the position
                // changes, so doing it twice does no harm to the contents.
                if (BattlePassView* view = window.battlePassView().Value.get())
                    DropRowsBelow(*view);
            }
            // Reward states are refreshed only for opening. The updating system comes later in the
            // order, so the window appears with current states.
            if (open)
                meta_.CreateEntity().isBattlePassViewUpdateRequest(true);
        }
    }
    MetaContext& meta_;
    MetaGroup openButtons_;
    MetaGroup windows_;
};

// Recomputes everything from the profile and the claimed list at each request and keeps no state
// of its own, so a repeated request gives the same result.
class BattlePassViewUpdatingSystem final : public engine::ecs::ReactiveSystem<MetaEntity> {
public:
    BattlePassViewUpdatingSystem(GameContext& game, MetaContext& meta)
        : ReactiveSystem(meta, MetaMatcher::BattlePassViewUpdateRequest.Added()),
          game_(game),
          free_(meta,
                MetaMatcher::AllOf({MetaMatcher::BattlePassRewardView, MetaMatcher::RequiredNumberOfRescuedVillagers,
                                    MetaMatcher::LinkedEntity, MetaMatcher::Index})),
          premium_(meta, MetaMatcher::AllOf({MetaMatcher::BattlePassVipRewardView,
                                             MetaMatcher::RequiredNumberOfRescuedVillagers, MetaMatcher::LinkedEntity,
                                             MetaMatcher::Index})),
          openButtons_(meta, MetaMatcher::BattlePassOpenButton) {}

private:
    // The requests carry no data; only their number matters, one refresh for each.
    void Execute(MetaEntities requests) override {
        for (std::size_t i = 0; i < requests.size(); ++i)
            Refresh();
    }

    void Refresh() {
        GameEntity profile = game_.userDataEntity();
        // A missing profile or count means 0 villagers, which leaves only rewards with a
        // requirement of 0 or less ready.
        const int settled =
            !profile.null() && profile.hasSettledVillagerNumber() ? profile.settledVillagerNumber().Value : 0;
        // Stands in for a missing claimed list. It is declared first because `claimed` is a
        // reference and may refer to it until the end of the method.
        const std::vector<int> none;
        const std::vector<int>& claimed =
            game_.hasReceivedBattlePassRewards() ? game_.receivedBattlePassRewards().Value : none;
        // Counts the rewards ready to claim on both tracks together; a single one is enough for
        // the exclamation mark.
        int ready = 0;
        for (MetaEntity reward : Members(free_))
            ready += Refresh(reward, reward.battlePassRewardView().Value.get(), settled, claimed);
        for (MetaEntity reward : Members(premium_))
            ready += Refresh(reward, reward.battlePassVipRewardView().Value.get(), settled, claimed);
        for (MetaEntity button : Members(openButtons_)) {
            button.ReplaceSetActive(true);
            if (BattlePassOpenButton* view = button.battlePassOpenButton().Value.get())
                scene_parts::Show(view->ExclamationImage, ready > 0);
        }
    }

    // With 12 villagers settled, an unclaimed reward that needs 10 is ready and one that needs 15
    // shows the padlock; once claimed, neither is ready whatever the count. The view may be null:
    // the state is still written to the entity and counted, only the drawing is left out.
    static int Refresh(MetaEntity reward, BattlePassRewardView* view, int settled, const std::vector<int>& claimed) {
        const bool received = std::find(claimed.begin(), claimed.end(), reward.index().value) != claimed.end();
        const bool ready = !received && settled >= reward.requiredNumberOfRescuedVillagers().Value;
        if (view != nullptr) {
            // A reward not yet reached keeps its button visible but dead and without text; a
            // claimed one loses the button altogether.
            scene_parts::SetInteractable(view->RewardClaimButton, ready);
            scene_parts::Show(view->RewardClaimButton, !received);
            scene_parts::Show(view->RewardClaimButtonText, ready);
            // The padlock stands for a reward not yet reached; a claimed one shows its tick alone.
            scene_parts::Show(view->LockImage, !ready && !received);
            scene_parts::Show(view->DarkBgImage, received);
        }
        // Stored on the entity as well, so other systems can read a reward's state without going
        // through the view.
        reward.isReceived(received);
        reward.ReplaceReadinessStatus(ready);
        // Returned as a number so that the caller can simply add up the results.
        return ready ? 1 : 0;
    }

    GameContext& game_;
    MetaGroup free_;
    MetaGroup premium_;
    MetaGroup openButtons_;
};

}  // namespace

// Claims are handled before the payers, and the payers before the window and view systems, so a
// single pass can record, pay and redraw a claim. A new kind of reward needs its case in the
// filling switch and its own payer here. The contexts, config and world are held by reference and
// must outlive the systems.
BattlePassSystems::BattlePassSystems(Contexts& contexts, const MetaBattlePassConfig& config, engine::World& world) {
    Add<BattlePassFillingSystem>(contexts, config, world);
    Add<RewardReceivingHandlingSystem>(contexts);
    Add<RewardPayingSystem>(
        "HardCurrencyRewardProcessingSystem", contexts, [](MetaEntity e) { return e.hasHardCurrencyReward(); },
        &PayGems);
    Add<RewardPayingSystem>(
        "MetaCurrencyRewardProcessingSystem", contexts, [](MetaEntity e) { return e.hasMetaCurrencyReward(); },
        &PayMetaCurrency);
    Add<RewardPayingSystem>(
        "SkinRewardProcessingSystem", contexts, [](MetaEntity e) { return e.hasSkinReward(); }, &PaySkin);
    Add<BattlePassStatusChangeRequestHandlingSystem>(contexts.meta);
    Add<BattlePassViewUpdatingSystem>(contexts.game, contexts.meta);
}

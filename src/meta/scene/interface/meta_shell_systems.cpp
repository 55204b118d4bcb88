/*
 * Connects the player's profile with the village's standing interface, through reactive systems
 * that each wake on one component. Profile changes flow outwards to the info panel, while requests
 * raised on Meta entities flow back and move villagers in the profile. Loading starts the chain by
 * raising those requests, and unloading ends it by clearing the Meta context. The systems share no
 * state of their own: they meet only in the contexts, so their order in MetaSystems decides what
 * is seen in the same frame. The classes stay private to this source and are reached through the
 * factories at the end.
 */
#include "meta/scene/interface/meta_shell_systems.h"

#include <algorithm>
#include <vector>

#include "core/configs/meta_config.h"
#include "engine/ecs/members.h"
#include "engine/ecs/unheard_edit.h"
#include "engine/ui/button.h"
#include "engine/ui/ui_text.h"
#include "meta/scene/interface/meta_interface_views.h"
#include "meta/scene/meta_views.h"

namespace meta_shell {
namespace {

using VillagerCounts = std::map<VillagerType, int>;

// Moves rescued villagers into the houses' free places: each building's specialist first, then the remaining
// specialists and the ordinary villagers as ordinary residents.
class SettledVillagersUpdateRequestReactingSystem final : public engine::ecs::ReactiveSystem<MetaEntity> {
public:
    SettledVillagersUpdateRequestReactingSystem(GameContext& game, MetaContext& meta, const MetaConfig& config)
        : ReactiveSystem(meta, MetaMatcher::SettledVillagersUpdateRequest.Added()), game_(game), config_(config) {}

private:
    // Without a profile the requests are passed over. Otherwise each one settles afresh from the
    // profile as the previous one left it, so a repeated request finds fewer free places and
    // cannot settle the same villager twice.
    void Execute(MetaEntities requests) override {
        GameEntity profile = game_.userDataEntity();
        if (profile.null())
            return;
        for (std::size_t i = 0; i < requests.size(); ++i)
            Settle(profile);
    }

    void Settle(GameEntity profile) const {
        // Villagers move from the rescued counts to the settled ones and into the buildings. Only the settled map
        // is put back, which recounts the settled villagers; the rescued counts and the buildings change where
        // they stand and go out with the same save, so the income total and the buildings' improvements, which
        // answer a new building map, do not run again for a settling.
        VillagerCounts settled = profile.settledVillagersData().Value;
        engine::ecs::EditUnheard<ecs::RescuedVillagersData>(
            game_, profile.id(), GameComponentsLookup::RescuedVillagersData, [&](ecs::RescuedVillagersData& rescued) {
                engine::ecs::EditUnheard<ecs::MetaBuildingDataSet>(
                    game_, profile.id(), GameComponentsLookup::MetaBuildingDataSet,
                    [&](ecs::MetaBuildingDataSet& buildings) {
                        MoveIntoHouses(rescued.Value, settled, buildings.Value);
                    });
            });
        // Replaced even when nobody moved, so each request recounts the settled villagers and asks
        // for a save.
        profile.ReplaceSettledVillagersData(std::move(settled));
        profile.systemTriggerSaveData(true);
    }

    // Three passes share one count of free places. Say the house holds 5 and 1 lives there,
    // leaving 4; 3 smiths, a specialist not yet settled, and 2 ordinary villagers wait. The first
    // pass settles one smith as specialist (3 left), the second moves the other two in as ordinary
    // residents (1 left), and the last takes one ordinary villager, so one keeps waiting.
    void MoveIntoHouses(VillagerCounts& rescued, VillagerCounts& settled,
                        std::map<BuildingType, BuildingProgressData>& buildings) const {
        // The places left are counted from the settled map as it stands: the settled number beside it is worked
        // out again only later in the frame, so a second settling in the same frame would count the first one's
        // newcomers as free places.
        int free = 0;
        // Indexing the map adds a default House entry if the profile has none. Levels count from 1
        // while the capacity list counts from 0, so level 2 reads element 1. A level outside the
        // list leaves no free places, and nobody moves.
        const int houseLevel = buildings[BuildingType::House].Level;
        if (houseLevel >= 1 && houseLevel <= static_cast<int>(config_.HouseCapacityList.size())) {
            int living = 0;
            for (const auto& [type, count] : settled)
                living += count;
            // May come out negative when more villagers live here than the level holds; every pass
            // asks for at least one place, so that too moves nobody.
            free = config_.HouseCapacityList[static_cast<std::size_t>(houseLevel - 1)] - living;
        }
        for (const engine::EnumName& name : EnumNames(BuildingType{})) {
            if (free < 1)
                break;
            const auto type = static_cast<BuildingType>(name.value);
            const BuildingUpgradeDraft* draft = config_.GetBuildingUpgradeDraft(type);
            // A building type without an upgrade draft names no specialist and is skipped, here
            // and in the second pass.
            if (draft == nullptr)
                continue;
            const VillagerType specialist = draft->SpecialistVillager;
            // One specialist of a kind is settled at most once, for the first building in the
            // enum's order that names it. These lookups also add a zero entry for a kind the map
            // did not have, which changes no sum.
            if (settled[specialist] == 0 && rescued[specialist] > 0) {
                settled[specialist] = 1;
                --rescued[specialist];
                buildings[type].HasVillager = true;
                --free;
            }
        }
        // Runs only after every building has had its chance at a specialist; merged with the first
        // pass, spare villagers of an early building could fill the places a later building's
        // specialist needs.
        for (const engine::EnumName& name : EnumNames(BuildingType{})) {
            if (free < 1)
                break;
            const BuildingUpgradeDraft* draft = config_.GetBuildingUpgradeDraft(static_cast<BuildingType>(name.value));
            if (draft == nullptr)
                continue;
            // What is left of this kind after the first pass. If two buildings name the same
            // specialist, the second sees the count already reduced by the first.
            const int left = rescued[draft->SpecialistVillager];
            if (left <= 0)
                continue;
            const int moved = std::min(free, left);
            // They count as ordinary residents from here on: the specialist count and the
            // building's HasVillager stay as they were. The same number leaves one map and enters
            // the other, so no villager is lost or doubled.
            settled[VillagerType::Usual] += moved;
            rescued[draft->SpecialistVillager] -= moved;
            free -= moved;
        }
        // Ordinary villagers come last and take only the places specialists left over; those who
        // do not fit stay among the rescued for a later request.
        if (free >= 1 && rescued[VillagerType::Usual] >= 1) {
            const int moved = std::min(free, rescued[VillagerType::Usual]);
            rescued[VillagerType::Usual] -= moved;
            settled[VillagerType::Usual] += moved;
        }
    }

    GameContext& game_;
    const MetaConfig& config_;
};

// Writes the recounted number of settled villagers straight to the panel's label, without the
// counting that the currencies get.
class SettledVillagerNumberChangeReactingSystem final : public engine::ecs::ReactiveSystem<GameEntity> {
public:
    SettledVillagerNumberChangeReactingSystem(GameContext& game, MetaContext& meta)
        : ReactiveSystem(game, GameMatcher::SettledVillagerNumber.Added()), panels_(meta, MetaMatcher::InfoPanel) {}

private:
    // Only entities that still carry the number pass, so Execute can read it without asking again.
    bool Filter(GameEntity e) const override { return e.hasSettledVillagerNumber(); }
    void Execute(GameEntities changes) override {
        for (GameEntity change : changes)
            for (MetaEntity panel : Members(panels_))
                if (InfoPanel* view = panel.infoPanel().Value.get(); view != nullptr && view->SettledVillagersText)
                    view->SettledVillagersText->text = std::to_string(change.settledVillagerNumber().Value);
    }
    MetaGroup panels_;
};

// A currency change re-checks what the buildings can afford and moves the panel's figure.
template <bool Hard>
class CurrencyAmountChangeReactingSystem final : public engine::ecs::ReactiveSystem<GameEntity>,
                                                 public engine::ecs::INamedSystem {
public:
    // The name is kept as a pointer and not copied, so it must outlive the system; the factories
    // pass string literals, which do.
    CurrencyAmountChangeReactingSystem(const char* name, GameContext& game, MetaContext& meta)
        : ReactiveSystem(game,
                         Hard ? GameMatcher::UserDataHardCurrency.Added() : GameMatcher::UserDataMetaCurrency.Added()),
          name_(name),
          meta_(meta),
          panels_(meta, MetaMatcher::InfoPanel) {}
    std::string_view name() const override { return name_; }

private:
    bool Filter(GameEntity e) const override {
        // The flag is fixed at compile time, so each instance tests, and later reads, the same
        // currency its trigger watches.
        return Hard ? e.hasUserDataHardCurrency() : e.hasUserDataMetaCurrency();
    }
    void Execute(GameEntities changes) override {
        for (GameEntity change : changes) {
            // Raised once per change and before the panels are looked at, so the buildings are
            // checked again even when no info panel exists.
            meta_.CreateEntity().isBuildingInterfaceUpdateRequest(true);
            for (MetaEntity panel : Members(panels_)) {
                // Setting the amount on the panel's entity is what leads to InfoPanel's listener
                // and from there to the counting figure.
                if (Hard)
                    panel.ReplaceHardCurrencyAmount(change.userDataHardCurrency().value);
                else
                    panel.ReplaceMetaCurrencyAmount(change.userDataMetaCurrency().value);
            }
        }
    }
    const char* name_;
    MetaContext& meta_;
    MetaGroup panels_;
};

// Gives a newly bound panel its first figures. The system above answers only changes, so without
// this the labels would wait for the next gain or expense.
class MetaInfoPanelInitializationReactingSystem final : public engine::ecs::ReactiveSystem<MetaEntity> {
public:
    MetaInfoPanelInitializationReactingSystem(GameContext& game, MetaContext& meta)
        : ReactiveSystem(meta, MetaMatcher::InfoPanel.Added()), game_(game) {}

private:
    void Execute(MetaEntities panels) override {
        GameEntity profile = game_.userDataEntity();
        if (profile.null())
            return;
        for (MetaEntity panel : panels) {
            if (profile.hasUserDataHardCurrency())
                panel.ReplaceHardCurrencyAmount(profile.userDataHardCurrency().value);
            if (profile.hasUserDataMetaCurrency())
                panel.ReplaceMetaCurrencyAmount(profile.userDataMetaCurrency().value);
        }
    }
    GameContext& game_;
};

// Applies one state to every exit button present at the moment of the call, passing over entities
// whose view is gone or has no button.
void SetExitButtonsInteractable(const MetaGroup& buttons, bool interactable) {
    for (MetaEntity button : Members(buttons))
        if (MetaExitButton* view = button.metaExitButton().Value.get(); view != nullptr && view->Button)
            view->Button->interactable = interactable;
}

// While a rewarded advert is on screen the village cannot be left.
class MetaExitButtonInteractableSystem final : public engine::ecs::ReactiveSystem<AdvEntity> {
public:
    MetaExitButtonInteractableSystem(AdvContext& adv, MetaContext& meta)
        : ReactiveSystem(adv, AdvMatcher::AdvState.Added()), buttons_(meta, MetaMatcher::MetaExitButton) {}

private:
    // Other kinds of advert are ignored and leave the exit button as it is.
    bool Filter(AdvEntity e) const override { return e.isAdvRewarded() && e.hasAdvState(); }
    void Execute(AdvEntities adverts) override {
        // Any state other than Live unlocks the buttons, so an advert that ends in whatever way
        // releases them. If several adverts change in one frame, the last one handled decides.
        for (AdvEntity advert : adverts)
            SetExitButtonsInteractable(buttons_, advert.advState().value != AdvState::Live);
    }
    MetaGroup buttons_;
};

// A tap on the offering villager holds the exit button for a second, so the tap cannot also leave the village.
class MetaExitButtonLockOnVillagerOfferClickSystem final : public engine::ecs::ReactiveSystem<MetaEntity> {
public:
    MetaExitButtonLockOnVillagerOfferClickSystem(MetaContext& meta, engine::TweenManager& tweens)
        : ReactiveSystem(meta, MetaMatcher::ObjectClickEvent.Added()),
          tweens_(tweens),
          buttons_(meta, MetaMatcher::MetaExitButton) {}

private:
    bool Filter(MetaEntity e) const override { return e.hasOfferingVillagerView(); }
    // The clicked entities themselves do not matter, as the filter has already kept only offering
    // villagers; several taps in one frame lock the buttons just once.
    void Execute(MetaEntities) override {
        for (MetaEntity button : Members(buttons_)) {
            if (MetaExitButton* view = button.metaExitButton().Value.get(); view != nullptr && view->Button)
                view->Button->interactable = false;
            // The delayed call reads the group through this system, so the system must still exist
            // when it fires a second later. It unlocks the buttons present then, not only the one
            // locked here.
            meta::VillageDelayedCall(tweens_, 1.0f, [this] { SetExitButtonsInteractable(buttons_, true); });
        }
    }
    engine::TweenManager& tweens_;
    MetaGroup buttons_;
};

class MetaLoadingReactingSystem final : public engine::ecs::ReactiveSystem<MetaEntity> {
public:
    MetaLoadingReactingSystem(GameContext& game, MetaContext& meta)
        : ReactiveSystem(meta, MetaMatcher::MetaLoadingEvent.Added()), game_(game), meta_(meta) {}

private:
    void Execute(MetaEntities events) override {
        for (std::size_t i = 0; i < events.size(); ++i) {
            // The battle stands still during the visit; unloading clears the same flag again, so
            // the two have to stay paired.
            if (GameEntity current = game_.currentGameEntity(); !current.null())
                current.isGameStopped(true);
            // The income totals give each earning building its share only while the village is loaded; handing
            // the building levels back to the profile has them computed again now that the buildings are here.
            if (GameEntity profile = game_.userDataEntity(); !profile.null() && profile.hasMetaBuildingDataSet())
                profile.ReplaceMetaBuildingDataSet(profile.metaBuildingDataSet().Value);
            // One entity carries all four requests, since each answering system looks only for its
            // own flag. Settling stands earlier in MetaSystems than this system, so it can answer
            // in the next pass at the earliest.
            MetaEntity requests = meta_.CreateEntity();
            requests.isBuildingInterfaceUpdateRequest(true);
            requests.isSettledVillagersUpdateRequest(true);
            requests.isBattlePassViewUpdateRequest(true);
            requests.isIncomeWindowUpdateRequest(true);
        }
    }
    GameContext& game_;
    MetaContext& meta_;
};

class MetaUnloadingReactingSystem final : public engine::ecs::ReactiveSystem<MetaEntity> {
public:
    MetaUnloadingReactingSystem(GameContext& game, MetaContext& meta, engine::TweenManager& tweens)
        : ReactiveSystem(meta, MetaMatcher::MetaUnloadingEvent.Added()), game_(game), meta_(meta), tweens_(tweens) {}

private:
    void Execute(MetaEntities events) override {
        // The loop uses only the number of events: destroying all Meta entities takes the event
        // entities with them, so they must not be read afterwards.
        for (std::size_t i = 0; i < events.size(); ++i) {
            meta::KillVillageTweens(tweens_);
            meta_.DestroyAllEntities();
            if (GameEntity current = game_.currentGameEntity(); !current.null())
                current.isGameStopped(false);
        }
    }
    GameContext& game_;
    MetaContext& meta_;
    engine::TweenManager& tweens_;
};

}  // namespace

// The caller owns the returned system. It keeps references to the contexts and configs it was
// given, so those must outlive it; the same holds for the factories below.
std::unique_ptr<engine::ecs::ISystem> MakeSettledVillagersUpdateRequestReacting(GameContext& game, MetaContext& meta,
                                                                                const MetaConfig& config) {
    return std::make_unique<SettledVillagersUpdateRequestReactingSystem>(game, meta, config);
}
std::unique_ptr<engine::ecs::ISystem> MakeSettledVillagerNumberChangeReacting(GameContext& game, MetaContext& meta) {
    return std::make_unique<SettledVillagerNumberChangeReactingSystem>(game, meta);
}
std::unique_ptr<engine::ecs::ISystem> MakeHardCurrencyAmountChangeReacting(GameContext& game, MetaContext& meta) {
    // Both currency systems come from one template: the flag picks the component, and the name
    // tells the two instances apart.
    return std::make_unique<CurrencyAmountChangeReactingSystem<true>>(
        "Meta.Systems.HardCurrencyAmountChangeReactingSystem", game, meta);
}
std::unique_ptr<engine::ecs::ISystem> MakeMetaCurrencyAmountChangeReacting(GameContext& game, MetaContext& meta) {
    return std::make_unique<CurrencyAmountChangeReactingSystem<false>>("MetaCurrencyAmountChangeReactingSystem", game,
                                                                       meta);
}
std::unique_ptr<engine::ecs::ISystem> MakeMetaInfoPanelInitializationReacting(GameContext& game, MetaContext& meta) {
    return std::make_unique<MetaInfoPanelInitializationReactingSystem>(game, meta);
}
std::unique_ptr<engine::ecs::ISystem> MakeMetaExitButtonInteractable(AdvContext& adv, MetaContext& meta) {
    return std::make_unique<MetaExitButtonInteractableSystem>(adv, meta);
}
std::unique_ptr<engine::ecs::ISystem> MakeMetaExitButtonLockOnVillagerOfferClick(MetaContext& meta,
                                                                                 engine::TweenManager& tweens) {
    return std::make_unique<MetaExitButtonLockOnVillagerOfferClickSystem>(meta, tweens);
}
std::unique_ptr<engine::ecs::ISystem> MakeMetaLoadingReacting(GameContext& game, MetaContext& meta) {
    return std::make_unique<MetaLoadingReactingSystem>(game, meta);
}
std::unique_ptr<engine::ecs::ISystem> MakeMetaUnloadingReacting(GameContext& game, MetaContext& meta,
                                                                engine::TweenManager& tweens) {
    return std::make_unique<MetaUnloadingReactingSystem>(game, meta, tweens);
}

}  // namespace meta_shell

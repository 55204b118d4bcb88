/*
 * Carries a village building from its saved level to its price, side effects and on-screen state
 * through reactive systems that talk by components and request entities. The level is written when
 * a building appears and when an upgrade is bought, and both writes set off the price calculation
 * and the reaction of that kind of building. The profile entity holds the saved levels, the
 * specialists and the currency they share. Labels and info windows are redrawn on a
 * BuildingInterfaceUpdateRequest, not on the level change itself.
 */
#include "meta/scene/buildings/building_systems.h"

#include <functional>
#include <limits>
#include <vector>

#include "core/configs/meta_config.h"
#include "core/views/scene_parts.h"
#include "engine/camera/camera.h"
#include "engine/resources/resources.h"
#include "engine/scene/world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/sprite.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_text.h"
#include "meta/scene/buildings/building_texts.h"
#include "meta/scene/buildings/building_views.h"
#include "meta/scene/scene_helpers.h"
#include "meta/scene/windows/building_window_views.h"
#include "services/analytics/analytics_service.h"
#include "services/analytics/game_event.h"

namespace {

using BuildingMap = std::map<BuildingType, BuildingProgressData>;

using meta::FindSprite;

// Looks up the price of reaching a level, counted from 1, so UpgradeCosts[0] pays for level 1.
// With three costs, level 3 reads index 2 and level 4 returns false. A null draft or a level below
// 1 also returns false; the cost is then 0, which must not be taken for a free upgrade.
bool TryGetUpgradeCost(const BuildingUpgradeDraft* draft, int& cost, int level) {
    const int i = level - 1;
    if (draft != nullptr && i >= 0 && i < static_cast<int>(draft->UpgradeCosts.size())) {
        cost = draft->UpgradeCosts[static_cast<std::size_t>(i)];
        return true;
    }
    cost = 0;
    return false;
}

// Gives a new building its saved level, icon and name, and turns its label to the camera.
// BuildingType wakes it, but a building without a BuildingInterface component is filtered out and
// keeps the level it was created with.
class BuildingInitializationReactingSystem final : public engine::ecs::ReactiveSystem<MetaEntity> {
public:
    BuildingInitializationReactingSystem(GameContext& game, MetaContext& meta, const MetaConfig& config,
                                         engine::World& world)
        : ReactiveSystem(meta, MetaMatcher::BuildingType.Added()), game_(game), config_(config), world_(world) {}

private:
    bool Filter(MetaEntity e) const override { return e.hasBuildingInterface(); }
    void Execute(MetaEntities buildings) override {
        GameEntity profile = game_.userDataEntity();
        for (MetaEntity building : buildings) {
            const BuildingType type = building.buildingType().Value;
            // A building missing from the saved set, or met while there is no profile, counts as
            // level 0, that is, unbuilt.
            int level = 0;
            if (!profile.null() && profile.hasMetaBuildingDataSet())
                if (auto it = profile.metaBuildingDataSet().Value.find(type);
                    it != profile.metaBuildingDataSet().Value.end())
                    level = it->second.Level;
            // Written before the label is checked, so the level is restored even when the label
            // reference is empty.
            building.ReplaceBuildingLevel(level);
            MetaBuildingInterface* label = building.buildingInterface().Value.get();
            if (label == nullptr)
                continue;
            // The icon already on the label stays when the draft, the image or the sprite is
            // missing.
            if (const BuildingUpgradeDraft* draft = config_.GetBuildingUpgradeDraft(type);
                draft != nullptr && label->IconImage)
                if (engine::Sprite* icon = FindSprite(world_, draft->Icon))
                    label->IconImage->sprite = engine::Ref<engine::Sprite>(icon);
            if (label->Canvas) {
                const engine::Camera* camera = label->WorldCamera.get();
                engine::SceneTransform& canvas = label->Canvas->transform();
                if (camera != nullptr)
                    canvas.SetRotation(camera->transform().rotation());
                // The rotation has to be set first, because forward follows from it: with the
                // label turned like the camera, a step back along forward brings it CameraDistance
                // nearer the viewer. The step starts from the current position, so it adds up if
                // this runs again for the same building.
                canvas.SetPosition(canvas.position() - canvas.forward() * config_.CameraDistance);
            }
            scene_parts::SetText(label->NameText, std::string(meta_buildings::BuildingName(type)));
        }
    }
    GameContext& game_;
    const MetaConfig& config_;
    engine::World& world_;
};

// Buys the next level for the building linked to an info window. The request sits on the window's
// entity, so the filter wants both the view and the link. One camera update request follows each
// batch, whether or not a purchase went through.
class BuildingUpgradeRequestProcessingSystem final : public engine::ecs::ReactiveSystem<MetaEntity> {
public:
    explicit BuildingUpgradeRequestProcessingSystem(Contexts& contexts)
        : ReactiveSystem(contexts.meta, MetaMatcher::BuildingUpgradeRequest.Added()),
          contexts_(contexts),
          upgraded_(contexts.meta, MetaMatcher::Upgraded) {}

private:
    bool Filter(MetaEntity e) const override { return e.hasMetaBuildingInfoView() && e.hasLinkedEntity(); }
    void Execute(MetaEntities requests) override {
        for (MetaEntity request : requests)
            Upgrade(request.linkedEntity().Value);
        contexts_.meta.CreateEntity().isBuildingCameraUpdateRequest(true);
    }

    // Changes state only after the balance test, so a refused upgrade leaves level, currency and
    // saved data as they were. A first purchase creates the saved entry for the type if there is
    // none, and only Level is written, so HasVillager keeps its value.
    void Upgrade(MetaEntity building) {
        GameEntity profile = contexts_.game.userDataEntity();
        // A building at its last level has no BuildingUpgradeCost, because
        // BuildingLevelChangeReactingSystem removes it, and is turned away here.
        if (!building.alive() || profile.null() || !building.hasBuildingType() || !building.hasBuildingLevel() ||
            !building.hasBuildingUpgradeCost())
            return;
        const int cost = building.buildingUpgradeCost().Value;
        const int balance = profile.hasUserDataMetaCurrency() ? profile.userDataMetaCurrency().value : 0;
        // Widened so the subtraction cannot overflow int. A balance equal to the price is enough:
        // 300 against 300 leaves 0 and passes, 299 leaves -1 and returns.
        if (static_cast<long long>(balance) - cost < 0)
            return;
        const BuildingType type = building.buildingType().Value;
        // The price read above belongs to this level: a building at level 2 goes to level 3, paid
        // with UpgradeCosts[2].
        const int level = building.buildingLevel().Value + 1;
        // The celebration names the building upgraded last.
        for (MetaEntity other : Members(upgraded_))
            if (other != building)
                other.isUpgraded(false);
        contexts_.meta.CreateEntity().isMetaBuildingUpgradeWindowActivationRequest(true);
        // This write is what sets off the new price and the reaction of the building's kind;
        // nothing here calls them directly.
        building.ReplaceBuildingLevel(level);
        building.isUpgraded(true);
        // The currency is taken by a request with a negative amount; the balance component is not
        // written here.
        contexts_.game.CreateEntity().AddMetaCurrencyAmountChangeRequest(-cost);
        if (GameEntity feedbacks = contexts_.game.feedbacksCollectionEntity(); !feedbacks.null())
            feedbacks.playFeedbackMetaBuildingUpgrade(true);
        // The bookkeeping hears the new level.
        profile.EditMetaBuildingDataSet([type, level](BuildingMap& buildings) { buildings[type].Level = level; });
        // Raised after the data set holds the new level, so that the save can include it.
        profile.systemTriggerSaveData(true);
        AnalyticContext& analytic = contexts_.analytic;
        // Reporting is optional: the component may be absent or hold an empty pointer, and the
        // purchase stands either way.
        if (analytic.hasEventAnalyticsService())
            if (const auto& service = analytic.eventAnalyticsService().value)
                service->ReportEvent(Adapters::GameEventMetaBuildingUpgraded(
                                         std::string(meta_buildings::BuildingName(type)), level, cost),
                                     true);
    }

    Contexts& contexts_;
    MetaGroup upgraded_;
};

// Keeps BuildingUpgradeCost equal to the price of the next level. Its presence carries meaning: no
// component means there is no further level, while a stored 0 is a real price, and the info window
// shows the two as "Max level" and "Free".
class BuildingLevelChangeReactingSystem final : public engine::ecs::ReactiveSystem<MetaEntity> {
public:
    BuildingLevelChangeReactingSystem(MetaContext& meta, const MetaConfig& config)
        : ReactiveSystem(meta, MetaMatcher::BuildingLevel.Added()),
          config_(config),
          buildings_(meta, MetaMatcher::AllOf({MetaMatcher::BuildingType, MetaMatcher::BuildingLevel})) {}

private:
    bool Filter(MetaEntity e) const override { return e.hasBuildingType(); }
    // The changed entities are ignored and the price of each building with a type and a level is
    // worked out again, so the result does not depend on which of them changed.
    void Execute(MetaEntities) override {
        for (MetaEntity building : Members(buildings_)) {
            int cost = 0;
            if (TryGetUpgradeCost(config_.GetBuildingUpgradeDraft(building.buildingType().Value), cost,
                                  building.buildingLevel().Value + 1))
                building.ReplaceBuildingUpgradeCost(cost);
            else if (building.hasBuildingUpgradeCost())
                building.RemoveBuildingUpgradeCost();
        }
    }
    const MetaConfig& config_;
    MetaGroup buildings_;
};

// The level reaction of one kind of building; kinds whose level changes nothing else keep it empty.
class TypedLevelChangeReactingSystem final : public engine::ecs::ReactiveSystem<MetaEntity>,
                                             public engine::ecs::INamedSystem {
public:
    using Reaction = std::function<void(int level)>;
    // The name is kept as a bare pointer, so pass a string literal or other text that outlives the
    // system.
    TypedLevelChangeReactingSystem(const char* name, MetaContext& meta, BuildingType type, Reaction reaction)
        : ReactiveSystem(meta, MetaMatcher::BuildingLevel.Added()),
          name_(name),
          type_(type),
          reaction_(std::move(reaction)) {}
    std::string_view name() const override { return name_; }

private:
    // Each instance wakes on a level change of any building, and this keeps only those of its own
    // kind.
    bool Filter(MetaEntity e) const override {
        return e.hasBuildingType() && e.buildingType().Value == type_ && e.hasBuildingLevel();
    }
    void Execute(MetaEntities buildings) override {
        // A null reaction makes an empty std::function, and calling that would throw
        // std::bad_function_call.
        if (!reaction_)
            return;
        for (MetaEntity building : buildings)
            reaction_(building.buildingLevel().Value);
    }
    const char* name_;
    BuildingType type_;
    Reaction reaction_;
};

// A bigger house has room for more villagers, and the walking villagers follow the settled ones.
TypedLevelChangeReactingSystem::Reaction HouseLevelReaction(MetaContext& meta) {
    // The context is captured by reference and must outlive the system that stores this reaction.
    return [&meta](int level) {
        // A house at level 0 has nobody to settle, so it asks only for villager creation; from
        // level 1 the settled update is requested first.
        if (level >= 1)
            meta.CreateEntity().isSettledVillagersUpdateRequest(true);
        meta.CreateEntity().isVillagerCreationRequest(true);
    };
}

// The sight lets the player see and collect the stored income.
TypedLevelChangeReactingSystem::Reaction SightLevelReaction(MetaContext& meta) {
    // The group is built once, when the reaction is made, and its members are read at each level
    // change.
    return [openButtons = MetaGroup(meta, MetaMatcher::IncomeWindowOpenButton)](int level) {
        for (MetaEntity button : Members(openButtons))
            button.ReplaceSetActive(level > 0);
    };
}

// Redraws the labels and the info windows on request. Nothing in the request is read, it is only a
// signal, so a change of level, price, specialist or balance needs a new one before it shows.
class BuildingInterfaceUpdatingSystem final : public engine::ecs::ReactiveSystem<MetaEntity> {
public:
    BuildingInterfaceUpdatingSystem(GameContext& game, MetaContext& meta, const MetaConfig& config,
                                    engine::World& world)
        : ReactiveSystem(meta, MetaMatcher::BuildingInterfaceUpdateRequest.Added()),
          game_(game),
          config_(config),
          world_(world),
          buildings_(meta, MetaMatcher::AllOf({MetaMatcher::BuildingType, MetaMatcher::BuildingLevel,
                                               MetaMatcher::BuildingInterface})),
          infoWindows_(meta, MetaMatcher::AllOf({MetaMatcher::MetaBuildingInfoView, MetaMatcher::LinkedEntity})) {}

private:
    void Execute(MetaEntities requests) override {
        for (std::size_t i = 0; i < requests.size(); ++i) {
            for (MetaEntity building : Members(buildings_))
                Refresh(building);
            for (MetaEntity window : Members(infoWindows_))
                RefreshInfo(window);
        }
    }

    // The info window about its linked building: what the next level does, who lives there, and the price, which
    // a built building can pay only once its specialist has moved in.
    void RefreshInfo(MetaEntity window) const {
        MetaBuildingInfoView* view = window.metaBuildingInfoView().Value.get();
        MetaEntity building = window.linkedEntity().Value;
        GameEntity profile = game_.userDataEntity();
        // Without a live building, its type and level, and a profile, the window keeps what it
        // showed before.
        if (view == nullptr || !building.alive() || !building.hasBuildingType() || !building.hasBuildingLevel() ||
            profile.null())
            return;
        const BuildingType type = building.buildingType().Value;
        const int level = building.buildingLevel().Value;
        bool hasVillager = false;
        if (profile.hasMetaBuildingDataSet())
            if (auto it = profile.metaBuildingDataSet().Value.find(type);
                it != profile.metaBuildingDataSet().Value.end())
                hasVillager = it->second.HasVillager;
        const int balance = profile.hasUserDataMetaCurrency() ? profile.userDataMetaCurrency().value : 0;
        // Level 0 is open without a specialist, so the first build is possible; from level 1 on
        // the villager must be there.
        const bool open = hasVillager || level == 0;
        const bool hasCost = building.hasBuildingUpgradeCost();
        // The largest int stands for a price out of reach. At level 2 with cost 300 and balance
        // 500, a building without its villager gets 2147483647 and the button is disabled; with
        // the villager the price is 300 and the button works.
        const int price = open && hasCost ? building.buildingUpgradeCost().Value : std::numeric_limits<int>::max();
        const BuildingUpgradeDraft* draft = config_.GetBuildingUpgradeDraft(type);

        scene_parts::SetText(view->NameText, std::string(meta_buildings::BuildingName(type)));
        scene_parts::SetText(view->LevelText, std::to_string(level));
        scene_parts::Show(view->BuildingLevelBackgroundImage, level > 0);
        scene_parts::SetText(view->UpgradeActionText, level != 0 ? "Upgrade" : "Build");
        // The missing price is tested first because the branches below read the component's value.
        if (!hasCost)
            scene_parts::SetText(view->UpgradeCostText, "Max level");
        else if (building.buildingUpgradeCost().Value == 0)
            scene_parts::SetText(view->UpgradeCostText, "Free");
        else
            scene_parts::SetText(view->UpgradeCostText, std::to_string(building.buildingUpgradeCost().Value));
        scene_parts::Show(view->UpgradeButtonLockedGroup, !open);
        scene_parts::Show(view->UpgradeButtonUnlockedGroup, open);
        // Two separate states: the button is hidden when there is no next level, and visible but
        // not clickable when the balance is short or the specialist is missing.
        if (view->UpgradeButton) {
            view->UpgradeButton->object().SetActive(hasCost);
            view->UpgradeButton->interactable = balance >= price;
        }
        // Describes the current level, not the one on sale, and throws for a type outside the
        // known kinds.
        scene_parts::SetText(view->DescriptionText, meta_buildings::Description(config_, type, level));
        // The name is held back until the specialist has moved in, even though the draft already
        // names them.
        scene_parts::SetText(view->VillagerNameText,
                             hasVillager && draft != nullptr
                                 ? std::string(meta_buildings::VillagerName(draft->SpecialistVillager))
                                 : std::string("???"));
        if (draft != nullptr) {
            meta::SetSprite(world_, view->BuildingIconImage, draft->Icon);
            meta::SetSprite(world_, view->BuildingImage, draft->Picture.empty() ? draft->Icon : draft->Picture);
        }
        meta::SetSprite(world_, view->BuildingIconBackgroundImage,
                        level < 1 ? config_.UnbuiltIconBackgroundSprite : config_.BuiltIconBackgroundSprite);
        meta::SetSprite(world_, view->RescuedVillagerImage,
                        hasVillager && draft != nullptr ? draft->VillagerIcon : config_.AbsentVillagerSprite);
        // With the setting off the materials are not touched. BuildingImage is not in the list, so
        // the large picture is never greyed here.
        if (config_.GrayscaleMaterialIsEnabled)
            for (const auto& image : {view->BuildingIconImage, view->BuildingIconBackgroundImage})
                GreyUnbuilt(image, level);
    }

    void Refresh(MetaEntity building) const {
        MetaBuildingInterface* label = building.buildingInterface().Value.get();
        if (label == nullptr)
            return;
        const int level = building.buildingLevel().Value;
        scene_parts::SetText(label->LevelText, std::to_string(level));
        scene_parts::Show(label->LevelBackgroundImage, level > 0);
        // A sprite that cannot be found leaves the present background in place.
        if (label->IconBackgroundImage)
            if (engine::Sprite* background = FindSprite(
                    world_, level < 1 ? config_.UnbuiltIconBackgroundSprite : config_.BuiltIconBackgroundSprite))
                label->IconBackgroundImage->sprite = engine::Ref<engine::Sprite>(background);
        if (config_.GrayscaleMaterialIsEnabled)
            for (const auto& image : {label->IconImage, label->IconBackgroundImage})
                GreyUnbuilt(image, level);
        // Each refresh clears the mark; nothing in this system turns it on.
        scene_parts::Show(label->ExclamationImage, false);
    }

    // The unbuilt look: the grey material; a built building's images have none.
    void GreyUnbuilt(const engine::Ref<engine::UiImage>& image, int level) const {
        // Clearing matters on the step from level 0 to 1, when the image still carries the grey
        // material.
        if (image)
            image->material = level < 1 ? meta::FindMaterial(world_, config_.GrayscaleMaterial) : nullptr;
    }

    GameContext& game_;
    const MetaConfig& config_;
    engine::World& world_;
    MetaGroup buildings_;
    MetaGroup infoWindows_;
};

}  // namespace

// Registered along the flow of data: the first two systems write the level, the third derives the
// price from it, the typed ones react by kind, and the last reads level and price for display.
MetaBuildingsSystems::MetaBuildingsSystems(Contexts& contexts, const MetaConfig& config, engine::World& world) {
    MetaContext& meta = contexts.meta;
    Add<BuildingInitializationReactingSystem>(contexts.game, meta, config, world);
    Add<BuildingUpgradeRequestProcessingSystem>(contexts);
    Add<BuildingLevelChangeReactingSystem>(meta, config);
    // A null reaction keeps the system registered under its name while its Execute returns at
    // once.
    Add<TypedLevelChangeReactingSystem>("BankLevelChangeReactingSystem", meta, BuildingType::Bank, nullptr);
    Add<TypedLevelChangeReactingSystem>("FarmLevelChangeReactingSystem", meta, BuildingType::Farm, nullptr);
    Add<TypedLevelChangeReactingSystem>("ForgeLevelChangeReactingSystem", meta, BuildingType::Forge, nullptr);
    Add<TypedLevelChangeReactingSystem>("HouseLevelChangeReactingSystem", meta, BuildingType::House,
                                        HouseLevelReaction(meta));
    Add<TypedLevelChangeReactingSystem>("SlightLevelChangeReactingSystem", meta, BuildingType::Sight,
                                        SightLevelReaction(meta));
    Add<TypedLevelChangeReactingSystem>("TavernLevelChangeReactingSystem", meta, BuildingType::Tavern, nullptr);
    Add<TypedLevelChangeReactingSystem>("TempleLevelChangeReactingSystem", meta, BuildingType::Temple, nullptr);
    Add<BuildingInterfaceUpdatingSystem>(contexts.game, meta, config, world);
}

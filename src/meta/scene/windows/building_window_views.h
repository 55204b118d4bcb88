#pragma once
// The two windows about one building: the info window, opened from the building's floating label, with what the
// next level does, who lives there, the price and the upgrade and close buttons; and the short celebration that
// names the building and pulses its new level after a build or an upgrade.

#include "meta/scene/meta_views.h"

namespace engine {
class UiButton;
class UiImage;
class UiText;
}  // namespace engine

class MetaBuildingInfoView final : public MetaInterfaceElement {
public:
    engine::Ref<engine::UiText> NameText;
    engine::Ref<engine::UiText> LevelText;
    engine::Ref<engine::UiText> DescriptionText;
    engine::Ref<engine::UiText> UpgradeActionText;
    engine::Ref<engine::UiText> UpgradeCostText;
    engine::Ref<engine::UiText> VillagerNameText;
    engine::Ref<engine::SceneObject> UpgradeButtonLockedGroup;
    engine::Ref<engine::SceneObject> UpgradeButtonUnlockedGroup;
    engine::Ref<engine::UiButton> UpgradeButton;
    engine::Ref<engine::UiButton> CloseButton;
    // Where the building shows; the window draws the building's icon there.
    engine::Ref<engine::UiImage> BuildingImage;
    engine::Ref<engine::UiImage> RescuedVillagerImage;
    engine::Ref<engine::UiImage> BuildingIconBackgroundImage;
    engine::Ref<engine::UiImage> BuildingIconImage;
    engine::Ref<engine::UiImage> BuildingLevelBackgroundImage;

    void Bind(engine::FieldBinder& binder) override;
    void Init(MetaEntity entity) override;
};

class MetaBuildingUpgradeWindow final : public MetaInterfaceElement {
public:
    engine::Ref<engine::SceneTransform> LevelRectTransform;
    engine::Ref<engine::UiText> NameText;
    engine::Ref<engine::UiText> LevelText;
    engine::Ref<engine::UiText> ActionText;
    engine::Ref<engine::UiImage> BuildingImage;
    engine::Ref<engine::UiImage> BuildingIconBackgroundImage;
    engine::Ref<engine::UiImage> BuildingIconImage;

    void Bind(engine::FieldBinder& binder) override;
    void Init(MetaEntity entity) override;
};

/*
 * Connects the widgets of the two building windows to the entity behind each window. Bind offers
 * every widget field to the binder under a fixed name, and Init then puts the view on the entity
 * and gives the info window its click handlers. Bind must come first, because Init tests the
 * button fields that it names. A click does no work here: it only raises a request flag on the
 * entity.
 */
#include "meta/scene/windows/building_window_views.h"

#include "engine/scene/field_binder.h"
#include "engine/ui/button.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_text.h"

void MetaBuildingInfoView::Bind(engine::FieldBinder& binder) {
    MetaInterfaceElement::Bind(binder);
    binder.Field("NameText", NameText);
    binder.Field("LevelText", LevelText);
    binder.Field("DescriptionText", DescriptionText);
    binder.Field("UpgradeActionText", UpgradeActionText);
    binder.Field("UpgradeCostText", UpgradeCostText);
    binder.Field("VillagerNameText", VillagerNameText);
    binder.Field("UpgradeButtonLockedGroup", UpgradeButtonLockedGroup);
    binder.Field("UpgradeButtonUnlockedGroup", UpgradeButtonUnlockedGroup);
    binder.Field("UpgradeButton", UpgradeButton);
    binder.Field("CloseButton", CloseButton);
    binder.Field("BuildingImage", BuildingImage);
    binder.Field("RescuedVillagerImage", RescuedVillagerImage);
    binder.Field("BuildingIconBackgroundImage", BuildingIconBackgroundImage);
    binder.Field("BuildingIconImage", BuildingIconImage);
    binder.Field("BuildingLevelBackgroundImage", BuildingLevelBackgroundImage);
}

void MetaBuildingInfoView::Init(MetaEntity entity) {
    MetaInterfaceElement::Init(entity);
    entity.AddMetaBuildingInfoView(engine::Ref<MetaBuildingInfoView>(this));
    // An unset button reference tests false, so a window laid out without this button still
    // initialises and simply never raises the request.
    if (UpgradeButton)
        UpgradeButton->onClick.push_back([entity] {
            // The handler keeps its own copy of the entity handle and may run long after Init,
            // when the entity is already destroyed, so it asks before writing the flag.
            if (entity.alive())
                entity.isBuildingUpgradeRequest(true);
        });
    if (CloseButton)
        CloseButton->onClick.push_back([entity] {
            if (entity.alive())
                entity.isMetaBuildingInfoWindowCloseRequest(true);
        });
}

void MetaBuildingUpgradeWindow::Bind(engine::FieldBinder& binder) {
    MetaInterfaceElement::Bind(binder);
    binder.Field("LevelRectTransform", LevelRectTransform);
    binder.Field("NameText", NameText);
    binder.Field("LevelText", LevelText);
    binder.Field("ActionText", ActionText);
    binder.Field("BuildingImage", BuildingImage);
    binder.Field("BuildingIconBackgroundImage", BuildingIconBackgroundImage);
    binder.Field("BuildingIconImage", BuildingIconImage);
}

void MetaBuildingUpgradeWindow::Init(MetaEntity entity) {
    MetaInterfaceElement::Init(entity);
    entity.AddMetaBuildingUpgradeWindow(engine::Ref<MetaBuildingUpgradeWindow>(this));
}

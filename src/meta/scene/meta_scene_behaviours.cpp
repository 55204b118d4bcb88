#include "meta/scene/meta_scene_behaviours.h"

#include "engine/scene/behaviour_registry.h"
#include "meta/scene/buildings/building_views.h"
#include "meta/scene/camera/meta_camera_views.h"
#include "meta/scene/interface/meta_interface_views.h"
#include "meta/scene/meta_core.h"
#include "meta/scene/meta_views.h"

void RegisterMetaSceneBehaviours(engine::BehaviourRegistry& registry) {
    registry.Register<MetaCore>("MetaCore");
    registry.Register<MetaRootSchema>("MetaRootSchema");
    registry.Register<MetaCanvasView>("MetaCanvasView");
    registry.Register<MetaElement>("MetaElement");
    registry.Register<MetaGameElement>("MetaGameElement");
    registry.Register<MetaInterfaceElement>("MetaInterfaceElement");
    registry.Register<InfoPanel>("InfoPanel");
    registry.Register<MetaExitButton>("MetaExitButton");
    registry.Register<MetaLoadingScreen>("MetaLoadingScreen");
    registry.Register<MetaBuildingView>("MetaBuildingView");
    registry.Register<MetaBuildingInterface>("MetaBuildingInterface");
    registry.Register<BuildingCamera>("BuildingCamera");
    registry.Register<MetaGameCamera>("MetaGameCamera");
    registry.Register<MetaUiCamera>("MetaUiCamera");
    registry.Register<MetaGroundView>("MetaGroundView");
}

#pragma once
// The island map of the loading screen: a page of island points, cleared islands shown clean, and the player's
// icon that sails from the island just cleared to the next one.

#include <vector>

#include "core/views/ui_element.h"
#include "engine/tween/tween.h"

namespace engine {
class UiImage;
}
class MapConfig;

class UIMapPoint final : public UIElement,
                         public IUiSetActiveListener,
                         public IUIMapPointIslandImageListener,
                         public IUIMapPointOptionImageShowingListener {
public:
    engine::Ref<engine::UiImage> islandImage;
    engine::Ref<engine::UiImage> optionImage;
    engine::Ref<engine::SceneTransform> PlayerPointTransform;

    void Bind(engine::FieldBinder& binder) override;
    void Init(UiEntity entity) override;
    void OnSetActive(UiEntity entity, bool value) override;
    void OnUIMapPointIslandImage(UiEntity entity, const engine::Ref<engine::Sprite>& value) override;
    void OnUIMapPointOptionImageShowing(UiEntity entity, bool value) override;
};

class UIMapHUD final : public UIElement {
public:
    std::vector<engine::Ref<UIMapPoint>> mapsPointRect;
    engine::Ref<engine::SceneObject> playerGO;

    void Bind(engine::FieldBinder& binder) override;
    void Init(UiEntity entity) override;
    // Sails the player's icon from the current island to the next, once.
    void MovingIcon();

private:
    const MapConfig* config_ = nullptr;
};

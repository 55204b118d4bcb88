#pragma once
// The turning 3D previews inside the shop: the hero dressed in the selected skin and the selected animal. Each
// stands far below the world on the "UI" layer, which only the preview camera draws; the camera's picture shows
// on the panel.

#include <vector>

#include "core/views/mono_beh_adv.h"
#include "core/views/ui_element.h"
#include "engine/ui/pointer.h"

namespace engine {
namespace render {
class MeshRenderer;
}
class SceneTransform;
}  // namespace engine
class NewSkinConfig;

class SkinZerirUIView final : public MonoBehAdvGame, public IPlayerSkinNumberListener, public IWeaponLevelListener {
public:
    bool specialOffer = false;  // the fast offer's own copy
    std::vector<engine::Ref<engine::SceneTransform>> headParts;
    std::vector<engine::Ref<engine::SceneTransform>> bodyParts;
    std::vector<engine::Ref<engine::SceneTransform>> weaponParts;
    engine::Ref<engine::SceneObject> defaultSword;
    std::vector<engine::Ref<engine::render::MeshRenderer>> bodyRenderers;

    void Bind(engine::FieldBinder& b) override;
    void Init(GameEntity entity) override;
    void OnPlayerSkinNumber(GameEntity entity, int value) override;
    void OnWeaponLevel(GameEntity entity, int value) override;

private:
    int weaponLevel_ = 0;
};

class AnimalUIGOView final : public MonoBehAdvGame, public IAnimalUIGOChangeImageListener {
public:
    std::vector<engine::Ref<engine::SceneObject>> animals;  // one per animal entry, in table order

    void Bind(engine::FieldBinder& b) override;
    void Init(GameEntity entity) override;
    void OnAnimalUIGOChangeImage(GameEntity entity, int value) override;
};

// A picture of a preview that turns while a finger is held on it.
class SkinZerirRawImageView final : public UIElement,
                                    public IUiSetActiveListener,
                                    public engine::IPointerDownHandler,
                                    public engine::IPointerUpHandler {
public:
    void Init(UiEntity entity) override;
    void OnSetActive(UiEntity entity, bool value) override;
    void OnPointerDown(const engine::PointerEvent& event) override;
    void OnPointerUp(const engine::PointerEvent& event) override;
};

// Layer names the previews use: what the preview camera sees, and where the other animals wait.
constexpr const char* kPreviewLayer = "UI";
constexpr const char* kHiddenLayer = "Default";

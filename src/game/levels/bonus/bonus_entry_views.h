#pragma once
// The way into and out of bonus levels on screen: the enter button of the main HUD and the list it opens, one
// element a bonus level with its start button or its lock, the exit button of the bonus HUD and its confirmation.

#include <vector>

#include "core/views/ui_element.h"
#include "engine/scene/scene_template.h"
#include "engine/ui/sprite.h"
#include "engine/ui/ui_image.h"

namespace engine {
class UiButton;
class UiText;
class VerticalLayoutGroup;
}  // namespace engine

// Shown exactly while its entity's SetActive is true.
class BonusLevelToggledElement : public UIElement, public IUiSetActiveListener {
public:
    void OnSetActive(UiEntity entity, bool value) override;

protected:
    void InitToggled(UiEntity entity);
};

class BonusLevelEnterButton final : public BonusLevelToggledElement {
public:
    void Bind(engine::FieldBinder& b) override;
    void Init(UiEntity entity) override;
    engine::Ref<engine::UiButton> Button;
};

class BonusLevelExitButton final : public BonusLevelToggledElement {
public:
    void Bind(engine::FieldBinder& b) override;
    void Init(UiEntity entity) override;
    engine::Ref<engine::UiButton> Button;
};

class BonusLevelExitConfirmationWindow final : public BonusLevelToggledElement {
public:
    void Bind(engine::FieldBinder& b) override;
    void Init(UiEntity entity) override;
    engine::Ref<engine::UiButton> ConfirmationButton;
    engine::Ref<engine::UiButton> RejectButton;
};

class BonusLevelListScreen final : public BonusLevelToggledElement {
public:
    void Bind(engine::FieldBinder& b) override;
    void Init(UiEntity entity) override;
    engine::Ref<engine::SceneObject> VerticalLayoutGroup;
    engine::Ref<engine::UiButton> ExitButton;
    // The element copied once for each bonus level.
    const engine::SceneTemplate* ListElementTemplate = nullptr;
    // Each level's own picture, in the order of the levels, so the rows tell the levels apart.
    std::vector<engine::Ref<engine::Sprite>> LevelPictures;
};

// One bonus level in the list; it listens to an element entity that the list's rule makes for it.
class BonusLevelListElement final : public engine::Behaviour,
                                    public IUiSetActiveListener,
                                    public IBonusLevelListElementDataListener {
public:
    void Bind(engine::FieldBinder& b) override;
    void OnSetActive(UiEntity entity, bool value) override;
    void OnBonusLevelListElementData(UiEntity entity, const std::string& description, int requiredLevel) override;

    engine::Ref<engine::UiButton> StartLevelButton;
    engine::Ref<engine::UiText> DescriptionText;
    engine::Ref<engine::UiText> RequiredLevelText;
    engine::Ref<engine::SceneObject> LockImageTransform;
    engine::Ref<engine::UiImage> PictureImage;

protected:
    unsigned hooks() const override { return kNone; }
};

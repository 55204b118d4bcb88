#pragma once
// The buff list beside the vendor panel: one row per buff kind on offer with its icon and level, and the level
// table (level, gold paid towards the next level) that is the record of every kind's progress.

#include <string>
#include <vector>

#include "core/views/ui_element.h"

class VendorConfig;
namespace engine {
class Sprite;
class UiImage;
class UiText;
}  // namespace engine

// One row of the buff list.
class UiBuffElement final : public engine::Behaviour {
public:
    engine::Ref<engine::UiImage> elementImage;
    engine::Ref<engine::UiText> elementLevelInfo;
    ButtonType elementType = ButtonType::None;
    engine::Ref<engine::Sprite> elementSprite;
    int elementMaxLevel = 0;
    int elementUnlockLevel = 0;
    std::string elementName = "Speed";

    void Bind(engine::FieldBinder& b) override;
    void ReplaceElementType(ButtonType type, engine::Ref<engine::Sprite> sprite, const VendorConfig& config);
    void ReplaceStateElement(engine::Ref<engine::Sprite> sprite, const std::string& text);

protected:
    unsigned hooks() const override { return kNone; }
};

class UiBuffsInfo final : public UIElement, public IEventUpdateBuffLevelInfoListener {
public:
    std::vector<engine::Ref<UiBuffElement>> UiBuffElements;

    void Bind(engine::FieldBinder& b) override;
    void Init(UiEntity entity) override;
    void OnEventUpdateBuffLevelInfo(UiEntity entity, ButtonType type) override;
    void UpdateBuffLevelInfo(ButtonType type);

    // The rows a table entity carries, live ones only.
    static std::vector<UiBuffElement*> Rows(UiEntity table);
    // "Lvl 2" below the top level, "Lvl max" at it.
    static std::string LevelLabel(int level, int maxLevel);
    // Every row that names a kind of the level table: locked rows show the closed picture, the others their level.
    static void RedrawAll(UiEntity table, int levelNumber, const VendorConfig& config);

private:
    const VendorConfig* config_ = nullptr;
};

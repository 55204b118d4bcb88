#pragma once
// Marks the main interface canvas so that other features can reach it, its rect and its touch switch without a
// scene path. A scene has one; the lookups answer nullptr when it has none.

#include "core/views/ui_element.h"

namespace engine {
class Canvas;
class CanvasGroup;
class UiRect;
class World;
}  // namespace engine

class MainCanvasView final : public engine::Behaviour {
public:
    static engine::UiRect* RectTransform(const engine::World& world);
    static engine::Canvas* Canvas(const engine::World& world);
    // Switching it off (blocksRaycasts) lets no touch reach the canvas; made on first use.
    static engine::CanvasGroup* GraphicRaycaster(const engine::World& world);

protected:
    unsigned hooks() const override { return kNone; }
};

// A village entry panel that follows its entity's SetActive; it starts hidden.
class MetaScreenView final : public UIElement, public IUiSetActiveListener {
public:
    void Init(UiEntity entity) override;
    void OnSetActive(UiEntity entity, bool value) override;
};

#pragma once
// The currency rows of the HUD's money grid and the grid itself, whose background is as tall as its shown rows.

#include "core/views/ui_element.h"

namespace engine {
class UiRect;
class UiText;
}  // namespace engine

// A currency row: shows its amount and follows SetActive.
class UIPlayerMoneyView : public UIElement, public IUiSetActiveListener, public IUIPlayerMoneyValueListener {
public:
    engine::Ref<engine::UiText> _moneyTextField;

    void Bind(engine::FieldBinder& binder) override;
    void Init(UiEntity entity) override;
    void OnSetActive(UiEntity entity, bool value) override;
    void OnUIPlayerMoneyValue(UiEntity entity, int value) override;
};

class UIPlayerGoldView final : public UIPlayerMoneyView {
public:
    void Init(UiEntity entity) override;
};

class UIPlayerSilverView final : public UIPlayerMoneyView {
public:
    void Init(UiEntity entity) override;
};

class UIPlayerHardCurrencyView final : public UIPlayerMoneyView {
public:
    void Init(UiEntity entity) override;
};

class MoneyGridView final : public UIElement, public IUiSetActiveListener, public IMoneyBackgroundSizeListener {
public:
    engine::Ref<engine::UiRect> Background;

    void Bind(engine::FieldBinder& binder) override;
    void Init(UiEntity entity) override;
    void OnSetActive(UiEntity entity, bool value) override;
    void OnMoneyBackgroundSize(UiEntity entity, const engine::Vec2& value) override;
};

// The newer grid, without a background to size.
class MoneyGridNewView final : public UIElement, public IUiSetActiveListener {
public:
    void Init(UiEntity entity) override;
    void OnSetActive(UiEntity entity, bool value) override;
};

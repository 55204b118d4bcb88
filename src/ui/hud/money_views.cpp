/*
 * Ties the money rows and the grid of the scene to UI entities: Init marks the entity and
 * subscribes the view, and the callbacks write each new value back to the scene object. The
 * currency views add their own flag and leave the rest to the common row.
 */
#include "ui/hud/money_views.h"

#include <fmt/format.h>

#include "core/views/scene_parts.h"
#include "engine/scene/field_binder.h"
#include "engine/ui/ui_rect.h"
#include "engine/ui/ui_text.h"

void UIPlayerMoneyView::Bind(engine::FieldBinder& b) {
    UIElement::Bind(b);
    b.Field("_moneyTextField", _moneyTextField);
}

void UIPlayerMoneyView::Init(UiEntity entity) {
    UIElement::Init(entity);
    entity.isUIPlayerMoney(true);
    // Rows start out shown, and having the component from the start puts them among the rows whose
    // heights are summed.
    entity.AddSetActive(true);
    entity.AddUiSetActiveListener(*this);
    entity.AddUIPlayerMoneyValueListener(*this);
}

void UIPlayerMoneyView::OnSetActive(UiEntity, bool value) {
    object().SetActive(value);
}

void UIPlayerMoneyView::OnUIPlayerMoneyValue(UiEntity, int value) {
    scene_parts::SetText(_moneyTextField, fmt::format("{}", value));
}

void UIPlayerGoldView::Init(UiEntity entity) {
    entity.isUIPlayerGold(true);
    UIPlayerMoneyView::Init(entity);
}

void UIPlayerSilverView::Init(UiEntity entity) {
    entity.isUIPlayerSilver(true);
    UIPlayerMoneyView::Init(entity);
}

void UIPlayerHardCurrencyView::Init(UiEntity entity) {
    entity.isUIPlayerHardCurrency(true);
    // This row starts with an amount of 0, while Init gives gold and silver none.
    entity.AddUIPlayerMoneyValue(0);
    UIPlayerMoneyView::Init(entity);
}

void MoneyGridView::Bind(engine::FieldBinder& b) {
    UIElement::Bind(b);
    b.Field("Background", Background);
}

void MoneyGridView::Init(UiEntity entity) {
    UIElement::Init(entity);
    entity.isMoneyGrid(true);
    const engine::UiRect* background = Background.get();
    // Without a background the size is zero, but the component is still added, so the grid keeps
    // taking part in resizing.
    entity.AddMoneyBackgroundSize(background != nullptr ? background->sizeDelta() : engine::Vec2{0, 0});
    entity.AddUiSetActiveListener(*this);
    entity.AddMoneyBackgroundSizeListener(*this);
}

void MoneyGridView::OnSetActive(UiEntity, bool value) {
    object().SetActive(value);
}

void MoneyGridView::OnMoneyBackgroundSize(UiEntity, const engine::Vec2& value) {
    if (engine::UiRect* background = Background.get())
        background->SetSizeDelta(value);
}

// This grid gets no background size, so only its visibility is driven.
void MoneyGridNewView::Init(UiEntity entity) {
    UIElement::Init(entity);
    entity.isMoneyGrid(true);
    entity.AddUiSetActiveListener(*this);
}

void MoneyGridNewView::OnSetActive(UiEntity, bool value) {
    object().SetActive(value);
}

/*
 * Builds the buff list from the vendor config and keeps its rows in step with the level table.
 * `Init` pairs rows with offers by index, puts the rows and a zeroed table on the Ui entity and
 * then asks for the saved data. After that the table is the source: a level event rewrites the
 * text of one kind, while `RedrawAll` also decides which rows are locked.
 */
#include "game/trade/panel/ui_buffs_info.h"

#include "core/app/app_run.h"
#include "core/views/scene_parts.h"
#include "engine/scene/world.h"
#include "engine/ui/sprite.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_text.h"
#include "game/trade/trader/vendor_config.h"

void UiBuffElement::Bind(engine::FieldBinder& b) {
    b.Field("elementImage", elementImage);
    b.Field("elementLevelInfo", elementLevelInfo);
    b.Field("elementType", elementType);
    b.Field("elementName", elementName);
}

void UiBuffElement::ReplaceElementType(ButtonType type, engine::Ref<engine::Sprite> sprite,
                                       const VendorConfig& config) {
    elementType = type;
    // A kind with an offer takes its picture, name and top level from the config, and the sprite
    // passed in is used only when there is none. Six prices make 5 the top level.
    if (type != ButtonType::None)
        if (const BuffElementOffer* offer = config.FindOffer(type)) {
            elementMaxLevel = static_cast<int>(offer->Price.size()) - 1;
            sprite = offer->BuffElementSprite;
            elementName = offer->BuffElementEffectName;
        }
    elementSprite = sprite;
    if (elementImage)
        elementImage->sprite = sprite;
}

// Changes the picture on screen but leaves `elementSprite` alone, so `RedrawAll` can bring the
// real icon back once a locked row opens.
void UiBuffElement::ReplaceStateElement(engine::Ref<engine::Sprite> sprite, const std::string& text) {
    if (elementImage)
        elementImage->sprite = std::move(sprite);
    scene_parts::SetText(elementLevelInfo, text);
}

void UiBuffsInfo::Bind(engine::FieldBinder& b) {
    UIElement::Bind(b);
    b.Field("UiBuffElements", UiBuffElements);
}

void UiBuffsInfo::Init(UiEntity entity) {
    UIElement::Init(entity);
    entity.isUiBuffsInfo(true);
    entity.ReplaceUIDataKey("UIBuffsInfo");
    config_ = &world().service<AppRun>().configs.GetConfig<VendorConfig>();
    std::map<ButtonType, std::pair<int, int>> levels;
    for (std::size_t i = 0; i < UiBuffElements.size(); ++i) {
        UiBuffElement* row = UiBuffElements[i].get();
        // An empty slot still uses up its index, so the offer at that position gets neither a row
        // nor a table entry.
        if (!row)
            continue;
        if (i < config_->BuffElementOffers.size()) {
            const BuffElementOffer& offer = config_->BuffElementOffers[i];
            row->ReplaceElementType(offer.BuffElementType, offer.BuffElementSprite, *config_);
            row->elementUnlockLevel = offer.BuffElementUnlockLevel;
            // The table is keyed by kind, so two rows of one kind would share a single level; the
            // config error stops the setup here.
            if (!levels.emplace(row->elementType, std::pair<int, int>{0, 0}).second)
                throw std::invalid_argument("the buff list names one kind twice");
        } else {
            row->ReplaceElementType(ButtonType::None, config_->CloseElementSprite, *config_);
            row->ReplaceStateElement(config_->CloseElementSprite, config_->CloseElementText);
        }
    }
    // The rows and the table go on before the requests below, so whatever answers those finds both
    // in place.
    entity.ReplaceUiBuffElement(UiBuffElements);
    entity.ReplaceUiBuffElements(levels);
    entity.AddEventUpdateBuffLevelInfoListener(*this);
    entity.isRequestUnlockBuffElement(true);
    entity.systemTriggerUILoadData(true);
    entity.isSynchronizeVendorDataLoadEvent(true);
}

void UiBuffsInfo::OnEventUpdateBuffLevelInfo(UiEntity entity, ButtonType type) {
    UpdateBuffLevelInfo(type);
    // The event is taken off once handled, so the next one arrives as a fresh add.
    if (entity.hasEventUpdateBuffLevelInfo())
        entity.RemoveEventUpdateBuffLevelInfo();
}

std::string UiBuffsInfo::LevelLabel(int level, int maxLevel) {
    // Levels are stored from 0: with a top level of 5, level 0 reads "Lvl 1", level 4 reads "Lvl
    // 5" and level 5 reads "Lvl max".
    return level >= maxLevel ? "Lvl max" : "Lvl " + std::to_string(level + 1);
}

void UiBuffsInfo::UpdateBuffLevelInfo(ButtonType type) {
    UiEntity table = uiEntity();
    if (table.null() || !table.hasUiBuffElements())
        return;
    const auto& levels = table.uiBuffElements().value;
    auto it = levels.find(type);
    if (it == levels.end())
        return;
    // Only the text changes here; a locked row keeps its closed picture until `RedrawAll`.
    for (UiBuffElement* row : Rows(table))
        if (row->elementType == type && row->elementLevelInfo)
            row->elementLevelInfo->text = LevelLabel(it->second.first, row->elementMaxLevel);
}

std::vector<UiBuffElement*> UiBuffsInfo::Rows(UiEntity table) {
    std::vector<UiBuffElement*> rows;
    if (table.hasUiBuffElement())
        for (const auto& row : table.uiBuffElement().value)
            if (row)
                rows.push_back(row.get());
    return rows;
}

void UiBuffsInfo::RedrawAll(UiEntity table, int levelNumber, const VendorConfig& config) {
    if (!table.hasUiBuffElements())
        return;
    const auto& levels = table.uiBuffElements().value;
    for (UiBuffElement* row : Rows(table)) {
        auto it = levels.find(row->elementType);
        // Rows without an offer have no entry in the table and keep the closed look `Init` gave
        // them.
        if (it == levels.end())
            continue;
        // `levelNumber` counts from 0 and the unlock level from 1: a row unlocking at 4 is closed
        // at `levelNumber` 2 and opens at 3.
        if (levelNumber + 1 < row->elementUnlockLevel)
            row->ReplaceStateElement(config.CloseElementSprite, config.CloseElementText);
        else
            row->ReplaceStateElement(row->elementSprite, LevelLabel(it->second.first, row->elementMaxLevel));
    }
}

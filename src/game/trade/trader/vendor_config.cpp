/*
 * Loads the trader's price lists and upgrade tracks from config data and answers the lookups on
 * buff offers. Each Bind ties a struct's members to the field names used in the data, and
 * VendorConfig::Bind gathers those structs under one config. The lookups below read the bound
 * lists and change nothing, so they give real answers only after binding. FindOffer is the shared
 * step for questions about one kind, and the price lookup builds on it.
 */
#include "game/trade/trader/vendor_config.h"

#include <algorithm>
#include <stdexcept>

#include "engine/ui/sprite.h"

void BuffElementOffer::Bind(engine::FieldBinder& b) {
    b.Field("BuffElementType", BuffElementType);
    b.Field("BuffElementSprite", BuffElementSprite);
    b.Field("BuffElementEffectName", BuffElementEffectName);
    b.Field("BuffElementUnlockLevel", BuffElementUnlockLevel);
    b.Field("Price", Price);
    b.Optional("BuffElementValue", BuffElementValue, "nothing reads it");
    b.Optional("BuffElementRotate", BuffElementRotate, "nothing reads it");
}

void ElytraOffer::Bind(engine::FieldBinder& b) {
    b.Optional("ElytraSprite", ElytraSprite, "nothing reads it");
    b.Field("ElytraEffectName", ElytraEffectName);
    b.Field("AmmoCount", AmmoCount);
    b.Field("Price", Price);
}

void PlayerSpeedOffer::Bind(engine::FieldBinder& b) {
    b.Field("PlayerSpeedSprite", PlayerSpeedSprite);
    b.Field("PlayerSpeedEffectName", PlayerSpeedEffectName);
    b.Field("SpeedValue", SpeedValue);
    b.Field("Price", Price);
    b.Field("SpeedRotate", SpeedRotate);
}

void PlayerAuraOffer::Bind(engine::FieldBinder& b) {
    b.Optional("PlayerAuraSprite", PlayerAuraSprite, "nothing reads it");
    b.Field("PlayerAuraEffectName", PlayerAuraEffectName);
    b.Field("AuraValue", AuraValue);
    b.Field("Price", Price);
}

void PlayerMagnetOffer::Bind(engine::FieldBinder& b) {
    b.Optional("PlayerMagnetSprite", PlayerMagnetSprite, "nothing reads it");
    b.Field("PlayerMagnetEffectName", PlayerMagnetEffectName);
    b.Field("MagnetValue", MagnetValue);
    b.Field("Price", Price);
}

void PlayerAoeAttackOffer::Bind(engine::FieldBinder& b) {
    b.Optional("PlayerAoeAttackSprite", PlayerAoeAttackSprite, "nothing reads it");
    b.Field("PlayerAoeAttackName", PlayerAoeAttackName);
    b.Field("AoeAttackValue", AoeAttackValue);
    b.Field("Price", Price);
}

void PlayerDragonOffer::Bind(engine::FieldBinder& b) {
    b.Field("TimeValue", TimeValue);
}

void CurrencyTimerForMovement::Bind(engine::FieldBinder& b) {
    b.Field("TraderCurrencyMoveTimer", TraderCurrencyMoveTimer);
}

void VendorConfig::Bind(engine::FieldBinder& b) {
    b.Field("BuffElementOffers", BuffElementOffers);
    b.Field("CloseElementSprite", CloseElementSprite);
    b.Field("CloseElementText", CloseElementText);
    b.Field("ElytraOffer", ElytraOffer);
    b.Field("PlayerSpeedOffer", PlayerSpeedOffer);
    b.Field("PlayerAuraOffer", PlayerAuraOffer);
    b.Field("PlayerMagnetOffer", PlayerMagnetOffer);
    b.Field("PlayerAoeAttackOffer", PlayerAoeAttackOffer);
    b.Field("PlayerDragonOffer", PlayerDragonOffer);
    b.Field("CurrencyMoveTimer", CurrencyMoveTimer);
}

// Takes the last element as the top speed, so the track has to be listed in rising order. An empty
// track throws std::out_of_range, because back() on an empty vector is undefined.
float VendorConfig::GetPlayeMaxSpeed() const {
    if (PlayerSpeedOffer.SpeedValue.empty())
        throw std::out_of_range("VendorConfig: the speed track is empty");
    return PlayerSpeedOffer.SpeedValue.back();
}

// The scan runs to the end without a break, which is what lets a later duplicate win. The pointer
// aims into BuffElementOffers and dangles once that vector is resized or reassigned.
const BuffElementOffer* VendorConfig::FindOffer(ButtonType kind) const {
    const BuffElementOffer* found = nullptr;
    for (const BuffElementOffer& offer : BuffElementOffers)
        if (offer.BuffElementType == kind)
            found = &offer;
    return found;
}

int VendorConfig::NextLevelPrice(ButtonType kind, int level) const {
    const BuffElementOffer* offer = FindOffer(kind);
    if (!offer || offer->Price.empty())
        return 0;
    // The empty list is ruled out above; with it, last would be -1 and std::clamp would get a
    // lower bound above its upper one.
    const int last = static_cast<int>(offer->Price.size()) - 1;
    // With prices {0, 50, 80}, level 0 gives 50, level 1 gives 80, and level 2 asks for index 3
    // and is held at 80. A level below -1 is held at element 0.
    return offer->Price[static_cast<std::size_t>(std::clamp(level + 1, 0, last))];
}

// Duplicates stay in the list: two offers of one kind yield that kind twice, although FindOffer
// would return only the later one.
std::vector<ButtonType> VendorConfig::OfferKinds() const {
    std::vector<ButtonType> kinds;
    for (const BuffElementOffer& offer : BuffElementOffers)
        kinds.push_back(offer.BuffElementType);
    return kinds;
}

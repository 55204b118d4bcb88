#pragma once
// What the trader sells and how far each hero upgrade goes: the vendor panel's buff kinds with their price lists,
// the five hero tracks (one value per level), the dragon's level count and the coin tick of the world pads.
// Read-only once loaded; every reader indexes the per-level lists by the rules written beside each field.

#include <string>
#include <vector>

#include "core/configs/config.h"
#include "ecs/contexts.h"

namespace engine {
class Sprite;
}

struct BuffElementOffer {
    ButtonType BuffElementType = ButtonType::None;
    engine::Ref<engine::Sprite> BuffElementSprite;
    std::string BuffElementEffectName;
    int BuffElementUnlockLevel = 0;  // offered once the player's level counter plus one reaches it
    std::vector<int> Price;          // gold per level; element 0 is never charged
    std::vector<float> BuffElementValue;
    std::vector<float> BuffElementRotate;
    void Bind(engine::FieldBinder& b);
};

struct ElytraOffer {
    engine::Ref<engine::Sprite> ElytraSprite;
    std::string ElytraEffectName;
    std::vector<int> AmmoCount;  // the elytra's bomb count per level
    std::vector<int> Price;
    void Bind(engine::FieldBinder& b);
};

struct PlayerSpeedOffer {
    engine::Ref<engine::Sprite> PlayerSpeedSprite;
    std::string PlayerSpeedEffectName;
    std::vector<float> SpeedValue;
    std::vector<int> Price;
    std::vector<float> SpeedRotate;  // turning speed, indexed like SpeedValue
    void Bind(engine::FieldBinder& b);
};

struct PlayerAuraOffer {
    engine::Ref<engine::Sprite> PlayerAuraSprite;
    std::string PlayerAuraEffectName;
    std::vector<float> AuraValue;
    std::vector<int> Price;
    void Bind(engine::FieldBinder& b);
};

struct PlayerMagnetOffer {
    engine::Ref<engine::Sprite> PlayerMagnetSprite;
    std::string PlayerMagnetEffectName;
    std::vector<float> MagnetValue;
    std::vector<int> Price;
    void Bind(engine::FieldBinder& b);
};

struct PlayerAoeAttackOffer {
    engine::Ref<engine::Sprite> PlayerAoeAttackSprite;
    std::string PlayerAoeAttackName;
    std::vector<int> AoeAttackValue;
    std::vector<int> Price;
    void Bind(engine::FieldBinder& b);
};

struct PlayerDragonOffer {
    std::vector<float> TimeValue;  // only its length counts: the dragon's levels
    void Bind(engine::FieldBinder& b);
};

struct CurrencyTimerForMovement {
    float TraderCurrencyMoveTimer = 0;  // seconds of game time between two coins paid into a pad
    void Bind(engine::FieldBinder& b);
};

class VendorConfig final : public Config {
public:
    static constexpr const char* kClassName = "VendorConfig";
    void Bind(engine::FieldBinder& b) override;

    std::vector<BuffElementOffer> BuffElementOffers;
    engine::Ref<engine::Sprite> CloseElementSprite;
    std::string CloseElementText;
    ::ElytraOffer ElytraOffer;
    ::PlayerSpeedOffer PlayerSpeedOffer;
    ::PlayerAuraOffer PlayerAuraOffer;
    ::PlayerMagnetOffer PlayerMagnetOffer;
    ::PlayerAoeAttackOffer PlayerAoeAttackOffer;
    ::PlayerDragonOffer PlayerDragonOffer;
    ::CurrencyTimerForMovement CurrencyMoveTimer;

    // The top of the speed track; the track must not be empty.
    float GetPlayeMaxSpeed() const;

    // The offer of a kind; with several entries of one kind the later one counts. Null for a kind not on offer.
    const BuffElementOffer* FindOffer(ButtonType kind) const;
    // The price of the level after `level`, clamped to the end of the price list; 0 for a kind not on offer.
    int NextLevelPrice(ButtonType kind, int level) const;
    // The buff kind of each offer, in the offers' order: a new profile's list of kinds on sale.
    std::vector<ButtonType> OfferKinds() const;
};

#include "game/units/animals/animal_config.h"

void AnimalPoint::Bind(engine::FieldBinder& b) {
    b.Field("AnimalView", AnimalView);
    b.Field("AnimalEffect", AnimalEffect);
    b.Field("IsGiftBuff", IsGiftBuff);
    b.Field("IsRareBuff", IsRareBuff);
    b.Field("IsTutorBuff", IsTutorBuff);
    b.Field("IconBuffImage", IconBuffImage);
    b.Field("TypeEffectImage", TypeEffectImage);
    b.Field("AnimalSpecies", AnimalSpecies);
    b.Field("BuffName", BuffName);
    b.Field("NameForUI", NameForUI);
    b.Field("RewardPrice", RewardPrice);
    b.Field("HealthValue", HealthValue);
}

void AnimalConfig::Bind(engine::FieldBinder& b) {
    b.Field("BuffPoint", BuffPoint);
    b.Field("minTime", minTime);
    b.Field("maxTime", maxTime);
    b.Field("timeOffset", timeOffset);
    b.Field("OfferPoints", OfferPoints);
    b.Field("DeathAnimationDuration", DeathAnimationDuration);
}

std::string AnimalConfig::GetAnimalRarity(const AnimalPoint& point) {
    if (point.AnimalEffect != AnimalEffectType::NoEffect || point.IsGiftBuff)
        return "epic";
    switch (point.RewardPrice) {
        case 1:
            return "ordinary";
        case 2:
            return "rare";
        default:
            return "error";
    }
}

std::string AnimalConfig::GetUnlockType(const AnimalPoint& point) {
    if (point.AnimalEffect != AnimalEffectType::NoEffect)
        return "hard_currency";
    return point.IsGiftBuff ? "battle_pass_gift" : "specific_ads";
}

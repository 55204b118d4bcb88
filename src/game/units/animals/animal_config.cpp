/*
 * Binds the animal offer settings to named config fields and grades an offer by handing its
 * effect, gift flag and price to offer_grades.
 */
#include "game/units/animals/animal_config.h"

#include "core/configs/offer_grades.h"

void AnimalPoint::Bind(engine::FieldBinder& b) {
    b.Optional("AnimalView", AnimalView, "the first offer is no animal at all");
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

// The first argument is false only for NoEffect, which is how an offer without an animal effect is
// told apart.
std::string AnimalConfig::GetAnimalRarity(const AnimalPoint& point) {
    return offer_grades::Rarity(point.AnimalEffect != AnimalEffectType::NoEffect, point.IsGiftBuff, point.RewardPrice);
}

// Applies the same NoEffect test as the rarity, so both must change together; the price plays no
// part here.
std::string AnimalConfig::GetUnlockType(const AnimalPoint& point) {
    return offer_grades::UnlockType(point.AnimalEffect != AnimalEffectType::NoEffect, point.IsGiftBuff);
}

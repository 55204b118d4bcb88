/*
 * Reads the skin table field by field and grades single entries for analytics. The two graders
 * reduce an entry to plain values and leave the decision to offer_grades.
 */
#include "game/trade/shop/new_skin_config.h"

#include "core/configs/offer_grades.h"
#include "engine/scene/scene_template.h"
#include "engine/ui/sprite.h"

// The strings are the table's keys, so renaming one cuts the member off from its data. The three
// body pieces may be absent and then stay null.
void NewTexturePoint::Bind(engine::FieldBinder& b) {
    b.Field("SkinMaterial", SkinMaterial);
    b.Optional("HeadObject", HeadObject, "the first skin is the hero's own look");
    b.Optional("BodyObject", BodyObject, "the first skin is the hero's own look");
    b.Optional("WeaponObject", WeaponObject, "a skin without a weapon of its own keeps the default sword");
    b.Field("SkinEffectType", SkinEffectType);
    b.Field("IsGiftSkin", IsGiftSkin);
    b.Field("IsRareSkin", IsRareSkin);
    b.Field("IconBuffImage", IconBuffImage);
    b.Field("BuffName", BuffName);
    b.Field("NameForUI", NameForUI);
    b.Field("RewardPrice", RewardPrice);
}

void NewSkinConfig::Bind(engine::FieldBinder& b) {
    b.Field("BuffPoint", BuffPoint);
    b.Field("Speed", Speed);
    b.Field("Health", Health);
    b.Field("Attack", Attack);
    b.Field("EffectImages", EffectImages);
    b.Field("OfferPoints", OfferPoints);
    b.Field("IterstitialTimeAfterCloseShop", IterstitialTimeAfterCloseShop);
}

// IsRareSkin takes no part: the grade rests on having an effect, the gift flag and the price.
std::string NewSkinConfig::GetSkinRarity(const NewTexturePoint& entry) {
    return offer_grades::Rarity(entry.SkinEffectType != SkinBuffButtonEffectType::NoEffect, entry.IsGiftSkin,
                                entry.RewardPrice);
}

std::string NewSkinConfig::GetUnlockType(const NewTexturePoint& entry) {
    return offer_grades::UnlockType(entry.SkinEffectType != SkinBuffButtonEffectType::NoEffect, entry.IsGiftSkin);
}

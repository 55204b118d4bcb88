/*
 * Ties the keys of the config records to the members of two configs, and gives the easing names
 * their numbers. Both Bind methods hand the binder a key and the member it belongs to, one line
 * for each value. The name table is for the Ease enum, the type of GameConfig's pushEase.
 */
#include "core/configs/game_config.h"

#include <array>

// The strings are the keys as the records spell them, with their capitals and leading underscores.
// A member can be renamed freely, but changing a string cuts the member off from the value stored
// under the old key.
void GameConfig::Bind(engine::FieldBinder& b) {
    b.Field("starterMoneyStackAmount", starterMoneyStackAmount);
    b.Field("secondMoneyStackAmount", secondMoneyStackAmount);
    b.Field("thirdMoneyStackAmount", thirdMoneyStackAmount);
    b.Field("fourthMoneyStackAmount", fourthMoneyStackAmount);
    b.Field("fifthMoneyStackAmount", fifthMoneyStackAmount);
    b.Field("DontSpawnAdditionalStacks", DontSpawnAdditionalStacks);
    // Prefab members are raw pointers to const templates, so GameConfig neither frees nor changes
    // what they point to.
    b.Field("goldMoneyPrefab", goldMoneyPrefab);
    b.Field("silverMoneyPrefab", silverMoneyPrefab);
    b.Field("TimerMoveCurrency", TimerMoveCurrency);
    b.Field("moneyHeight", moneyHeight);
    b.Field("rangeBetweenStacks", rangeBetweenStacks);
    b.Field("TimerForChestSpawn", TimerForChestSpawn);
    b.Field("DragonPrefab", DragonPrefab);
    b.Field("GolemPrefab", GolemPrefab);
    b.Field("chestPackPrefab", chestPackPrefab);
    b.Field("chestSilverCount", chestSilverCount);
    b.Field("chestGoldCount", chestGoldCount);
    b.Field("EnderanGoldDrop", EnderanGoldDrop);
    b.Field("objectForChestPrefab", objectForChestPrefab);
    b.Field("chestObjectCount", chestObjectCount);
    b.Field("timerForDragonDespawn", timerForDragonDespawn);
    b.Field("DragonSpawnPosition", DragonSpawnPosition);
    b.Field("bezierHandleToUIWidthRatio", bezierHandleToUIWidthRatio);
    b.Field("bezierHandleToUIHeightRatio", bezierHandleToUIHeightRatio);
    b.Field("arrowPrefab", arrowPrefab);
    b.Field("FlaskPrefab", FlaskPrefab);
    b.Field("FireballPrefab", FireballPrefab);
    b.Field("GhastSpitPrefab", GhastSpitPrefab);
    b.Field("_launchTimerSec", _launchTimerSec);
    b.Field("_explosionDistance", _explosionDistance);
    b.Field("elytraTimerSec", elytraTimerSec);
    b.Field("vfxExplosion", vfxExplosion);
    b.Field("levelforActiveWarden", levelforActiveWarden);
    b.Field("speedMoveCameraToBase", speedMoveCameraToBase);
    b.Field("timeDeactivateAllBuldings", timeDeactivateAllBuldings);
    b.Field("screenTimeDuration", screenTimeDuration);
    b.Field("GroundBlocksMaterials", GroundBlocksMaterials);
    b.Field("strongPush", strongPush);
    b.Field("mediumPush", mediumPush);
    b.Field("easyPush", easyPush);
    b.Field("pushEase", pushEase);
    b.Field("wardenAttackDuration", wardenAttackDuration);
    b.Field("wardenAttackRange", wardenAttackRange);
    b.Field("wardenAttackRecharge", wardenAttackRecharge);
    b.Field("wardenDamage", wardenDamage);
    b.Field("wardenHealthMultiplay", wardenHealthMultiplay);
    b.Field("wardenMovmentSpeed", wardenMovmentSpeed);
    b.Field("buffMagnet", buffMagnet);
    b.Field("buffAura", buffAura);
    b.Field("buffMeleWeapon", buffMeleWeapon);
    b.Field("bots", bots);
    b.Field("percentOfLoosedGold", percentOfLoosedGold);
    b.Field("deathAnimationTime", deathAnimationTime);
    b.Field("spawnSecondBot", spawnSecondBot);
    b.Field("MultiplierCoeffForSilverOffered", MultiplierCoeffForSilverOffered);
    b.Field("CollectedMoneyPerFrame", CollectedMoneyPerFrame);
    b.Field("AllMoneyCollectionIsEnabledInEndOfStage", AllMoneyCollectionIsEnabledInEndOfStage);
    b.Field("AllMoneyCollectionIsEnabledOnlyInLastStage", AllMoneyCollectionIsEnabledOnlyInLastStage);
}

// Binds sixteen colours, then three strings. Keys close in spelling belong to different members:
// HardCurrencyBuffBackGround and HardCurrencyBackGround are two colours, so a key paired with the
// wrong one would still compile and show only as a wrong colour.
void BuffColorConfig::Bind(engine::FieldBinder& b) {
    b.Field("OrdinaryBuffFrame", OrdinaryBuffFrame);
    b.Field("OrdinaryAvailableBuffFrame", OrdinaryAvailableBuffFrame);
    b.Field("OrdinaryChosenBuffFrame", OrdinaryChosenBuffFrame);
    b.Field("OrdinaryBuffBackGround", OrdinaryBuffBackGround);
    b.Field("HardCurrencyBuffBackGround", HardCurrencyBuffBackGround);
    b.Field("HardCurrencyBuffFrame", HardCurrencyBuffFrame);
    b.Field("MetaBuffBackGround", MetaBuffBackGround);
    b.Field("MetaBuffFrame", MetaBuffFrame);
    b.Field("CommonBackGround", CommonBackGround);
    b.Field("CommonNameBackGround", CommonNameBackGround);
    b.Field("HardCurrencyBackGround", HardCurrencyBackGround);
    b.Field("HardCurrencyNameBackGround", HardCurrencyNameBackGround);
    b.Field("MetaBackGround", MetaBackGround);
    b.Field("MetaNameBackGround", MetaNameBackGround);
    b.Field("RareBackGround", RareBackGround);
    b.Field("RareNameBackGround", RareNameBackGround);
    // Unlike the lines above, these are strings, so the record must give text here.
    b.Field("Ads", Ads);
    b.Field("Hard", Hard);
    b.Field("Gift", Gift);
}

namespace engine {

// Lists the easing names with their enumerator values. The unnamed parameter is not read; its type
// alone picks this overload. The function sits in namespace engine, beside Ease, where
// argument-dependent lookup finds it for a value of that enum.
std::span<const EnumName> EnumNames(Ease) {
    using E = Ease;
    // Static, because the returned span only points at the array, and a plain local would be gone
    // after the return. The size is 35: Linear, ten families of three, and four Flash entries. One
    // more row without raising it fails to compile, while a larger size would leave blank rows at
    // the end. Each number comes from its enumerator, so reordering the enum keeps the pairs
    // right.
    static constexpr std::array<EnumName, 35> kNames{{
        {"Linear", int(E::Linear)},
        {"InSine", int(E::InSine)},
        {"OutSine", int(E::OutSine)},
        {"InOutSine", int(E::InOutSine)},
        {"InQuad", int(E::InQuad)},
        {"OutQuad", int(E::OutQuad)},
        {"InOutQuad", int(E::InOutQuad)},
        {"InCubic", int(E::InCubic)},
        {"OutCubic", int(E::OutCubic)},
        {"InOutCubic", int(E::InOutCubic)},
        {"InQuart", int(E::InQuart)},
        {"OutQuart", int(E::OutQuart)},
        {"InOutQuart", int(E::InOutQuart)},
        {"InQuint", int(E::InQuint)},
        {"OutQuint", int(E::OutQuint)},
        {"InOutQuint", int(E::InOutQuint)},
        {"InExpo", int(E::InExpo)},
        {"OutExpo", int(E::OutExpo)},
        {"InOutExpo", int(E::InOutExpo)},
        {"InCirc", int(E::InCirc)},
        {"OutCirc", int(E::OutCirc)},
        {"InOutCirc", int(E::InOutCirc)},
        {"InElastic", int(E::InElastic)},
        {"OutElastic", int(E::OutElastic)},
        {"InOutElastic", int(E::InOutElastic)},
        {"InBack", int(E::InBack)},
        {"OutBack", int(E::OutBack)},
        {"InOutBack", int(E::InOutBack)},
        {"InBounce", int(E::InBounce)},
        {"OutBounce", int(E::OutBounce)},
        {"InOutBounce", int(E::InOutBounce)},
        {"Flash", int(E::Flash)},
        {"InFlash", int(E::InFlash)},
        {"OutFlash", int(E::OutFlash)},
        {"InOutFlash", int(E::InOutFlash)},
    }};
    return kNames;
}

}  // namespace engine

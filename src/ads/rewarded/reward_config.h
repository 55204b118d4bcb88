/*
 * Binds the designer's advert timing to named fields and supplies the value each one holds until
 * something else writes it. Bind pairs a stored name with a member, so a new setting needs both a
 * member with a default and a line in Bind; without that line the record's value has no way in.
 * The rewarded offer fields start at 0, while most of the interstitial ones start at working
 * values, so a config that was never filled behaves differently for the two. Nothing here checks
 * ranges or how the fields relate to each other.
 */
#pragma once
// The designer's timing of the rewarded offers and of the interstitial schedule. The field names are those the
// record stores its values under, spelling included.

#include "core/configs/config.h"

// By field order the values fall into the reward groups, each with its own timing, followed by the
// interstitial schedule. Some groups serve several bonuses: TNT and elitra share one set of times
// but unlock by separate levels, as do dragon and aura under the battle times.
class RewardConfig final : public Config {
public:
    static constexpr const char* kClassName = "RewardConfig";
    void Bind(engine::FieldBinder& b) override {
        b.Field("TNTandElitraGlobalTime", TNTandElitraGlobalTime);
        b.Field("TNTandElitraOfferTime", TNTandElitraOfferTime);
        // The string is a lookup key, so its spelling has to stay as stored. The three older
        // groups use "Rechrge" while Blade Fury below uses "Recharge"; making them alike would cut
        // a field off from its value.
        b.Field("TNTandElitraRechrgeTime", TNTandElitraRechrgeTime);
        b.Field("LevelForActiveTNT", LevelForActiveTNT);
        b.Field("LevelForActiveElitra", LevelForActiveElitra);
        b.Field("BattleGlobalTime", BattleGlobalTime);
        b.Field("BattleOfferTime", BattleOfferTime);
        b.Field("BattleRechrgeTime", BattleRechrgeTime);
        b.Field("LevelForActiveDragon", LevelForActiveDragon);
        b.Field("LevelForActiveAura", LevelForActiveAura);
        b.Field("UniversalGlobalTime", UniversalGlobalTime);
        b.Field("UniversalOfferTime", UniversalOfferTime);
        b.Field("UniversalRechrgeTime", UniversalRechrgeTime);
        b.Field("LevelForActiveSword", LevelForActiveSword);
        b.Field("BladeFuryGlobalTime", BladeFuryGlobalTime);
        b.Field("BladeFuryOfferTime", BladeFuryOfferTime);
        b.Field("BladeFuryRechargeTime", BladeFuryRechargeTime);
        b.Field("LevelForActiveBladeFury", LevelForActiveBladeFury);
        // This group has a global time only, with no offer or recharge time to go with it.
        b.Field("NoMoveGlobalTime", NoMoveGlobalTime);
        b.Field("LevelForActiveMagnet", LevelForActiveMagnet);
        b.Field("interstitialTime", interstitialTime);
        b.Field("interstitialSmallDelay", interstitialSmallDelay);
        b.Field("interstitialOvertime", interstitialOvertime);
        b.Field("metaInterstitialTime", metaInterstitialTime);
        b.Field("interstitialDelayOnBonusLevel", interstitialDelayOnBonusLevel);
        b.Field("interstitialLevelForActive", interstitialLevelForActive);
        b.Field("interstitialFirstShowLevel", interstitialFirstShowLevel);
        // The stored name is also the name of the accessor pair. C++ does not let a data member
        // and a method share a name, so the member has its own spelling and only the key matches
        // the record.
        b.Field("MinTimeToLaunchInterstitialOnMetaEntrance", minTimeToLaunchInterstitialOnMetaEntrance_);
        b.Field("MinTimeToLaunchInterstitialOnMetaExit", minTimeToLaunchInterstitialOnMetaExit_);
        b.Field("debugInterstitial", debugInterstitial);
    }

    int MinTimeToLaunchInterstitialOnMetaEntrance() const { return minTimeToLaunchInterstitialOnMetaEntrance_; }
    void MinTimeToLaunchInterstitialOnMetaEntrance(int value) { minTimeToLaunchInterstitialOnMetaEntrance_ = value; }
    int MinTimeToLaunchInterstitialOnMetaExit() const { return minTimeToLaunchInterstitialOnMetaExit_; }
    void MinTimeToLaunchInterstitialOnMetaExit(int value) { minTimeToLaunchInterstitialOnMetaExit_ = value; }

    float TNTandElitraGlobalTime = 0;
    float TNTandElitraOfferTime = 0;
    float TNTandElitraRechrgeTime = 0;
    int LevelForActiveTNT = 0;
    int LevelForActiveElitra = 0;
    float BattleGlobalTime = 0;
    float BattleOfferTime = 0;
    float BattleRechrgeTime = 0;
    int LevelForActiveDragon = 0;
    int LevelForActiveAura = 0;
    float UniversalGlobalTime = 0;
    float UniversalOfferTime = 0;
    float UniversalRechrgeTime = 0;
    int LevelForActiveSword = 0;
    float BladeFuryGlobalTime = 0;
    float BladeFuryOfferTime = 0;
    float BladeFuryRechargeTime = 0;
    int LevelForActiveBladeFury = 0;
    float NoMoveGlobalTime = 0;
    int LevelForActiveMagnet = 0;
    float interstitialTime = 40;
    float interstitialSmallDelay = 5;
    float interstitialOvertime = 40;
    float metaInterstitialTime = 70;
    float interstitialDelayOnBonusLevel = 20;
    int interstitialLevelForActive = 1;
    int interstitialFirstShowLevel = 0;
    bool debugInterstitial = false;

private:
    // Whole numbers, unlike the float times above, so a fraction cannot be held here.
    int minTimeToLaunchInterstitialOnMetaEntrance_ = 10;
    int minTimeToLaunchInterstitialOnMetaExit_ = 10;
};

// Declared for the store's advert rewards; nothing reads it.
class AdvertisementRewardConfig final : public Config {
public:
    static constexpr const char* kClassName = "AdvertisementRewardConfig";
    void Bind(engine::FieldBinder& b) override {
        b.Field("LevelCompleteMoneyReward", LevelCompleteMoneyReward);
        // The extra "e" in the key is part of the stored name. The multiplier is an int, so only
        // whole factors fit.
        b.Field("LeveleCompleteRewardMultiply", LeveleCompleteRewardMultiply);
        b.Field("StoreMoneyReward", StoreMoneyReward);
    }
    int LevelCompleteMoneyReward = 0;
    int LeveleCompleteRewardMultiply = 0;
    int StoreMoneyReward = 0;
};

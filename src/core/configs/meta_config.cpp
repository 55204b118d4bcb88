/*
 * Supplies the building upgrade drafts, the currency reward formula and the battle pass rewards,
 * with built-in values made in the constructors and record values bound afterwards. The getters
 * look things up in those lists: buildings and villagers by a search on type, incomes and rewards
 * by position. A failed lookup is told by null, false or an empty optional rather than by an
 * exception.
 */
#include "core/configs/meta_config.h"

#include <cmath>
#include <limits>

#include "engine/scene/field_binder.h"
#include "engine/scene/scene_template.h"

// The keys BuildingType and VillagerType fill the members Type and SpecialistVillager; records
// depend on the keys, not on the member names.
void BuildingUpgradeDraft::Bind(engine::FieldBinder& b) {
    b.Field("BuildingType", Type);
    b.Field("VillagerType", SpecialistVillager);
    b.Field("UpgradeCosts", UpgradeCosts);
    b.Field("Description", Description);
    b.Field("Icon", Icon);
    b.Field("Picture", Picture);
    b.Field("VillagerIcon", VillagerIcon);
    b.Field("VillagerTexture", VillagerTexture);
}

void MetaCurrencyRewardFormula::Bind(engine::FieldBinder& b) {
    b.Field("_bonusLevelAdditionalReward", _bonusLevelAdditionalReward);
    b.Field("_enemyNumberMultiplier", _enemyNumberMultiplier);
    b.Field("_villagerNumberMultiplier", _villagerNumberMultiplier);
}

// Weighs both counts, adds them and drops the fraction towards zero; the bonus-level extra comes
// on top. With multipliers 0.5 and 0.25, 7 enemies and 1 villager give 3.5 + 0.25 = 3.75, paid as
// 3; an extra of 100 on a bonus level makes 103.
int MetaCurrencyRewardFormula::CalculateReward(int enemyNumber, int villagerNumber, bool isBonusLevel) const {
    const float products = _enemyNumberMultiplier * static_cast<float>(enemyNumber) +
                           _villagerNumberMultiplier * static_cast<float>(villagerNumber);
    // A sum beyond the range of int is held at its end; converting it would be undefined.
    const float limit = static_cast<float>(std::numeric_limits<int>::max());
    // NaN goes first, because it fails both comparisons and would reach the cast. The limit
    // 2147483647 becomes 2147483648 as a float, so >= is needed: a sum of exactly that value does
    // not fit an int, while the next float below, 2147483520, does.
    const int paid = std::isnan(products) ? 0
                     : products >= limit  ? std::numeric_limits<int>::max()
                     : products <= -limit ? std::numeric_limits<int>::min()
                                          : static_cast<int>(products);
    return (isBonusLevel ? _bonusLevelAdditionalReward : 0) + paid;
}

// Builds seven drafts, each with its own building type, its own villager type and three costs, so
// a search by either type has at most one match among them.
MetaConfig::MetaConfig() {
    // Fills only type, villager, costs and text; the icons, picture and texture keep their
    // defaults until a record sets them.
    auto draft = [](BuildingType type, VillagerType villager, std::vector<int> costs, std::string text) {
        BuildingUpgradeDraft d;
        d.Type = type;
        d.SpecialistVillager = villager;
        d.UpgradeCosts = std::move(costs);
        d.Description = std::move(text);
        return d;
    };
    _buildingUpgradeDrafts = {
        draft(BuildingType::Bank, VillagerType::Banker, {4000, 9000, 17500}, "Increases diamond earning per minute $"),
        draft(BuildingType::Farm, VillagerType::Farmer, {2000, 6000, 14000}, "Increases the HP of all allied units $"),
        draft(BuildingType::Forge, VillagerType::Forger, {2000, 4000, 6000}, "Speeds up armory working $"),
        draft(BuildingType::House, VillagerType::Administrator, {0, 1000, 2500},
              "Unlocks rewards for rescuing villagers"),
        draft(BuildingType::Sight, VillagerType::Servant, {500, 5000, 10000},
              "Unlocks diamond collection and increases max time collection $"),
        draft(BuildingType::Tavern, VillagerType::Innkeeper, {1500, 4500, 13500}, "Speeds up allied unit spawning $"),
        draft(BuildingType::Temple, VillagerType::Pastor, {3000, 8000, 16000}, "Increases damage of allied units $"),
    };
}

void MetaConfig::Bind(engine::FieldBinder& b) {
    b.Field("_buildingUpgradeDrafts", _buildingUpgradeDrafts);
    b.Field("MetaCurrencyIncomeMultipliers", MetaCurrencyIncomeMultipliers);
    b.Field("AdditionalHealthPointsList", AdditionalHealthPointsList);
    b.Field("ArmoryWorkSpeedMultipliers", ArmoryWorkSpeedMultipliers);
    b.Field("HouseCapacityList", HouseCapacityList);
    b.Field("IncomeCollectionDurationList", IncomeCollectionDurationList);
    b.Field("BotSpawnTimeMultipliers", BotSpawnTimeMultipliers);
    b.Field("AdditionalAttackDamageList", AdditionalAttackDamageList);
    b.Field("MetaVillagerTemplate", MetaVillagerTemplate);
    b.Field("MaxVillagerNumber", MaxVillagerNumber);
    b.Field("VillagerInterpolationThreshold", VillagerInterpolationThreshold);
    b.Field("VillagerRoutineSpeed", VillagerRoutineSpeed);
    b.Field("IncomePerMinuteByBuildingLevel", IncomePerMinuteByBuildingLevel);
    b.Field("IncomeAccrualInterval", IncomeAccrualInterval);
    b.Field("IncomeCollectionAdMultiplier", IncomeCollectionAdMultiplier);
    b.Field("MetaCurrencyRewardFormula", MetaCurrencyRewardFormula);
    b.Field("CameraSensitivity", CameraSensitivity);
    b.Field("CameraDistance", CameraDistance);
    b.Field("CameraUpperExtentsMultiplier", CameraUpperExtentsMultiplier);
    b.Field("CameraBottomExtentsMultiplier", CameraBottomExtentsMultiplier);
    b.Field("CameraLeftExtentsMultiplier", CameraLeftExtentsMultiplier);
    b.Field("CameraRightExtentsMultiplier", CameraRightExtentsMultiplier);
    b.Field("VerticalThresholdForReturningCamera", VerticalThresholdForReturningCamera);
    b.Field("HorizontalThresholdForReturningCamera", HorizontalThresholdForReturningCamera);
    b.Field("CameraReturningSpeed", CameraReturningSpeed);
    b.Field("DefaultCameraOffset", DefaultCameraOffset);
    b.Field("BuildingWindowLevelImageScaleDuration", BuildingWindowLevelImageScaleDuration);
    b.Field("BuildingWindowLevelImageTargetScaleValue", BuildingWindowLevelImageTargetScaleValue);
    b.Field("BuildingWindowClosingDelay", BuildingWindowClosingDelay);
    b.Field("BuildingCameraBaseSize", BuildingCameraBaseSize);
    b.Field("BuildingCameraSizeFactor", BuildingCameraSizeFactor);
    b.Field("ImprovementValueColor", ImprovementValueColor);
    b.Field("ImprovementValueFontSize", ImprovementValueFontSize);
    b.Field("MetaCurrencyRewardSize", MetaCurrencyRewardSize);
    b.Field("VIPVillagerFirstAppearanceDelay", VIPVillagerFirstAppearanceDelay);
    b.Field("VIPVillagerAppearanceDelay", VIPVillagerAppearanceDelay);
    b.Field("VIPVillagerExistenceTime", VIPVillagerExistenceTime);
    b.Field("NoThanksButtonAppearanceDelay", NoThanksButtonAppearanceDelay);
    b.Field("CurrencyMultiplierAimSpeedFactor", CurrencyMultiplierAimSpeedFactor);
    b.Field("GrayscaleMaterial", GrayscaleMaterial);
    b.Field("UnbuiltIconBackgroundSprite", UnbuiltIconBackgroundSprite);
    b.Field("BuiltIconBackgroundSprite", BuiltIconBackgroundSprite);
    b.Field("AbsentVillagerSprite", AbsentVillagerSprite);
    b.Field("UsualVillagerTexture", UsualVillagerTexture);
    b.Field("GrayscaleMaterialIsEnabled", GrayscaleMaterialIsEnabled);
    b.Field("RequiredLevelNumberForActivation", RequiredLevelNumberForActivation);
    b.Field("SceneTransitionDuration", SceneTransitionDuration);
    b.Field("TutorialIsEnabled", TutorialIsEnabled);
    b.Field("DebugModIsEnabled", DebugModIsEnabled);
}

// Walks the drafts by reference, since the result points into the list itself; a by-value loop
// would return the address of a dead copy. The first match wins, null means none, and the pointer
// lasts only while the list is unchanged.
const BuildingUpgradeDraft* MetaConfig::GetBuildingUpgradeDraft(BuildingType type) const {
    for (const BuildingUpgradeDraft& draft : _buildingUpgradeDrafts)
        if (draft.Type == type)
            return &draft;
    return nullptr;
}

// Levels count from 1 and the list from 0: with three incomes, levels 1 to 3 read entries 0 to 2,
// while level 0 (index -1) and level 4 (index 3) are refused. A refusal writes 0, so the caller's
// old value does not survive.
bool MetaConfig::TryGetIncome(float& income, int level) const {
    const int i = level - 1;
    if (i >= 0 && i < static_cast<int>(IncomePerMinuteByBuildingLevel.size())) {
        income = IncomePerMinuteByBuildingLevel[static_cast<std::size_t>(i)];
        return true;
    }
    income = 0;
    return false;
}

bool MetaConfig::TryGetVillagerTexture(VillagerType type, std::string& texture) const {
    // Usual has its own field and is no specialist in the built-in drafts, so it is answered
    // before the search.
    if (type == VillagerType::Usual) {
        texture = UsualVillagerTexture;
        return true;
    }
    for (const BuildingUpgradeDraft& draft : _buildingUpgradeDrafts)
        if (draft.SpecialistVillager == type) {
            texture = draft.VillagerTexture;
            return true;
        }
    // Cleared so that a failed call leaves no earlier name behind.
    texture.clear();
    return false;
}

MetaBattlePassConfig::MetaBattlePassConfig() {
    using T = BattlePassRewardType;
    // Takes each type before its id, while the reward's own fields run id first, so the braces
    // swap them.
    auto pair = [](int villagers, T freeType, int freeId, T vipType, int vipId) {
        return BattlePassRewardPair{{freeId, freeType}, {vipId, vipType}, villagers};
    };
    // An id is a position in the list of its reward type: the row for 10 villagers gives Skin
    // entry 0 free and MetaCurrency entry 2, which is 5000, to VIP. The lists below must stay long
    // enough for the highest ids used here: 5 for HardCurrency, 3 for MetaCurrency and 3 for Skin.
    BattlePassRewardPairs = {
        pair(5, T::MetaCurrency, 0, T::HardCurrency, 2),
        pair(10, T::Skin, 0, T::MetaCurrency, 2),
        pair(20, T::HardCurrency, 0, T::Skin, 1),
        pair(30, T::MetaCurrency, 1, T::HardCurrency, 2),
        pair(45, T::MetaCurrency, 3, T::HardCurrency, 3),
        pair(60, T::HardCurrency, 1, T::HardCurrency, 4),
        pair(85, T::Skin, 2, T::Skin, 3),
        pair(100, T::HardCurrency, 3, T::HardCurrency, 5),
    };
    _hardCurrencyRewards = {{10, ""}, {15, ""}, {30, ""}, {50, ""}, {100, ""}, {200, ""}};
    _metaCurrencyRewards = {{500, ""}, {2500, ""}, {5000, ""}, {5500, ""}};
    _skinRewards = {{"", ""}, {"", ""}, {"", ""}, {"", ""}};
}

void MetaBattlePassConfig::Bind(engine::FieldBinder& b) {
    b.Field("BattlePassRewardPairs", BattlePassRewardPairs);
    b.Field("_hardCurrencyRewards", _hardCurrencyRewards);
    b.Field("_metaCurrencyRewards", _metaCurrencyRewards);
    b.Field("_skinRewards", _skinRewards);
    b.Field("BattlePassRewardPairTemplate", BattlePassRewardPairTemplate);
}

namespace {
// Gives a copy of the entry, or nullopt when id is outside the list: with six entries, 0 to 5
// succeed, -1 and 6 do not. The negative test must come before the cast to size_t, which would
// turn -1 into a huge index.
template <class T>
std::optional<T> EntryOf(const std::vector<T>& list, int id) {
    if (id < 0 || id >= static_cast<int>(list.size()))
        return std::nullopt;
    return list[static_cast<std::size_t>(id)];
}
}  // namespace

std::optional<HardCurrencyRewardData> MetaBattlePassConfig::TryGetHardCurrencyReward(int id) const {
    return EntryOf(_hardCurrencyRewards, id);
}
std::optional<MetaCurrencyRewardData> MetaBattlePassConfig::TryGetMetaCurrencyReward(int id) const {
    return EntryOf(_metaCurrencyRewards, id);
}
std::optional<SkinRewardData> MetaBattlePassConfig::TryGetSkinReward(int id) const {
    return EntryOf(_skinRewards, id);
}

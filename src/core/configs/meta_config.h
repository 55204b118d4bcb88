#pragma once
// The village's numbers: what its buildings cost and do to play, its income, camera, villagers, offers and the
// victory multiplier (MetaConfig), and its reward track (MetaBattlePassConfig). The code defaults below are the
// designer's starting point; the shipped records override them. Lists by building level hold level 1 first.

#include <optional>
#include <string>
#include <vector>

#include "core/configs/config.h"
#include "ecs/ecs.h"

namespace engine {
class SceneTemplate;
}

// One building's upgrade path: what reaching levels 1, 2 and 3 costs, its text ("$" marks where its effect value
// goes), the specialist villager it houses, and its look in the windows.
struct BuildingUpgradeDraft {
    BuildingType Type = BuildingType::Bank;
    VillagerType SpecialistVillager = VillagerType::Usual;
    std::vector<int> UpgradeCosts;
    std::string Description;
    std::string Icon;             // sprite of the building in its windows' corner and on its sign
    std::string Picture;          // the building's own model as its windows show it large; empty shows the icon
    std::string VillagerIcon;     // sprite of its specialist
    std::string VillagerTexture;  // look of its specialist when walking
    void Bind(engine::FieldBinder& b);
};

// The meta currency a won stage pays (see the stage reward).
struct MetaCurrencyRewardFormula {
    int _bonusLevelAdditionalReward = 500;
    float _enemyNumberMultiplier = 14;
    float _villagerNumberMultiplier = 25;
    void Bind(engine::FieldBinder& b);
    // The bonus level's extra plus the products summed in float and cut toward zero.
    int CalculateReward(int enemyNumber, int villagerNumber, bool isBonusLevel) const;
};

class MetaConfig final : public Config {
public:
    static constexpr const char* kClassName = "MetaConfig";
    MetaConfig();
    void Bind(engine::FieldBinder& b) override;

    // The first draft of that building type, or none.
    const BuildingUpgradeDraft* GetBuildingUpgradeDraft(BuildingType type) const;
    // Income per minute of a building at that level; level 0 (not built) and levels beyond the list earn none.
    bool TryGetIncome(float& income, int level) const;
    // The walking look of a villager type; false (and an empty look) when no draft houses that type.
    bool TryGetVillagerTexture(VillagerType type, std::string& texture) const;

    std::vector<BuildingUpgradeDraft> _buildingUpgradeDrafts;
    std::vector<float> MetaCurrencyIncomeMultipliers{1.25f, 1.5f, 2.0f};
    std::vector<int> AdditionalHealthPointsList{1, 3, 5};
    std::vector<float> ArmoryWorkSpeedMultipliers{1.33f, 1.67f, 2.0f};
    std::vector<int> HouseCapacityList{99999, 99999, 99999};
    std::vector<int> IncomeCollectionDurationList{120, 180, 240};
    std::vector<float> BotSpawnTimeMultipliers{1.1f, 1.25f, 1.5f};
    std::vector<int> AdditionalAttackDamageList{1, 3, 5};
    const engine::SceneTemplate* MetaVillagerTemplate = nullptr;
    int MaxVillagerNumber = 20;
    int VillagerInterpolationThreshold = 5;
    float VillagerRoutineSpeed = 5;
    std::vector<float> IncomePerMinuteByBuildingLevel{1, 2, 3};
    float IncomeAccrualInterval = 1;
    float IncomeCollectionAdMultiplier = 3;
    ::MetaCurrencyRewardFormula MetaCurrencyRewardFormula;
    float CameraSensitivity = 50;
    float CameraDistance = 25;
    float CameraUpperExtentsMultiplier = -0.5f;
    float CameraBottomExtentsMultiplier = 1.2f;
    float CameraLeftExtentsMultiplier = 0;
    float CameraRightExtentsMultiplier = 0.15f;
    float VerticalThresholdForReturningCamera = 0.15f;
    float HorizontalThresholdForReturningCamera = 0.45f;
    float CameraReturningSpeed = 5;
    engine::Vec2 DefaultCameraOffset{0.5f, 0.4f};
    float BuildingWindowLevelImageScaleDuration = 0.5f;
    float BuildingWindowLevelImageTargetScaleValue = 2;
    float BuildingWindowClosingDelay = 1.5f;
    float BuildingCameraBaseSize = 25;
    float BuildingCameraSizeFactor = 0.005f;
    engine::Color ImprovementValueColor{1, 0, 0, 1};
    float ImprovementValueFontSize = 70;
    int MetaCurrencyRewardSize = 500;
    float VIPVillagerFirstAppearanceDelay = 5;
    float VIPVillagerAppearanceDelay = 20;
    float VIPVillagerExistenceTime = 40;
    float NoThanksButtonAppearanceDelay = 3;
    float CurrencyMultiplierAimSpeedFactor = 1.25f;
    // Scenes name looks by text: the grey look of unbuilt buildings, the icon backgrounds, the ordinary villager.
    std::string GrayscaleMaterial;
    std::string UnbuiltIconBackgroundSprite;
    std::string BuiltIconBackgroundSprite;
    std::string AbsentVillagerSprite;
    std::string UsualVillagerTexture;
    bool GrayscaleMaterialIsEnabled = true;
    int RequiredLevelNumberForActivation = 3;
    float SceneTransitionDuration = 2;
    bool TutorialIsEnabled = true;
    bool DebugModIsEnabled = false;
};

class MetaBattlePassConfig final : public Config {
public:
    static constexpr const char* kClassName = "MetaBattlePassConfig";
    MetaBattlePassConfig();
    void Bind(engine::FieldBinder& b) override;

    // Each answers the entry of that id, or none when the id lies outside its list.
    std::optional<HardCurrencyRewardData> TryGetHardCurrencyReward(int id) const;
    std::optional<MetaCurrencyRewardData> TryGetMetaCurrencyReward(int id) const;
    std::optional<SkinRewardData> TryGetSkinReward(int id) const;

    std::vector<BattlePassRewardPair> BattlePassRewardPairs;
    std::vector<HardCurrencyRewardData> _hardCurrencyRewards;
    std::vector<MetaCurrencyRewardData> _metaCurrencyRewards;
    std::vector<SkinRewardData> _skinRewards;
    const engine::SceneTemplate* BattlePassRewardPairTemplate = nullptr;
};

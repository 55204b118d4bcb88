/*
 * Holds the values that three Config classes take from their records through Bind. In GameConfig a
 * value is either private behind a const accessor or public and read directly, and both kinds are
 * bound the same way. ConfigsCatalogsManager hands out an instance by its exact class, as a const
 * reference, so code that gets a config there reads it without changing it.
 */
#pragma once
// The game's balance sheet and the two small configs beside it: the storage switch and the offer buttons' colours.

#include <string>
#include <vector>

#include "core/configs/config.h"
#include "engine/core/curve.h"
#include "engine/core/geometry.h"
#include "engine/render/material.h"
#include "engine/scene/scene_template.h"
#include "engine/tween/ease.h"

// A new value needs a member here with an initial value and a line in Bind. Without the line it
// stays at its initial value whatever the record says; without the member the line does not
// compile.
class GameConfig final : public Config {
public:
    // GetConfig<T> puts T::kClassName into its error text, so a config class without this constant
    // does not compile there.
    static constexpr const char* kClassName = "GameConfig";
    // Both keys are compile-time constants rather than bound fields, so no record can change them.
    static constexpr const char* PlayerDataKey = "playerData";
    static constexpr const char* PlayerDataKeyTearDown = "playerDataTearDown";
    // The material property identifiers of the buff highlight and the hit flash, found once.
    static inline const int BuffColorIntensity = engine::render::ShaderProperty::kBuffColorIntensity;
    static inline const int HitColorIntensity = engine::render::ShaderProperty::kHitColorIntensity;

    void Bind(engine::FieldBinder& b) override;

    int StarterMoneyStackAmount() const { return starterMoneyStackAmount; }
    // The prefab members start null and stay so until Bind sets them, so a caller must be ready
    // for a null template.
    const engine::SceneTemplate* GoldMoneyPrefab() const { return goldMoneyPrefab; }
    const engine::SceneTemplate* SilverMoneyPrefab() const { return silverMoneyPrefab; }
    float MoneyHeight() const { return moneyHeight; }
    float RangeBetweenStacks() const { return rangeBetweenStacks; }
    const engine::SceneTemplate* ChestPackPrefab() const { return chestPackPrefab; }
    const engine::SceneTemplate* ObjectForChestPrefab() const { return objectForChestPrefab; }
    float TimerForDragonDespawn() const { return timerForDragonDespawn; }
    float BezierHandleToUIWidthRatio() const { return bezierHandleToUIWidthRatio; }
    float BezierHandleToUIHeightRatio() const { return bezierHandleToUIHeightRatio; }
    const engine::SceneTemplate* ArrowPrefab() const { return arrowPrefab; }

    // Read-write in the record; the game only reads them.
    int secondMoneyStackAmount = 10;
    int thirdMoneyStackAmount = 10;
    int fourthMoneyStackAmount = 10;
    int fifthMoneyStackAmount = 10;
    bool DontSpawnAdditionalStacks = false;
    engine::Curve TimerMoveCurrency;
    float TimerForChestSpawn = 15;
    const engine::SceneTemplate* DragonPrefab = nullptr;
    const engine::SceneTemplate* GolemPrefab = nullptr;
    int chestSilverCount = 10;
    int chestGoldCount = 10;
    int EnderanGoldDrop = 5;
    int chestObjectCount = 1;
    engine::Vec3 DragonSpawnPosition{0, 0, 0};
    const engine::SceneTemplate* FlaskPrefab = nullptr;
    const engine::SceneTemplate* FireballPrefab = nullptr;
    const engine::SceneTemplate* GhastSpitPrefab = nullptr;

    // The numbers from here to MultiplierCoeffForSilverOffered start at 0, so their working values
    // have to come from the record.
    int _launchTimerSec = 0;
    float _explosionDistance = 0;
    int elytraTimerSec = 0;
    const engine::SceneTemplate* vfxExplosion = nullptr;
    int levelforActiveWarden = 0;
    float speedMoveCameraToBase = 0;
    float timeDeactivateAllBuldings = 0;
    float screenTimeDuration = 0;
    // Names of the ground cubes' extra materials; the renderer resolves them.
    std::vector<std::string> GroundBlocksMaterials;
    float strongPush = 0;
    float mediumPush = 0;
    float easyPush = 0;
    engine::Ease pushEase = engine::Ease::Linear;
    float wardenAttackDuration = 0;
    float wardenAttackRange = 0;
    float wardenAttackRecharge = 0;
    int wardenDamage = 0;
    int wardenHealthMultiplay = 0;
    float wardenMovmentSpeed = 0;
    float buffMagnet = 0;
    float buffAura = 0;
    int buffMeleWeapon = 0;
    // Non-owning pointers in a list that starts empty, so code that indexes it must check the size
    // first.
    std::vector<const engine::SceneTemplate*> bots;
    float percentOfLoosedGold = 0;
    float deathAnimationTime = 0;
    bool spawnSecondBot = false;
    int MultiplierCoeffForSilverOffered = 0;
    int CollectedMoneyPerFrame = 5;
    bool AllMoneyCollectionIsEnabledInEndOfStage = false;
    bool AllMoneyCollectionIsEnabledOnlyInLastStage = false;

private:
    // Private, so other code can only read them; Bind, as a member, still writes them. Each has an
    // accessor above under the same name with a capital first letter.
    int starterMoneyStackAmount = 10;
    const engine::SceneTemplate* goldMoneyPrefab = nullptr;
    const engine::SceneTemplate* silverMoneyPrefab = nullptr;
    float moneyHeight = 0.1f;
    float rangeBetweenStacks = 0.1f;
    const engine::SceneTemplate* chestPackPrefab = nullptr;
    const engine::SceneTemplate* objectForChestPrefab = nullptr;
    float timerForDragonDespawn = 5;
    float bezierHandleToUIWidthRatio = 0.5f;
    float bezierHandleToUIHeightRatio = 1.5f;
    const engine::SceneTemplate* arrowPrefab = nullptr;
};

// A single switch, off unless the record turns it on.
class DebugLogConfig final : public Config {
public:
    static constexpr const char* kClassName = "DebugLogConfig";
    void Bind(engine::FieldBinder& b) override { b.Field("saveAndLoadData", saveAndLoadData); }
    bool SaveAndLoadData() const { return saveAndLoadData; }

private:
    bool saveAndLoadData = false;
};

// The colours have no initialiser here, so they start as engine::Color's default construction
// leaves them; the three strings start empty.
class BuffColorConfig final : public Config {
public:
    static constexpr const char* kClassName = "BuffColorConfig";
    void Bind(engine::FieldBinder& b) override;

    engine::Color OrdinaryBuffFrame, OrdinaryAvailableBuffFrame, OrdinaryChosenBuffFrame, OrdinaryBuffBackGround;
    engine::Color HardCurrencyBuffBackGround, HardCurrencyBuffFrame, MetaBuffBackGround, MetaBuffFrame;
    engine::Color CommonBackGround, CommonNameBackGround;
    engine::Color HardCurrencyBackGround, HardCurrencyNameBackGround;
    engine::Color MetaBackGround, MetaNameBackGround;
    engine::Color RareBackGround, RareNameBackGround;
    // Sprite names of the lock icons; the interface resolves them.
    std::string Ads, Hard, Gift;
};

#pragma once
// The one scene object that plays every game event's sound, haptic pulse and screen effect. Game code never calls
// it: a rule sets the event's play flag on the feedback entity and the view plays that event's player when the
// flag's event arrives, the same frame. The sound and vibration settings switch single items of the players.

#include <vector>

#include "core/views/mono_beh_adv.h"
#include "engine/feedback/feedback_player.h"
#include "engine/feedback/haptics.h"

class FeedbacksCollectionView final : public MonoBehAdvGame,
                                      public IFeedbackCoinPickupListener,
                                      public IFeedbackCoinSpendListener,
                                      public IFeedbackBuildingPurchasedListener,
                                      public IFeedbackPlayerTakeDamageListener,
                                      public IFeedbackPlayerDiedListener,
                                      public IFeedbackLevelCompleteListener,
                                      public IFeedbackElytraExplosionDiedListener,
                                      public IFeedbackPlayerChargeAttackListener,
                                      public IFeedbackTNTExplosionListener,
                                      public IFeedbackDragonAttackListener,
                                      public IFeedbackDragonSpawnListener,
                                      public IFeedbackUnitStartAttackListener,
                                      public IFeedbackPlayerAttackWithMagicSwordListener,
                                      public IFeedbackPlayerWalkSoundListener,
                                      public IFeedbackRecivedUpgradeListener,
                                      public IFeedbackRescueVillagerListener,
                                      public IFeedbackElytraActiveListener,
                                      public IFeedbackClickOnAdvButtonListener,
                                      public IFeedbackLevelUpListener,
                                      public IFeedbackFillingSoundOfAdvButtonListener,
                                      public IFeedbackChestOpenListener,
                                      public IFeedbackZombieAndWitchDeathSoundListener,
                                      public IFeedbackTraderSoundListener,
                                      public IFeedbackTNTFlyListener,
                                      public IFeedbackAttackButtonPulsingListener,
                                      public IFeedbackPiglinsDieListener,
                                      public IFeedbackGolemFallListener,
                                      public IFeedbackEndermanFallListener,
                                      public IFeedbackSpiderDieListener,
                                      public IFeedbackPiglinsSpawnListener,
                                      public IFeedbackWardenSpawnListener,
                                      public IFeedbackWardenDespawnListener,
                                      public IFeedbackWardenMovementListener,
                                      public IFeedbackWardenAttackListener,
                                      public IFeedbackAnimalLionAttackListener,
                                      public IFeedbackAnimalWolfCollectListener,
                                      public IFeedbackAnimalChickenSoundListener,
                                      public IFeedbackAnimalRabbitSoundListener,
                                      public IFeedbackAnimalSheepSoundListener,
                                      public IFeedbackAnimalTigerSoundListener,
                                      public IFeedbackAnimalLionSoundListener,
                                      public IFeedbackAnimalWolfSoundListener,
                                      public IFeedbackMetaBuildingUpgradeListener,
                                      public IFeedbackMetaBattlePassRewardReceivingListener,
                                      public IFeedbackMetaCurrencyCollectionListener,
                                      public IFeedbackMetaLoadingListener,
                                      public IFeedbackMetaUnloadingListener,
                                      public IFeedbackMetaInterfaceWindowOpeningListener,
                                      public IFeedbackMetaInterfaceWindowClosingListener,
                                      public IVibrationFeedbackActivityListener,
                                      public ISoundsFeedbackActivityListener {
public:
    engine::Ref<engine::FeedbackPlayer> _coinPickupFeedback;
    engine::Ref<engine::FeedbackPlayer> _coinSpendFeedback;
    engine::Ref<engine::FeedbackPlayer> _buildingPurchasedFeedback;
    engine::Ref<engine::FeedbackPlayer> _playerTakeDamage;
    engine::Ref<engine::FeedbackPlayer> _playerDied;
    engine::Ref<engine::FeedbackPlayer> _levelComplete;
    engine::Ref<engine::FeedbackPlayer> _elytraExplosion;
    engine::Ref<engine::FeedbackPlayer> _battleStart;
    engine::Ref<engine::FeedbackPlayer> _tntExplosion;
    engine::Ref<engine::FeedbackPlayer> _dragonAttack;
    engine::Ref<engine::FeedbackPlayer> _dragonSpawn;
    engine::Ref<engine::FeedbackPlayer> _startAttack;
    engine::Ref<engine::FeedbackPlayer> _startMagicAttack;
    engine::Ref<engine::FeedbackPlayer> _playerWalkingSound;
    engine::Ref<engine::FeedbackPlayer> _playerReceiveUpgrade;
    engine::Ref<engine::FeedbackPlayer> _rescueVillager;
    engine::Ref<engine::FeedbackPlayer> _elytraActive;
    engine::Ref<engine::FeedbackPlayer> _clickAdvButton;
    engine::Ref<engine::FeedbackPlayer> _playerLevelUp;
    engine::Ref<engine::FeedbackPlayer> _fillingSoundOfAdvButton;
    engine::Ref<engine::FeedbackPlayer> _chestOpen;
    engine::Ref<engine::FeedbackPlayer> _zombieAndWitchDeath;
    engine::Ref<engine::FeedbackPlayer> _traderSound;
    engine::Ref<engine::FeedbackPlayer> _tntFly;
    engine::Ref<engine::FeedbackPlayer> _attackButtonPulsing;
    engine::Ref<engine::FeedbackPlayer> _piglinDie;
    engine::Ref<engine::FeedbackPlayer> _golemFall;
    engine::Ref<engine::FeedbackPlayer> _endermanFall;
    engine::Ref<engine::FeedbackPlayer> _spiderDie;
    engine::Ref<engine::FeedbackPlayer> _piglinSpawn;
    engine::Ref<engine::FeedbackPlayer> _wardenSpawn;
    engine::Ref<engine::FeedbackPlayer> _wardenDespawn;
    engine::Ref<engine::FeedbackPlayer> _wardenWalk;
    engine::Ref<engine::FeedbackPlayer> _wardenAttack;
    // The animal players keep their capital letter in the template keys ("_AnimalLionSound"); a leading underscore
    // before a capital is reserved in C++, so the members start in lower case.
    engine::Ref<engine::FeedbackPlayer> _animalLionAttackSound;
    engine::Ref<engine::FeedbackPlayer> _animalWolfPickupSound;
    engine::Ref<engine::FeedbackPlayer> _animalChickenSound;
    engine::Ref<engine::FeedbackPlayer> _animalRabbitSound;
    engine::Ref<engine::FeedbackPlayer> _animalSheepSound;
    engine::Ref<engine::FeedbackPlayer> _animalTigerSound;
    engine::Ref<engine::FeedbackPlayer> _animalLionSound;
    engine::Ref<engine::FeedbackPlayer> _animalWolfSound;
    engine::Ref<engine::FeedbackPlayer> _metaBuildingUpgradeFB;
    engine::Ref<engine::FeedbackPlayer> _metaBattlePassRewardReceivingFB;
    engine::Ref<engine::FeedbackPlayer> _metaCurrencyCollectionFB;
    engine::Ref<engine::FeedbackPlayer> _metaLoadingFB;
    engine::Ref<engine::FeedbackPlayer> _metaUnloadingFB;
    engine::Ref<engine::FeedbackPlayer> _metaInterfaceWindowOpeningFB;
    engine::Ref<engine::FeedbackPlayer> _metaInterfaceWindowClosingFB;
    engine::Ref<engine::FeedbackPlayer> _metaBackgroundSoundFB;

    void Bind(engine::FieldBinder& binder) override;
    void Init(GameEntity entity) override;

    void OnFeedbackCoinPickup(GameEntity entity) override;
    void OnFeedbackCoinSpend(GameEntity entity) override;
    void OnFeedbackBuildingPurchased(GameEntity entity) override;
    void OnFeedbackPlayerTakeDamage(GameEntity entity) override;
    void OnFeedbackPlayerDied(GameEntity entity) override;
    void OnFeedbackLevelComplete(GameEntity entity) override;
    void OnFeedbackElytraExplosionDied(GameEntity entity) override;
    void OnFeedbackPlayerChargeAttack(GameEntity entity) override;
    void OnFeedbackTNTExplosion(GameEntity entity) override;
    void OnFeedbackDragonAttack(GameEntity entity) override;
    void OnFeedbackDragonSpawn(GameEntity entity) override;
    void OnFeedbackUnitStartAttack(GameEntity entity) override;
    void OnFeedbackPlayerAttackWithMagicSword(GameEntity entity) override;
    void OnFeedbackPlayerWalkSound(GameEntity entity) override;
    void OnFeedbackRecivedUpgrade(GameEntity entity) override;
    void OnFeedbackRescueVillager(GameEntity entity) override;
    void OnFeedbackElytraActive(GameEntity entity) override;
    void OnFeedbackClickOnAdvButton(GameEntity entity) override;
    void OnFeedbackLevelUp(GameEntity entity) override;
    void OnFeedbackFillingSoundOfAdvButton(GameEntity entity) override;
    void OnFeedbackChestOpen(GameEntity entity) override;
    void OnFeedbackZombieAndWitchDeathSound(GameEntity entity) override;
    void OnFeedbackTraderSound(GameEntity entity) override;
    void OnFeedbackTNTFly(GameEntity entity) override;
    void OnFeedbackAttackButtonPulsing(GameEntity entity) override;
    void OnFeedbackPiglinsDie(GameEntity entity) override;
    void OnFeedbackGolemFall(GameEntity entity) override;
    void OnFeedbackEndermanFall(GameEntity entity) override;
    void OnFeedbackSpiderDie(GameEntity entity) override;
    void OnFeedbackPiglinsSpawn(GameEntity entity) override;
    void OnFeedbackWardenSpawn(GameEntity entity) override;
    void OnFeedbackWardenDespawn(GameEntity entity) override;
    void OnFeedbackWardenMovement(GameEntity entity) override;
    void OnFeedbackWardenAttack(GameEntity entity) override;
    void OnFeedbackAnimalLionAttack(GameEntity entity) override;
    void OnFeedbackAnimalWolfCollect(GameEntity entity) override;
    void OnFeedbackAnimalChickenSound(GameEntity entity) override;
    void OnFeedbackAnimalRabbitSound(GameEntity entity) override;
    void OnFeedbackAnimalSheepSound(GameEntity entity) override;
    void OnFeedbackAnimalTigerSound(GameEntity entity) override;
    void OnFeedbackAnimalLionSound(GameEntity entity) override;
    void OnFeedbackAnimalWolfSound(GameEntity entity) override;
    void OnFeedbackMetaBuildingUpgrade(GameEntity entity) override;
    void OnFeedbackMetaBattlePassRewardReceiving(GameEntity entity) override;
    void OnFeedbackMetaCurrencyCollection(GameEntity entity) override;
    void OnFeedbackMetaLoading(GameEntity entity) override;
    void OnFeedbackMetaUnloading(GameEntity entity) override;
    void OnFeedbackMetaInterfaceWindowOpening(GameEntity entity) override;
    void OnFeedbackMetaInterfaceWindowClosing(GameEntity entity) override;
    void OnVibrationFeedbackActivity(GameEntity entity, bool isActive) override;
    void OnSoundsFeedbackActivity(GameEntity entity, bool isActive) override;

    // What the settings switch, for a look from outside.
    const std::vector<engine::FeedbackItem*>& sounds() const { return _sounds; }
    const std::vector<engine::FeedbackItem*>& vibrations() const { return _vibrations; }
    bool hapticsSupported() const { return _hapticsSupported; }

private:
    void Play(const engine::Ref<engine::FeedbackPlayer>& player);
    void PlayDefault(const engine::Ref<engine::FeedbackPlayer>& player);
    // The phone's plain buzz for devices whose haptics cannot play patterns.
    void VibrateFallback();
    engine::HapticsHook* haptics() const;

    std::vector<engine::FeedbackItem*> _sounds;
    std::vector<engine::FeedbackItem*> _vibrations;
    engine::Vec3 _feedbackPosition{0.0f};
    bool _hapticsSupported = true;
};

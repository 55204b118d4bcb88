/*
 * Plays sounds and vibrations for game events and switches both kinds on and off. Init registers
 * this view as a listener on its entity, sorts the players' haptic items by platform, fills
 * _vibrations and _sounds, and adds the two activity components last. From then on an event
 * callback starts its player through Play, or through PlayDefault for the village, while the two
 * activity callbacks switch the listed items. Items are looked up once, in Init, so the players
 * must have theirs by then: an item added later is on neither list.
 */
#include "ui/feedbacks/feedbacks_collection_view.h"

#include <span>

#include "engine/scene/field_binder.h"
#include "engine/scene/world.h"

namespace {

// Gives null both when the reference is empty and when the player has no item of this type, so
// callers test one pointer for both cases. Only the first match is returned: if a player holds two
// clips, the second is neither tuned nor listed by Init.
template <class Item>
Item* FirstOf(const engine::Ref<engine::FeedbackPlayer>& player) {
    engine::FeedbackPlayer* live = player.get();
    return live == nullptr ? nullptr : live->FirstItem<Item>();
}

// The Android and iOS items of a player that carries both; each runs only on its own platform.
struct PairedItems {
    // Either side may be null when the player lacks that type of item. Which type belongs to which
    // platform varies from player to player and is chosen in Init.
    engine::FeedbackItem* android = nullptr;
    engine::FeedbackItem* ios = nullptr;
};

}  // namespace

// The strings are the keys to the scene data, so renaming a member must not change them. A new
// feedback needs three things: a field here, a listener in Init and a callback that plays it.
void FeedbacksCollectionView::Bind(engine::FieldBinder& b) {
    MonoBehAdvGame::Bind(b);
    b.Field("_coinPickupFeedback", _coinPickupFeedback);
    b.Field("_coinSpendFeedback", _coinSpendFeedback);
    b.Field("_buildingPurchasedFeedback", _buildingPurchasedFeedback);
    b.Field("_playerTakeDamage", _playerTakeDamage);
    b.Field("_playerDied", _playerDied);
    b.Field("_levelComplete", _levelComplete);
    b.Field("_elytraExplosion", _elytraExplosion);
    b.Field("_battleStart", _battleStart);
    b.Field("_tntExplosion", _tntExplosion);
    b.Field("_dragonAttack", _dragonAttack);
    b.Field("_dragonSpawn", _dragonSpawn);
    b.Field("_startAttack", _startAttack);
    b.Field("_startMagicAttack", _startMagicAttack);
    b.Field("_playerWalkingSound", _playerWalkingSound);
    b.Field("_playerReceiveUpgrade", _playerReceiveUpgrade);
    b.Field("_rescueVillager", _rescueVillager);
    b.Field("_elytraActive", _elytraActive);
    b.Field("_clickAdvButton", _clickAdvButton);
    b.Field("_playerLevelUp", _playerLevelUp);
    b.Field("_fillingSoundOfAdvButton", _fillingSoundOfAdvButton);
    b.Field("_chestOpen", _chestOpen);
    b.Field("_zombieAndWitchDeath", _zombieAndWitchDeath);
    b.Field("_traderSound", _traderSound);
    b.Field("_tntFly", _tntFly);
    b.Field("_attackButtonPulsing", _attackButtonPulsing);
    b.Field("_piglinDie", _piglinDie);
    b.Field("_golemFall", _golemFall);
    b.Field("_endermanFall", _endermanFall);
    b.Field("_spiderDie", _spiderDie);
    b.Field("_piglinSpawn", _piglinSpawn);
    b.Field("_wardenSpawn", _wardenSpawn);
    b.Field("_wardenDespawn", _wardenDespawn);
    b.Field("_wardenWalk", _wardenWalk);
    b.Field("_wardenAttack", _wardenAttack);
    // The animal keys start with a capital after the underscore while the members don't; the key
    // has to stay as the scene data spells it.
    b.Field("_AnimalLionAttackSound", _animalLionAttackSound);
    b.Field("_AnimalWolfPickupSound", _animalWolfPickupSound);
    b.Field("_AnimalChickenSound", _animalChickenSound);
    b.Field("_AnimalRabbitSound", _animalRabbitSound);
    b.Field("_AnimalSheepSound", _animalSheepSound);
    b.Field("_AnimalTigerSound", _animalTigerSound);
    b.Field("_AnimalLionSound", _animalLionSound);
    b.Field("_AnimalWolfSound", _animalWolfSound);
    b.Field("_metaBuildingUpgradeFB", _metaBuildingUpgradeFB);
    b.Field("_metaBattlePassRewardReceivingFB", _metaBattlePassRewardReceivingFB);
    b.Field("_metaCurrencyCollectionFB", _metaCurrencyCollectionFB);
    b.Field("_metaLoadingFB", _metaLoadingFB);
    b.Field("_metaUnloadingFB", _metaUnloadingFB);
    b.Field("_metaInterfaceWindowOpeningFB", _metaInterfaceWindowOpeningFB);
    b.Field("_metaInterfaceWindowClosingFB", _metaInterfaceWindowClosingFB);
    // This player has no event of its own: the village's loading callback starts it and the
    // unloading callback stops it.
    b.Field("_metaBackgroundSoundFB", _metaBackgroundSoundFB);
}

// Null when no hook is registered, so callers check the result before using it.
engine::HapticsHook* FeedbacksCollectionView::haptics() const {
    return world().TryService<engine::HapticsHook>();
}

// FirstOf reads the players' items here, so for a player described by FeedbackItems, Apply must
// have run before this call.
void FeedbacksCollectionView::Init(GameEntity entity) {
    MonoBehAdvGame::Init(entity);
    entity.isFeedbacksCollection(true);
    entity.AddFeedbacksAmount(0);
    entity.AddVibrationFeedbackActivityListener(*this);
    entity.AddSoundsFeedbackActivityListener(*this);
    entity.AddFeedbackCoinPickupListener(*this);
    entity.AddFeedbackCoinSpendListener(*this);
    entity.AddFeedbackBuildingPurchasedListener(*this);
    entity.AddFeedbackPlayerTakeDamageListener(*this);
    entity.AddFeedbackPlayerDiedListener(*this);
    entity.AddFeedbackLevelCompleteListener(*this);
    entity.AddFeedbackElytraExplosionDiedListener(*this);
    entity.AddFeedbackPlayerChargeAttackListener(*this);
    entity.AddFeedbackTNTExplosionListener(*this);
    entity.AddFeedbackDragonAttackListener(*this);
    entity.AddFeedbackDragonSpawnListener(*this);
    entity.AddFeedbackUnitStartAttackListener(*this);
    entity.AddFeedbackPlayerAttackWithMagicSwordListener(*this);
    entity.AddFeedbackPlayerWalkSoundListener(*this);
    entity.AddFeedbackRecivedUpgradeListener(*this);
    entity.AddFeedbackRescueVillagerListener(*this);
    entity.AddFeedbackElytraActiveListener(*this);
    entity.AddFeedbackClickOnAdvButtonListener(*this);
    entity.AddFeedbackLevelUpListener(*this);
    entity.AddFeedbackFillingSoundOfAdvButtonListener(*this);
    entity.AddFeedbackChestOpenListener(*this);
    entity.AddFeedbackZombieAndWitchDeathSoundListener(*this);
    entity.AddFeedbackTraderSoundListener(*this);
    entity.AddFeedbackTNTFlyListener(*this);
    entity.AddFeedbackAttackButtonPulsingListener(*this);
    entity.AddFeedbackPiglinsDieListener(*this);
    entity.AddFeedbackGolemFallListener(*this);
    entity.AddFeedbackEndermanFallListener(*this);
    entity.AddFeedbackSpiderDieListener(*this);
    entity.AddFeedbackPiglinsSpawnListener(*this);
    entity.AddFeedbackWardenSpawnListener(*this);
    entity.AddFeedbackWardenDespawnListener(*this);
    entity.AddFeedbackWardenMovementListener(*this);
    entity.AddFeedbackWardenAttackListener(*this);
    entity.AddFeedbackAnimalLionAttackListener(*this);
    entity.AddFeedbackAnimalWolfCollectListener(*this);
    entity.AddFeedbackAnimalChickenSoundListener(*this);
    entity.AddFeedbackAnimalRabbitSoundListener(*this);
    entity.AddFeedbackAnimalSheepSoundListener(*this);
    entity.AddFeedbackAnimalTigerSoundListener(*this);
    entity.AddFeedbackAnimalLionSoundListener(*this);
    entity.AddFeedbackAnimalWolfSoundListener(*this);
    entity.AddFeedbackMetaBuildingUpgradeListener(*this);
    entity.AddFeedbackMetaBattlePassRewardReceivingListener(*this);
    entity.AddFeedbackMetaCurrencyCollectionListener(*this);
    entity.AddFeedbackMetaLoadingListener(*this);
    entity.AddFeedbackMetaUnloadingListener(*this);
    entity.AddFeedbackMetaInterfaceWindowOpeningListener(*this);
    entity.AddFeedbackMetaInterfaceWindowClosingListener(*this);

    // The game's pairs come before the single clips in the vibration list, the village's after them.
    const PairedItems gamePairs[] = {
        {FirstOf<engine::HapticClipItem>(_coinPickupFeedback),
         FirstOf<engine::HapticEmphasisItem>(_coinPickupFeedback)},
        {FirstOf<engine::HapticClipItem>(_coinSpendFeedback), FirstOf<engine::HapticEmphasisItem>(_coinSpendFeedback)},
        {FirstOf<engine::HapticPresetItem>(_playerTakeDamage), FirstOf<engine::HapticEmphasisItem>(_playerTakeDamage)},
        {FirstOf<engine::HapticPresetItem>(_playerDied), FirstOf<engine::HapticContinuousItem>(_playerDied)},
        {FirstOf<engine::HapticPresetItem>(_battleStart), FirstOf<engine::HapticClipItem>(_battleStart)},
    };
    // The village pairs all use a clip for Android and an emphasis for iOS. The game's pairs
    // don't: taking damage has a preset and an emphasis, dying a preset and a continuous item, and
    // the battle start a preset and a clip, with the clip on the iOS side.
    const PairedItems villagePairs[] = {
        {FirstOf<engine::HapticClipItem>(_metaBuildingUpgradeFB),
         FirstOf<engine::HapticEmphasisItem>(_metaBuildingUpgradeFB)},
        {FirstOf<engine::HapticClipItem>(_metaBattlePassRewardReceivingFB),
         FirstOf<engine::HapticEmphasisItem>(_metaBattlePassRewardReceivingFB)},
        {FirstOf<engine::HapticClipItem>(_metaCurrencyCollectionFB),
         FirstOf<engine::HapticEmphasisItem>(_metaCurrencyCollectionFB)},
        {FirstOf<engine::HapticClipItem>(_metaLoadingFB), FirstOf<engine::HapticEmphasisItem>(_metaLoadingFB)},
        {FirstOf<engine::HapticClipItem>(_metaUnloadingFB), FirstOf<engine::HapticEmphasisItem>(_metaUnloadingFB)},
    };
    // These two are kept in variables because they are tuned for the platform below as well as
    // listed.
    engine::HapticClipItem* tntClip = FirstOf<engine::HapticClipItem>(_tntExplosion);
    engine::HapticClipItem* elytraClip = FirstOf<engine::HapticClipItem>(_elytraExplosion);
    // These players use the same clip on both platforms, so they skip the pairing step and are
    // listed on either road.
    engine::FeedbackItem* const singles[] = {FirstOf<engine::HapticClipItem>(_buildingPurchasedFeedback), tntClip,
                                             elytraClip, FirstOf<engine::HapticClipItem>(_elytraActive)};

    // The desktop takes the phone's (Android's) road, so the settings act here as they would on a phone.
    const engine::HapticsHook* hook = haptics();
    // A missing hook counts as Desktop. Only IOS sets ios, so a null hook and any other platform
    // all end up in the Android branch.
    const engine::DevicePlatform platform = hook == nullptr ? engine::DevicePlatform::Desktop : hook->platform();
    const bool ios = platform == engine::DevicePlatform::IOS;
    const bool android = !ios;
    // Switches off the half of each pair that belongs to the other platform. On Android a coin
    // pickup with an active clip and an active emphasis keeps the clip (true && true) and loses
    // the emphasis (true && false); on iOS it is the reverse. Because of the && with active(),
    // this step never turns on an item that was off.
    for (std::span<const PairedItems> pairs :
         {std::span<const PairedItems>(gamePairs), std::span<const PairedItems>(villagePairs)})
        for (const PairedItems& pair : pairs) {
            if (pair.android != nullptr)
                pair.android->SetActive(pair.android->active() && android);
            if (pair.ios != nullptr)
                pair.ios->SetActive(pair.ios->active() && ios);
        }
    // Cleared so that a second Init doesn't list an item twice. Only this platform's halves go in:
    // if the others were listed too, turning vibration on would revive what the loop above has
    // just switched off.
    _vibrations.clear();
    // Null items are left out, which lets OnVibrationFeedbackActivity use the pointers unchecked.
    // When nothing is missing the list has 14 entries: 5 game pairs, 4 single clips and 5 village
    // pairs, one item from each pair.
    auto list = [&](bool useIos) {
        auto addPairs = [&](std::span<const PairedItems> pairs) {
            for (const PairedItems& pair : pairs)
                if (engine::FeedbackItem* item = useIos ? pair.ios : pair.android)
                    _vibrations.push_back(item);
        };
        addPairs(gamePairs);
        for (engine::FeedbackItem* item : singles)
            if (item != nullptr)
                _vibrations.push_back(item);
        addPairs(villagePairs);
    };
    // Replaces what the scene gave these two clips. A TNT clip that FeedbackItems set to {0.8,
    // 0.8} becomes {0.5, 0.6} here, and the elytra clip becomes {0.3, 0.3} whatever its amplitude
    // was.
    if (android) {
        for (engine::HapticClipItem* clip : {tntClip, elytraClip})
            if (clip != nullptr)
                clip->fallbackPreset = engine::HapticPreset::Selection;
        if (tntClip != nullptr)
            tntClip->level = {0.5f, 0.6f};
        if (elytraClip != nullptr)
            elytraClip->level = {0.3f, 0.3f};
        list(false);
    } else {
        // On iOS both clips share one tuning. The frequency shift is set here too, which the
        // Android branch leaves alone.
        for (engine::HapticClipItem* clip : {tntClip, elytraClip})
            if (clip != nullptr) {
                clip->fallbackPreset = engine::HapticPreset::LightImpact;
                clip->level = {1.0f, 1.0f};
                clip->frequencyShift = {1.0f, 1.0f};
            }
        // Support is read and the device initialised on this road only. On the Android road
        // _hapticsSupported keeps the value it had before, and VibrateFallback goes by that.
        if (engine::HapticsHook* device = haptics()) {
            _hapticsSupported = device->supported();
            device->Initialise();
        }
        list(true);
    }

    // Sounds are gathered from the object's children, not from the bound fields, so a sound is
    // covered by the switch without being named here. A bound player placed elsewhere would still
    // play, but this scan doesn't list it. One sound per player is taken, the first.
    _sounds.clear();
    std::vector<engine::FeedbackPlayer*> players;
    object().GetBehavioursInChildren<engine::FeedbackPlayer>(players, true);
    for (engine::FeedbackPlayer* player : players)
        if (engine::FeedbackItem* sound = player->FirstItem<engine::SoundItem>())
            _sounds.push_back(sound);

    // Must stay after the lists are filled: the listeners are already registered, and a callback
    // walks whatever the lists hold at that moment. Both switches start on.
    entity.AddVibrationFeedbackActivity(true);
    entity.AddSoundsFeedbackActivity(true);
}

// Plays at the view's shared _feedbackPosition. An empty reference is skipped, so a field left
// unset silences its own event and no other.
void FeedbacksCollectionView::Play(const engine::Ref<engine::FeedbackPlayer>& player) {
    if (engine::FeedbackPlayer* live = player.get())
        live->PlayFeedbacks(_feedbackPosition, 1.0f);
}

// As Play, but passes no position, so the player uses its own defaults. The village callbacks use
// this one.
void FeedbacksCollectionView::PlayDefault(const engine::Ref<engine::FeedbackPlayer>& player) {
    if (engine::FeedbackPlayer* live = player.get())
        live->PlayFeedbacks();
}

// Gives one plain vibration if _hapticsSupported is false, and nothing if it is true or there is
// no hook. It follows Play for the player's death, the charge attack, the TNT explosion and the
// level-up; the other events have no such substitute.
void FeedbacksCollectionView::VibrateFallback() {
    if (_hapticsSupported)
        return;
    if (engine::HapticsHook* device = haptics())
        device->VibrateOnce();
}

// The entity argument goes unused in the event callbacks, because the player to start is a field
// of this view. Repeats aren't filtered here either: an event raised twice calls Play twice.
void FeedbacksCollectionView::OnFeedbackCoinPickup(GameEntity) {
    Play(_coinPickupFeedback);
}

void FeedbacksCollectionView::OnFeedbackCoinSpend(GameEntity) {
    Play(_coinSpendFeedback);
}

void FeedbacksCollectionView::OnFeedbackBuildingPurchased(GameEntity) {
    Play(_buildingPurchasedFeedback);
}

void FeedbacksCollectionView::OnFeedbackPlayerTakeDamage(GameEntity) {
    Play(_playerTakeDamage);
}

void FeedbacksCollectionView::OnFeedbackPlayerDied(GameEntity) {
    Play(_playerDied);
    VibrateFallback();
}

void FeedbacksCollectionView::OnFeedbackLevelComplete(GameEntity) {
    Play(_levelComplete);
}

void FeedbacksCollectionView::OnFeedbackElytraExplosionDied(GameEntity) {
    Play(_elytraExplosion);
}

// The charge attack is the event behind _battleStart, whose haptic pair is a preset on Android and
// a clip on iOS.
void FeedbacksCollectionView::OnFeedbackPlayerChargeAttack(GameEntity) {
    Play(_battleStart);
    VibrateFallback();
}

void FeedbacksCollectionView::OnFeedbackTNTExplosion(GameEntity) {
    Play(_tntExplosion);
    VibrateFallback();
}

void FeedbacksCollectionView::OnFeedbackDragonAttack(GameEntity) {
    Play(_dragonAttack);
}

void FeedbacksCollectionView::OnFeedbackDragonSpawn(GameEntity) {
    Play(_dragonSpawn);
}

void FeedbacksCollectionView::OnFeedbackUnitStartAttack(GameEntity) {
    Play(_startAttack);
}

void FeedbacksCollectionView::OnFeedbackPlayerAttackWithMagicSword(GameEntity) {
    Play(_startMagicAttack);
}

// Holding back repeats is left to the player's cooldown. With a cooldown of 0.3, walk events
// raised every frame reach the player each time, but it refuses to play again until 0.3 seconds
// have passed.
void FeedbacksCollectionView::OnFeedbackPlayerWalkSound(GameEntity) {
    Play(_playerWalkingSound);
}

void FeedbacksCollectionView::OnFeedbackRecivedUpgrade(GameEntity) {
    Play(_playerReceiveUpgrade);
}

void FeedbacksCollectionView::OnFeedbackRescueVillager(GameEntity) {
    Play(_rescueVillager);
}

void FeedbacksCollectionView::OnFeedbackElytraActive(GameEntity) {
    Play(_elytraActive);
}

void FeedbacksCollectionView::OnFeedbackClickOnAdvButton(GameEntity) {
    Play(_clickAdvButton);
}

void FeedbacksCollectionView::OnFeedbackLevelUp(GameEntity) {
    Play(_playerLevelUp);
    VibrateFallback();
}

void FeedbacksCollectionView::OnFeedbackFillingSoundOfAdvButton(GameEntity) {
    Play(_fillingSoundOfAdvButton);
}

void FeedbacksCollectionView::OnFeedbackChestOpen(GameEntity) {
    Play(_chestOpen);
}

void FeedbacksCollectionView::OnFeedbackZombieAndWitchDeathSound(GameEntity) {
    Play(_zombieAndWitchDeath);
}

void FeedbacksCollectionView::OnFeedbackTraderSound(GameEntity) {
    Play(_traderSound);
}

void FeedbacksCollectionView::OnFeedbackTNTFly(GameEntity) {
    Play(_tntFly);
}

void FeedbacksCollectionView::OnFeedbackAttackButtonPulsing(GameEntity) {
    Play(_attackButtonPulsing);
}

void FeedbacksCollectionView::OnFeedbackPiglinsDie(GameEntity) {
    Play(_piglinDie);
}

void FeedbacksCollectionView::OnFeedbackGolemFall(GameEntity) {
    Play(_golemFall);
}

void FeedbacksCollectionView::OnFeedbackEndermanFall(GameEntity) {
    Play(_endermanFall);
}

void FeedbacksCollectionView::OnFeedbackSpiderDie(GameEntity) {
    Play(_spiderDie);
}

void FeedbacksCollectionView::OnFeedbackPiglinsSpawn(GameEntity) {
    Play(_piglinSpawn);
}

void FeedbacksCollectionView::OnFeedbackWardenSpawn(GameEntity) {
    Play(_wardenSpawn);
}

void FeedbacksCollectionView::OnFeedbackWardenDespawn(GameEntity) {
    Play(_wardenDespawn);
}

void FeedbacksCollectionView::OnFeedbackWardenMovement(GameEntity) {
    Play(_wardenWalk);
}

void FeedbacksCollectionView::OnFeedbackWardenAttack(GameEntity) {
    Play(_wardenAttack);
}

// Lion and wolf have two players each: the attack or pickup one, and the plain sound used further
// down. The fields share one type, so a mix-up would still compile.
void FeedbacksCollectionView::OnFeedbackAnimalLionAttack(GameEntity) {
    Play(_animalLionAttackSound);
}

void FeedbacksCollectionView::OnFeedbackAnimalWolfCollect(GameEntity) {
    Play(_animalWolfPickupSound);
}

void FeedbacksCollectionView::OnFeedbackAnimalChickenSound(GameEntity) {
    Play(_animalChickenSound);
}

void FeedbacksCollectionView::OnFeedbackAnimalRabbitSound(GameEntity) {
    Play(_animalRabbitSound);
}

void FeedbacksCollectionView::OnFeedbackAnimalSheepSound(GameEntity) {
    Play(_animalSheepSound);
}

void FeedbacksCollectionView::OnFeedbackAnimalTigerSound(GameEntity) {
    Play(_animalTigerSound);
}

void FeedbacksCollectionView::OnFeedbackAnimalLionSound(GameEntity) {
    Play(_animalLionSound);
}

void FeedbacksCollectionView::OnFeedbackAnimalWolfSound(GameEntity) {
    Play(_animalWolfSound);
}

// The village events start here and go through PlayDefault instead of Play.
void FeedbacksCollectionView::OnFeedbackMetaBuildingUpgrade(GameEntity) {
    PlayDefault(_metaBuildingUpgradeFB);
}

void FeedbacksCollectionView::OnFeedbackMetaBattlePassRewardReceiving(GameEntity) {
    PlayDefault(_metaBattlePassRewardReceivingFB);
}

void FeedbacksCollectionView::OnFeedbackMetaCurrencyCollection(GameEntity) {
    PlayDefault(_metaCurrencyCollectionFB);
}

// Starts two players, the loading feedback and the background sound. The second is left running
// for OnFeedbackMetaUnloading to stop.
void FeedbacksCollectionView::OnFeedbackMetaLoading(GameEntity) {
    PlayDefault(_metaLoadingFB);
    PlayDefault(_metaBackgroundSoundFB);
}

void FeedbacksCollectionView::OnFeedbackMetaUnloading(GameEntity) {
    PlayDefault(_metaUnloadingFB);
    // Only the background player is stopped, so the unloading feedback started just before it can
    // play on.
    if (engine::FeedbackPlayer* music = _metaBackgroundSoundFB.get())
        music->StopFeedbacks();
}

void FeedbacksCollectionView::OnFeedbackMetaInterfaceWindowOpening(GameEntity) {
    PlayDefault(_metaInterfaceWindowOpeningFB);
}

void FeedbacksCollectionView::OnFeedbackMetaInterfaceWindowClosing(GameEntity) {
    PlayDefault(_metaInterfaceWindowClosingFB);
}

// Switches items, not players: with vibration off a coin pickup still starts its player, and its
// sound item isn't touched. The value is written outright, unlike the pairing step in Init. The
// list holds plain pointers, so the items must live as long as it is in use.
void FeedbacksCollectionView::OnVibrationFeedbackActivity(GameEntity, bool isActive) {
    for (engine::FeedbackItem* item : _vibrations)
        item->SetActive(isActive);
}

// Covers the village's background sound as well, provided its player was found among the children
// in Init.
void FeedbacksCollectionView::OnSoundsFeedbackActivity(GameEntity, bool isActive) {
    for (engine::FeedbackItem* item : _sounds)
        item->SetActive(isActive);
}

#pragma once
// The screen shown while a level is played: level name, hero level, the hint line that walks the player through a
// level, and the kill-all and level-up banners. The kill-all banner is also a signal: its start and end are
// raised on the screen's entity and forwarded to the current game, where the joystick and the level's next steps
// wait for them.

#include "core/views/ui_screen.h"
#include "engine/tween/ease.h"
#include "engine/tween/tween.h"

namespace engine {
class UiText;
}

class UIGameScreen final : public UIScreen,
                           public IAnyGameListener,
                           public IAnyAliveEnemiesCountListener,
                           public IUiAvailableWinnerFlagListener,
                           public IBonusAbilityButtonReadyToUseListener,
                           public IBonusAbilityButtonReadyToUseRemovedListener,
                           public IPlayerLevelUpListener,
                           public IBonusLevelLabelStatusChangeEventListener,
                           public IChangeGameLevelListener,
                           public IBotsCountForLevelListener,
                           public ILevelWontGiveMOreBotsListener {
public:
    static constexpr const char* kUpgradeLevel = "UPGRADE\nLEVEL";
    static constexpr const char* kBuyUpgrades = "BUY\nUPGRADES";
    static constexpr const char* kSaveVillagers = "SAVE ALL\nVILLAGERS";
    static constexpr const char* kKillEnemies = "KILL ALL\nENEMIES";
    static constexpr const char* kTapAbility = "TAP ABILITY\nBUTTON";
    // What the trader says when one of its pads is paid in full.
    static constexpr const char* kTraderThanks = "THANK YOU, HERO!";

    engine::Ref<engine::SceneObject> lvlUpScreenGO;
    engine::Vec3 lvlUpScreenEndValue{1, 1, 1};
    float lvlUpScreenAnimDuration = 0.5f;
    engine::Ease lvlUpScreenEaseMod = engine::Ease::OutBack;

    engine::Ref<engine::SceneObject> textScaleGo;
    engine::Ref<engine::SceneTransform> textScaleTransform;
    engine::Vec3 textScaleEndValue{1, 1, 1};
    float textScaleAnimDuration = 0.5f;
    engine::Ease textScaleEaseMod = engine::Ease::InOutSine;

    engine::Ref<engine::SceneObject> textVillagerScaleGO;
    engine::Ref<engine::SceneTransform> textVillagerScaleTransform;
    engine::Vec3 textVillagerScaleEndValue{1, 1, 1};
    float textVillagerScaleAnimDuration = 0.5f;
    engine::Ease textVillagerScaleEaseMod = engine::Ease::InOutSine;
    engine::Ref<engine::UiText> VillagerText;

    engine::Ref<engine::SceneObject> GoToPortalTextScaleGo;
    engine::Ref<engine::SceneTransform> GoToPortalTextScaleTransform;
    engine::Vec3 GoToPortalTextScaleEndValue{1, 1, 1};
    float GoToPortalTextScaleAnimDuration = 0.5f;
    engine::Ease GoToPortalTextScaleEaseMod = engine::Ease::InOutSine;

    engine::Ref<engine::SceneObject> killAllEnemiesScreenGO;
    engine::Vec3 killAllEnemiesScreenEndValue{1, 1, 1};
    float killAllEnemiesScreenDuration = 0.5f;
    engine::Ease killAllEnemiesScreenEaseMode = engine::Ease::OutBack;

    engine::Ref<engine::UiText> levelText;
    engine::Ref<engine::UiText> LevelNameText;
    engine::Ref<engine::UiText> botsForLvL;
    engine::Ref<engine::SceneObject> BotsForLevelGO;
    engine::Ref<engine::SceneObject> bonusLevelLabelText;

    // The trader's message screen and the two shop views; their own features say what they show.
    engine::Ref<UIScreen> TraderMessageScreen;
    engine::Ref<MonoBehAdvUi> SkinAnimalUIView;
    engine::Ref<MonoBehAdvUi> SkinSpecialOfferUIView;

    void Bind(engine::FieldBinder& binder) override;
    void Init(UiEntity entity) override;

    void OnAnyGame(StateEntity entity) override;
    void OnAnyAliveEnemiesCount(GameEntity entity, int value) override;
    void OnAvailableWinnerFlag(UiEntity entity, bool value) override;
    void OnBonusAbilityButtonReadyToUse(UiEntity entity) override;
    void OnPlayerLevelUp(GameEntity entity) override;
    void OnBonusLevelLabelStatusChangeEvent(UiEntity entity, bool value) override;
    void OnChangeGameLevel(UiEntity entity, int value) override;
    void OnBotsCountForLevel(GameEntity entity, int value) override;
    void OnLevelWontGiveMOreBots(GameEntity entity) override;
    void OnBonusAbilityButtonReadyToUseRemoved(UiEntity entity) override;

private:
    enum class Pulse { Hint, Flag, Portal };
    void RestartPulse(Pulse which);
    void PausePulse(Pulse which);
    void PlayKillAllBanner();
    void PlayLevelUpBanner();
    GameEntity profile() const;
    void SetHint(const char* text);

    engine::Tween hintPulse_, flagPulse_, portalPulse_, killAllScale_, lvlUpScale_;
    engine::Sequence killAll_, lvlUp_;
};

#pragma once
// The testers' panels: cheat buttons that raise a Game request on a click, the interstitial schedule panel, the
// buff-levels panel, and the level-number label. Only debug runs place them (see DebugTemplates).

#include <string>
#include <vector>

#include "core/views/ui_element.h"
#include "engine/ui/pointer.h"

namespace engine {
class UiImage;
class UiText;
}  // namespace engine

// A click raises one Game request flag on a new entity.
class DbgButton : public engine::Behaviour, public engine::IPointerClickHandler {
public:
    void OnPointerClick(const engine::PointerEvent& event) override;

protected:
    explicit DbgButton(int flag) : flag_(flag) {}
    unsigned hooks() const override { return kNone; }

private:
    int flag_;
};

class DbgKeyKillAllEnemy final : public DbgButton {
public:
    DbgKeyKillAllEnemy();
};
class DbgKeyTeleportToFlag final : public DbgButton {
public:
    DbgKeyTeleportToFlag();
};
class DbgMoney final : public DbgButton {
public:
    DbgMoney();
};
class DbgPlayerEquip final : public DbgButton {
public:
    DbgPlayerEquip();
};

// Marks the cheat panel.
class GameDebugScreen final : public engine::Behaviour {
protected:
    unsigned hooks() const override { return kNone; }
};

// The object the elytra flyer heads for.
class Target final : public engine::Behaviour {
protected:
    unsigned hooks() const override { return kNone; }
};

// The interstitial schedule, shown only when the reward config asks for it.
class AdvDebugScreen final : public engine::Behaviour,
                             public IInterstitialTimerListener,
                             public IInterstitialTimerReadyListener,
                             public IInterstitialTimerReadyRemovedListener,
                             public IInterstitialTimerPauseListener,
                             public IInterstitialTimerPauseRemovedListener,
                             public IShowInterstitialListener,
                             public IInterstitialReadyListener,
                             public IInterstitialReadyRemovedListener,
                             public IInterstitialCombatModeListener,
                             public IInterstitialCombatModeRemovedListener {
public:
    engine::Ref<engine::SceneObject> AdvDebugButton;
    engine::Ref<engine::SceneObject> InterstitialPanel;
    engine::Ref<engine::UiText> TimerValue;
    engine::Ref<engine::UiImage> InterstitialTimerReadyImage;
    engine::Ref<engine::UiImage> InterstitialReadyImage;
    engine::Ref<engine::UiImage> InterstitialCombatModeImage;
    engine::Ref<engine::UiText> InterstitialTriggerValue;
    engine::Ref<engine::SceneObject> InterstitialPause;

    void Bind(engine::FieldBinder& binder) override;
    // Called once by the interstitial feature with its entity and the config's switch.
    void Ctor(GameEntity interstitialEntity, bool active);

    void OnInterstitialTimer(GameEntity entity, float value) override;
    void OnInterstitialTimerReady(GameEntity entity) override;
    void OnInterstitialTimerReadyRemoved(GameEntity entity) override;
    void OnInterstitialTimerPause(GameEntity entity) override;
    void OnInterstitialTimerPauseRemoved(GameEntity entity) override;
    void OnShowInterstitial(GameEntity entity) override;
    void OnInterstitialReady(GameEntity entity) override;
    void OnInterstitialReadyRemoved(GameEntity entity) override;
    void OnInterstitialCombatMode(GameEntity entity) override;
    void OnInterstitialCombatModeRemoved(GameEntity entity) override;

protected:
    unsigned hooks() const override { return kNone; }
};

// The buff levels, one row a buff, with buttons that raise or lower them.
class UIBuffsInfoCheat final : public engine::Behaviour,
                               public IAnyElytraLevelUpgradeListener,
                               public IAnyStorageLevelUpgradeListener,
                               public IAnyPlayerAoeAttackLevelUpgradeListener,
                               public IAnyPlayerAuraLevelUpgradeListener,
                               public IAnyPlayerMagnetLevelUpgradeListener,
                               public IAnyPlayerSpeedLevelUpgradeListener,
                               public IAnyDragonBuffLevelListener {
public:
    std::vector<engine::Ref<engine::UiText>> buffsText;
    std::vector<engine::Ref<engine::UiText>> levelNumberText;

    void Bind(engine::FieldBinder& binder) override;

    void OnAnyElytraLevelUpgrade(GameEntity entity, int value) override;
    void OnAnyStorageLevelUpgrade(GameEntity entity, int value) override;
    void OnAnyPlayerAoeAttackLevelUpgrade(GameEntity entity, int value) override;
    void OnAnyPlayerAuraLevelUpgrade(GameEntity entity, int value) override;
    void OnAnyPlayerMagnetLevelUpgrade(GameEntity entity, int value) override;
    void OnAnyPlayerSpeedLevelUpgrade(GameEntity entity, int value) override;
    void OnAnyDragonBuffLevel(GameEntity entity, int value) override;

    void ElytraLevelUp();
    void ElytraLevelDown();
    void StorageLevelUp();
    void StorageLevelDown();
    void PlayerAoeAttackLevelDown();
    void PlayerAuraLeveDown();
    void PlayerMagnetLevelDown();
    void PlayerSpeedLevelDown();
    void PlayerDragonLevelUp();
    void PlayerDragonLevelDown();

    // Writes one buff's row: its level against its maximum.
    void ShowRow(std::size_t row, int value, int maximum);

protected:
    void Awake() override;
    unsigned hooks() const override { return kNone; }

private:
    void Request(int flag);
};

class UIDebugInfo final : public UIElement, public IUIDebugInfoLevelNumberTextListener {
public:
    engine::Ref<engine::UiText> levelNumber;
    void Bind(engine::FieldBinder& binder) override;
    void Init(UiEntity entity) override;
    void OnUIDebugInfoLevelNumberText(UiEntity entity, const std::string& value) override;
};

// Adds the debug panels to the interface in debug runs only; the player's game never has them.
class DebugTemplates final : public engine::Behaviour {
public:
    std::vector<std::string> templates;
    void Bind(engine::FieldBinder& binder) override;

protected:
    void Awake() override;
    unsigned hooks() const override { return kNone; }
};

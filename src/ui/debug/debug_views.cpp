/*
 * Turns testers' clicks into request flags on new game entities, and shows game state that arrives
 * through listener callbacks. A click on a cheat button writes nothing to the screen: a buff row
 * is rewritten when a level event comes in. The interstitial panel and the level label are handed
 * the entity to watch through Ctor and Init, while the buff panel makes its own listener entity in
 * Awake. DebugTemplates, at the end, decides whether the listed templates are instantiated at all.
 */
#include "ui/debug/debug_views.h"

#include <fmt/format.h>

#include "core/app/app_run.h"
#include "core/views/scene_parts.h"
#include "core/views/view_registry.h"
#include "engine/scene/field_binder.h"
#include "engine/scene/scene_loader.h"
#include "engine/scene/world.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_text.h"
#include "ui/ui_tools.h"

namespace {

// On the ready and combat-mode images green means the state is present and red that it is absent,
// so the Removed callbacks paint red.
constexpr engine::Color kRed{1, 0, 0, 1};
constexpr engine::Color kGreen{0, 1, 0, 1};

// Does nothing when the reference yields no image, so a panel with an unset image still works.
void Paint(const engine::Ref<engine::UiImage>& image, engine::Color color) {
    if (engine::UiImage* live = image.get())
        live->color = color;
}

}  // namespace

// Three clicks make three flagged entities, not one flag set three times, so whoever reads the
// request must cope with several in one frame. The index in flag_ has to be that of a flag
// component, as the only value passed is true.
void DbgButton::OnPointerClick(const engine::PointerEvent&) {
    GameContext& game = world().service<ViewRegistry>().contexts().game;
    game.SetFlag(game.CreateEntity().id(), flag_, true);
}

// The buttons differ only in the index they pass on. It need not match the class name: DbgMoney
// raises DbgAddMoneyToPlayer.
DbgKeyKillAllEnemy::DbgKeyKillAllEnemy() : DbgButton(GameComponentsLookup::DbgKeyKillAllEnemy) {}
DbgKeyTeleportToFlag::DbgKeyTeleportToFlag() : DbgButton(GameComponentsLookup::DbgKeyTeleportToFlag) {}
DbgMoney::DbgMoney() : DbgButton(GameComponentsLookup::DbgAddMoneyToPlayer) {}
DbgPlayerEquip::DbgPlayerEquip() : DbgButton(GameComponentsLookup::DbgPlayerEquip) {}

void AdvDebugScreen::Bind(engine::FieldBinder& b) {
    b.Field("AdvDebugButton", AdvDebugButton);
    b.Field("InterstitialPanel", InterstitialPanel);
    b.Field("TimerValue", TimerValue);
    b.Field("InterstitialTimerReadyImage", InterstitialTimerReadyImage);
    b.Field("InterstitialReadyImage", InterstitialReadyImage);
    b.Field("InterstitialCombatModeImage", InterstitialCombatModeImage);
    b.Field("InterstitialTriggerValue", InterstitialTriggerValue);
    b.Field("InterstitialPause", InterstitialPause);
}

// With active false both objects are hidden and no listener is added, so the panel stays idle. The
// ten listeners form added and removed pairs, except the timer value and the show event, which
// have no removed side.
void AdvDebugScreen::Ctor(GameEntity interstitial, bool active) {
    scene_parts::Show(AdvDebugButton, active);
    scene_parts::Show(InterstitialPanel, active);
    if (!active)
        return;
    interstitial.AddInterstitialTimerListener(*this);
    interstitial.AddInterstitialTimerReadyListener(*this);
    interstitial.AddInterstitialTimerReadyRemovedListener(*this);
    interstitial.AddInterstitialTimerPauseListener(*this);
    interstitial.AddInterstitialTimerPauseRemovedListener(*this);
    interstitial.AddShowInterstitialListener(*this);
    interstitial.AddInterstitialReadyListener(*this);
    interstitial.AddInterstitialReadyRemovedListener(*this);
    interstitial.AddInterstitialCombatModeListener(*this);
    interstitial.AddInterstitialCombatModeRemovedListener(*this);
    // Sets the look of an entity that is neither paused nor ready; the callbacks change it from
    // here.
    scene_parts::Show(InterstitialPause, false);
    Paint(InterstitialReadyImage, kRed);
    scene_parts::Show(InterstitialTimerReadyImage, false);
}

void AdvDebugScreen::OnInterstitialTimer(GameEntity, float value) {
    // Drops the fraction and holds negative time at zero: 75.9 gives 75 and shows 01:15, while
    // -0.5 shows 00:00. Minutes don't roll into hours, so 6000 shows 100:00.
    const int seconds = value < 0 ? 0 : static_cast<int>(value);
    scene_parts::SetText(TimerValue, fmt::format("{:02}:{:02}", seconds / 60, seconds % 60));
}

void AdvDebugScreen::OnInterstitialTimerReady(GameEntity) {
    scene_parts::Show(InterstitialTimerReadyImage, true);
}

void AdvDebugScreen::OnInterstitialTimerReadyRemoved(GameEntity) {
    scene_parts::Show(InterstitialTimerReadyImage, false);
}

void AdvDebugScreen::OnInterstitialTimerPause(GameEntity) {
    scene_parts::Show(InterstitialPause, true);
}

void AdvDebugScreen::OnInterstitialTimerPauseRemoved(GameEntity) {
    scene_parts::Show(InterstitialPause, false);
}

// The first flag found wins, in the order captured flag, level up, villager. With none of them set
// the previous text stays.
void AdvDebugScreen::OnShowInterstitial(GameEntity entity) {
    if (entity.triggerInterstitialCapturedFlag())
        scene_parts::SetText(InterstitialTriggerValue, "Captured_Flag");
    else if (entity.triggerInterstitialLevelUp())
        scene_parts::SetText(InterstitialTriggerValue, "Level_Up");
    else if (entity.triggerInterstitialVillagerFree())
        scene_parts::SetText(InterstitialTriggerValue, "Villager_Free");
}

void AdvDebugScreen::OnInterstitialReady(GameEntity) {
    Paint(InterstitialReadyImage, kGreen);
}

void AdvDebugScreen::OnInterstitialReadyRemoved(GameEntity) {
    Paint(InterstitialReadyImage, kRed);
}

void AdvDebugScreen::OnInterstitialCombatMode(GameEntity) {
    Paint(InterstitialCombatModeImage, kGreen);
}

void AdvDebugScreen::OnInterstitialCombatModeRemoved(GameEntity) {
    Paint(InterstitialCombatModeImage, kRed);
}

void UIBuffsInfoCheat::Bind(engine::FieldBinder& b) {
    b.Field("buffsText", buffsText);
    b.Field("levelNumberText", levelNumberText);
}

// The listeners sit on an entity made just for this panel, so it needs no reference to the one
// whose levels change; that one arrives as the callbacks' argument.
void UIBuffsInfoCheat::Awake() {
    GameEntity listener = world().service<ViewRegistry>().contexts().game.CreateEntity();
    listener.AddAnyElytraLevelUpgradeListener(*this);
    listener.AddAnyStorageLevelUpgradeListener(*this);
    listener.AddAnyPlayerAoeAttackLevelUpgradeListener(*this);
    listener.AddAnyPlayerAuraLevelUpgradeListener(*this);
    listener.AddAnyPlayerMagnetLevelUpgradeListener(*this);
    listener.AddAnyPlayerSpeedLevelUpgradeListener(*this);
    listener.AddAnyDragonBuffLevelListener(*this);
}

// Levels count from zero but are shown from one. With a maximum of 5, value 2 shows "3" and
// "level", 5 shows "6" and "Max", -1 shows "0" and "level", and 6 leaves the row as it was.
void UIBuffsInfoCheat::ShowRow(std::size_t row, int value, int maximum) {
    if (value > maximum)
        return;
    std::string level = value == maximum ? "Max" : "level";
    std::string shown = value < 0 && value != maximum ? "0" : fmt::format("{}", value + 1);
    // The two lists are checked separately, so a scene may bind fewer texts than there are buffs.
    if (row < buffsText.size())
        scene_parts::SetText(buffsText[row], shown);
    if (row < levelNumberText.size())
        scene_parts::SetText(levelNumberText[row], level);
}

// The row numbers 0 to 6 in these callbacks are positions in both text lists, so the scene must
// list its texts in this order. Without a maximum component the value serves as its own maximum,
// and the row reads "Max".
void UIBuffsInfoCheat::OnAnyElytraLevelUpgrade(GameEntity e, int v) {
    ShowRow(0, v, e.hasElytraMaxLevelUpgrade() ? e.elytraMaxLevelUpgrade().value : v);
}
void UIBuffsInfoCheat::OnAnyStorageLevelUpgrade(GameEntity e, int v) {
    ShowRow(1, v, e.hasStorageMaxLevelUpgrade() ? e.storageMaxLevelUpgrade().value : v);
}
void UIBuffsInfoCheat::OnAnyPlayerAoeAttackLevelUpgrade(GameEntity e, int v) {
    ShowRow(2, v, e.hasPlayerMaxAoeAttackLevelUpgrade() ? e.playerMaxAoeAttackLevelUpgrade().value : v);
}
void UIBuffsInfoCheat::OnAnyPlayerAuraLevelUpgrade(GameEntity e, int v) {
    ShowRow(3, v, e.hasPlayerMaxAuraLevelUpgrade() ? e.playerMaxAuraLevelUpgrade().value : v);
}
void UIBuffsInfoCheat::OnAnyPlayerMagnetLevelUpgrade(GameEntity e, int v) {
    ShowRow(4, v, e.hasPlayerMaxMagnetLevelUpgrade() ? e.playerMaxMagnetLevelUpgrade().value : v);
}
void UIBuffsInfoCheat::OnAnyPlayerSpeedLevelUpgrade(GameEntity e, int v) {
    ShowRow(5, v, e.hasPlayerMaxSpeedLevelUpgrade() ? e.playerMaxSpeedLevelUpgrade().value : v);
}
void UIBuffsInfoCheat::OnAnyDragonBuffLevel(GameEntity e, int v) {
    ShowRow(6, v, e.hasDragonBuffMaxLevel() ? e.dragonBuffMaxLevel().value : v);
}

// Takes a component index and raises it on a new entity, as DbgButton does, so repeated presses
// add up to several requests.
void UIBuffsInfoCheat::Request(int flag) {
    GameContext& game = world().service<ViewRegistry>().contexts().game;
    game.SetFlag(game.CreateEntity().id(), flag, true);
}

void UIBuffsInfoCheat::ElytraLevelUp() {
    Request(GameComponentsLookup::ElytraLevelUp);
}
void UIBuffsInfoCheat::ElytraLevelDown() {
    Request(GameComponentsLookup::ElytraLevelDown);
}
void UIBuffsInfoCheat::StorageLevelUp() {
    Request(GameComponentsLookup::StorageLevelUp);
}
void UIBuffsInfoCheat::StorageLevelDown() {
    Request(GameComponentsLookup::StorageLevelDown);
}
void UIBuffsInfoCheat::PlayerAoeAttackLevelDown() {
    Request(GameComponentsLookup::PlayerAoeAttackLevelDown);
}
void UIBuffsInfoCheat::PlayerAuraLeveDown() {
    Request(GameComponentsLookup::PlayerAuraLevelDown);
}
void UIBuffsInfoCheat::PlayerMagnetLevelDown() {
    Request(GameComponentsLookup::PlayerMagnetLevelDown);
}
void UIBuffsInfoCheat::PlayerSpeedLevelDown() {
    Request(GameComponentsLookup::PlayerSpeedLevelDown);
}
void UIBuffsInfoCheat::PlayerDragonLevelUp() {
    Request(GameComponentsLookup::DragonLevelUp);
}
void UIBuffsInfoCheat::PlayerDragonLevelDown() {
    Request(GameComponentsLookup::DragonLevelDown);
}

void UIDebugInfo::Bind(engine::FieldBinder& b) {
    UIElement::Bind(b);
    b.Field("levelNumber", levelNumber);
}

void UIDebugInfo::Init(UiEntity entity) {
    UIElement::Init(entity);
    entity.isUIDebugInfo(true);
    entity.AddUIDebugInfoLevelNumberTextListener(*this);
}

void UIDebugInfo::OnUIDebugInfoLevelNumberText(UiEntity, const std::string& value) {
    scene_parts::SetText(levelNumber, value);
}

void DebugTemplates::Bind(engine::FieldBinder& b) {
    b.Field("templates", templates);
}

// Adds nothing if the run service or the loader is missing, or if the run is not a debug one.
// Otherwise the templates are instantiated in list order under this object's transform.
void DebugTemplates::Awake() {
    const auto* run = world().TryService<AppRun>();
    auto* loader = world().TryService<engine::SceneLoader>();
    if (run == nullptr || !run->debug || loader == nullptr)
        return;
    for (const std::string& name : templates)
        loader->Instantiate(name, &transform());
}

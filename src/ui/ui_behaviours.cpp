/*
 * Fills the behaviour registry with the interface's types and with the methods that scene buttons
 * call by name. Each type is stored under a text name and each method under "Type.Method", so
 * scene data can refer to C++ code without knowing it. Registration touches no entity and creates
 * no view. It has to be done before a scene using these names is built.
 */
#include "ui/ui_behaviours.h"

#include "engine/feedback/feedback_player.h"
#include "engine/scene/behaviour_registry.h"
#include "ui/debug/debug_views.h"
#include "ui/feedbacks/feedback_items.h"
#include "ui/feedbacks/feedbacks_collection_view.h"
#include "ui/hud/money_views.h"
#include "ui/hud/player_hud.h"
#include "ui/hud/progress_views.h"
#include "ui/hud/reward_views.h"
#include "ui/hud/ui_attack_pad.h"
#include "ui/hud/ui_map_hud.h"
#include "ui/screens/main_canvas_view.h"
#include "ui/screens/state_screens.h"
#include "ui/screens/ui_game_screen.h"
#include "ui/screens/ui_loading_screen.h"
#include "ui/settings/rate_us_view.h"
#include "ui/settings/settings_views.h"

// The strings are a contract with the scenes: after renaming a class or a method in C++, the old
// string must stay or the scenes must change with it. The compiler checks the type and the member
// pointer but not the text.
void RegisterUiBehaviours(engine::BehaviourRegistry& registry) {
    registry.Register<UIMainMenuScreen>("UIMainMenuScreen");
    registry.Register<UIGameScreen>("UIGameScreen");
    registry.Register<UIVictoryScreen>("UIVictoryScreen");
    registry.Register<UIDefeatScreen>("UIDefeatScreen");
    registry.Register<UILoadingScreen>("UILoadingScreen");
    registry.Register<MainCanvasView>("MainCanvasView");
    registry.Register<MetaScreenView>("MetaScreenView");
    registry.Register<UIAttackPad>("UIAttackPad");
    registry.Register<UIMapHUD>("UIMapHUD");
    registry.Register<UIMapPoint>("UIMapPoint");
    registry.Register<UIPlayerHUD>("UIPlayerHUD");
    registry.Register<UIWardenHUD>("UIWardenHUD");
    registry.Register<UIPlayerElytraView>("UIPlayerElytraView");
    registry.Register<UIPlayerMoneyView>("UIPlayerMoneyView");
    registry.Register<UIPlayerGoldView>("UIPlayerGoldView");
    registry.Register<UIPlayerSilverView>("UIPlayerSilverView");
    registry.Register<UIPlayerHardCurrencyView>("UIPlayerHardCurrencyView");
    registry.Register<MoneyGridView>("MoneyGridView");
    registry.Register<MoneyGridNewView>("MoneyGridNewView");
    // No method is registered for this view, because its press is wired through the OpeningButton
    // field by the settings rules. The same goes for the window's closing, main menu and restart
    // buttons.
    registry.Register<SettingsButton>("SettingsButton");
    registry.Register<SettingsScreen>("SettingsScreen");
    registry.RegisterMethod("SettingsScreen.ClickToRateUs", &SettingsScreen::ClickToRateUs);
    registry.RegisterMethod("SettingsScreen.ClickOnPrivacySettings", &SettingsScreen::ClickOnPrivacySettings);
    registry.RegisterMethod("SettingsScreen.ClickOnConsentSettings", &SettingsScreen::ClickOnConsentSettings);
    // The method's body is empty; the entry lets a button that names it find a handler.
    registry.RegisterMethod("SettingsScreen.ClickOnTestButton", &SettingsScreen::ClickOnTestButton);
    // Just the two concrete switches are registered. Their shared base, SettingSwitchView, adds no
    // status of its own and is not meant to stand in a scene.
    registry.Register<SoundsSettingView>("SoundsSettingView");
    registry.Register<VibrationSettingView>("VibrationSettingView");
    registry.Register<RateUsView>("RateUsView");
    // Only the rate and close buttons go by name. The star presses need an index, which a method
    // without parameters cannot receive, so RateUsView::Init attaches them itself.
    registry.RegisterMethod("RateUsView.ClickToRateUs", &RateUsView::ClickToRateUs);
    // The unusual capitals are part of the name, and the text must keep them.
    registry.RegisterMethod("RateUsView.CLoseTab", &RateUsView::CLoseTab);
    registry.Register<DbgKeyKillAllEnemy>("DbgKeyKillAllEnemy");
    registry.Register<DbgKeyTeleportToFlag>("DbgKeyTeleportToFlag");
    registry.Register<DbgMoney>("DbgMoney");
    registry.Register<DbgPlayerEquip>("DbgPlayerEquip");
    registry.Register<GameDebugScreen>("GameDebugScreen");
    registry.Register<Target>("Target");
    registry.Register<AdvDebugScreen>("AdvDebugScreen");
    registry.Register<UIBuffsInfoCheat>("UIBuffsInfoCheat");
    // Ten methods of one class with the same signature, so a table replaces ten calls. The loop
    // joins prefix and name, and the first entry becomes "UIBuffsInfoCheat.ElytraLevelUp". The
    // prefix is made a std::string because two plain character pointers cannot be added. A new
    // entry needs a member that takes nothing and returns nothing.
    for (auto [name, method] : std::initializer_list<std::pair<const char*, void (UIBuffsInfoCheat::*)()>>{
             {"ElytraLevelUp", &UIBuffsInfoCheat::ElytraLevelUp},
             {"ElytraLevelDown", &UIBuffsInfoCheat::ElytraLevelDown},
             {"StorageLevelUp", &UIBuffsInfoCheat::StorageLevelUp},
             {"StorageLevelDown", &UIBuffsInfoCheat::StorageLevelDown},
             {"PlayerAoeAttackLevelDown", &UIBuffsInfoCheat::PlayerAoeAttackLevelDown},
             {"PlayerAuraLeveDown", &UIBuffsInfoCheat::PlayerAuraLeveDown},
             {"PlayerMagnetLevelDown", &UIBuffsInfoCheat::PlayerMagnetLevelDown},
             {"PlayerSpeedLevelDown", &UIBuffsInfoCheat::PlayerSpeedLevelDown},
             {"PlayerDragonLevelUp", &UIBuffsInfoCheat::PlayerDragonLevelUp},
             {"PlayerDragonLevelDown", &UIBuffsInfoCheat::PlayerDragonLevelDown}})
        registry.RegisterMethod(std::string("UIBuffsInfoCheat.") + name, method);
    registry.Register<UIDebugInfo>("UIDebugInfo");
    registry.Register<DebugTemplates>("DebugTemplates");
    registry.Register<UILevelProgressView>("UILevelProgressView");
    registry.Register<UILevelProgressViewNew>("UILevelProgressViewNew");
    registry.Register<UIPlayerVillagerView>("UIPlayerVillagerView");
    registry.Register<UIPlayerVillagerViewNew>("UIPlayerVillagerViewNew");
    registry.Register<UIVillagerPoint>("UIVillagerPoint");
    registry.Register<UIBonusLevelView>("UIBonusLevelView");
    registry.Register<UIBonusLevelSpeedEffectView>("UIBonusLevelSpeedEffectView");
    registry.Register<ShowMessageUIView>("ShowMessageUIView");
    registry.RegisterMethod("ShowMessageUIView.ShowReward", &ShowMessageUIView::ShowReward);
    registry.Register<UIKeyView>("UIKeyView");
    registry.Register<CurrencyRewardView>("CurrencyRewardView");
    registry.Register<HardCurrencyRewardView>("HardCurrencyRewardView");
    registry.Register<MetaCurrencyRewardView>("MetaCurrencyRewardView");
    registry.Register<UIPlayerMoneyRewardView>("UIPlayerMoneyRewardView");
    registry.Register<UIStorageView>("UIStorageView");
    registry.Register<FeedbacksCollectionView>("FeedbacksCollectionView");
    // This type comes from the engine, and its registered name leaves out the namespace.
    registry.Register<engine::FeedbackPlayer>("FeedbackPlayer");
    registry.Register<FeedbackItems>("FeedbackItems");
}

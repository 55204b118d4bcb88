/*
 * Ties the name strings that scenes and templates carry to the C++ behaviour types of the level
 * feature, so that a behaviour can be asked for by name. The one function fills the registry it is
 * given and keeps no state of its own; the look and tutorial behaviours are added at its end by
 * functions of their own. It has to run before a scene or template that uses these names is built.
 */
#include "game/levels/level_behaviours.h"

#include "engine/scene/behaviour_registry.h"
#include "game/levels/bonus/bonus_chest_views.h"
#include "game/levels/bonus/bonus_entry_views.h"
#include "game/levels/bonus/level_change_portal.h"
#include "game/levels/bonus/resurrection_window.h"
#include "game/levels/camera/game_camera_view.h"
#include "game/levels/camera/level_camera_framing.h"
#include "game/levels/doors/door_views.h"
#include "game/levels/flag/offered_money_window_view.h"
#include "game/levels/flag/winner_flag_view.h"
#include "game/levels/ground/ground_views.h"
#include "game/levels/look/level_look.h"
#include "game/levels/objects/level_views.h"
#include "game/levels/tutorial/tutorial_behaviours.h"

// The string is the key and the template argument is the type made for it. Here the two are
// spelled alike, but nothing ties them together: renaming a class leaves the string working, while
// changing a string cuts off the data that uses the old one.
void RegisterLevelBehaviours(engine::BehaviourRegistry& registry) {
    registry.Register<GameLevelView>("GameLevelView");
    registry.Register<BonusLevelView>("BonusLevelView");
    registry.Register<EnemyUnitArea>("EnemyUnitArea");
    registry.Register<EnemyBounds>("EnemyBounds");
    registry.Register<VillagerTrade>("VillagerTrade");
    registry.Register<EnemyLevels>("EnemyLevels");
    registry.Register<VillagerGuards>("VillagerGuards");
    registry.Register<VillagerReward>("VillagerReward");
    registry.Register<WinnerFlagView>("WinnerFlagView");
    registry.Register<BotWaitWinnerFlag>("BotWaitWinnerFlag");
    registry.Register<OfferedMoneyWindowView>("OfferedMoneyWindowView");
    registry.Register<GameCameraView>("GameCameraView");
    registry.Register<VirtualCameraView>("VirtualCameraView");
    registry.Register<LevelCameraFraming>("LevelCameraFraming");
    registry.Register<PlaneView>("PlaneView");
    registry.Register<GroundCubeView>("GroundCubeView");
    registry.Register<DoorView>("DoorView");
    registry.Register<ChestKeyView>("ChestKeyView");
    registry.Register<KeysView>("KeysView");
    registry.Register<BonusLevelEnterButton>("BonusLevelEnterButton");
    registry.Register<BonusLevelExitButton>("BonusLevelExitButton");
    registry.Register<BonusLevelExitConfirmationWindow>("BonusLevelExitConfirmationWindow");
    registry.Register<BonusLevelListScreen>("BonusLevelListScreen");
    registry.Register<BonusLevelListElement>("BonusLevelListElement");
    registry.Register<ResurrectionWindow>("ResurrectionWindow");
    registry.Register<LevelChangePortalView>("LevelChangePortalView");
    registry.Register<SpeedChestBonusPackView>("SpeedChestBonusPackView");
    registry.Register<HealthChestBonusPackView>("HealthChestBonusPackView");
    registry.Register<EventChestView>("EventChestView");
    registry.Register<BonusLevelEffectView>("BonusLevelEffectView");
    // LevelGround, LevelModel and LevelBlocker get their names in here, beside their own code.
    RegisterLevelLookBehaviours(registry);
    RegisterTutorialBehaviours(registry);
}

#include "root/behaviours.h"

#include "core/app/boot_label.h"
#include "core/app/game_core.h"
#include "core/app/preview_scene.h"
#include "core/views/core_behaviours.h"
#include "engine/scene/behaviour_registry.h"
#include "game/base/base_model_look.h"
#include "game/base/base_view.h"
#include "game/base/buildings/building_registry_view.h"
#include "game/base/canvas_view.h"
#include "game/base/chests/chest_money_pack_view.h"
#include "game/base/front_border.h"
#include "game/base/money/money_stack.h"
#include "game/base/money/money_view.h"
#include "game/base/money/starter_money_stack_view.h"
#include "game/base/zones/start_attack_point_view.h"
#include "game/base/zones/upgrade_zone_view.h"

void RegisterGameBehaviours(engine::BehaviourRegistry& registry) {
    registry.Register<PreviewScene>("PreviewScene");
    registry.Register<BootLabel>("BootLabel");
    registry.Register<GameCore>("GameCore");
    RegisterCoreBehaviours(registry);
    // Each feature's views and markers are registered here as they land.
    registry.Register<BaseModelLook>("BaseModelLook");
    registry.Register<BaseView>("BaseView");
    registry.Register<CanvasView>("CanvasView");
    registry.Register<BotLogicAreaView>("BotLogicAreaView");
    registry.Register<FrontBorder>("FrontBorder");
    registry.Register<StartAttackPointView>("StartAttackPointView");
    registry.Register<UpgradeZoneView>("UpgradeZoneView");
    registry.Register<MoneyView>("MoneyView");
    registry.Register<GoldStack>("GoldStack");
    registry.Register<SilverStack>("SilverStack");
    registry.Register<SecondStackView>("SecondStackView");
    registry.Register<ThirdStackView>("ThirdStackView");
    registry.Register<FourthStackView>("FourthStackView");
    registry.Register<FifthStackView>("FifthStackView");
    registry.Register<StarterMoneyStackView>("StarterMoneyStackView");
    registry.Register<ChestMoneyPackView>("ChestMoneyPackView");
    registry.Register<ObjectForChestView>("ObjectForChestView");
}

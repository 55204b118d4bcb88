/*
 * Binds the base's root view to its parts and, on Init, gives each part that is set its own
 * entity, then lets the root entity's active state switch the scene object.
 */
#include "game/base/base_view.h"

#include "engine/scene/field_binder.h"
#include "engine/scene/scene_object.h"
#include "game/base/front_border.h"

void BaseView::Bind(engine::FieldBinder& binder) {
    MonoBehAdvGame::Bind(binder);
    binder.Field("elytraAirport", elytraAirport);
    binder.Field("botLogicAreaView", botLogicAreaView);
    binder.Field("startAttackPointView", startAttackPointView);
    binder.Field("frontBorder", frontBorder);
    binder.Field("storage", storage);
    binder.Field("wardendungeonView", wardendungeonView);
    binder.Field("playerUpgradeZoneView", playerUpgradeZoneView);
}

// The inherited Init runs first, then the view subscribes to its own entity so that later active
// changes reach OnSetActive.
void BaseView::Init(GameEntity entity) {
    MonoBehAdvGame::Init(entity);
    entity.AddGameSetActiveListener(*this);
    entity.isBase(true);
    GameContext& game = registry().contexts().game;
    // An unset or expired reference creates no entity, so no empty entities are left in the
    // context.
    auto make = [&game](const engine::Ref<MonoBehAdvGame>& view) {
        if (MonoBehAdvGame* v = view.get())
            v->Init(game.CreateEntity());
    };
    make(elytraAirport);
    make(botLogicAreaView);
    make(startAttackPointView);
    // The border is not an entity view with an Init of its own, so its entity is filled here with
    // the line read once at this moment.
    if (const FrontBorder* border = frontBorder.get()) {
        GameEntity line = game.CreateEntity();
        line.isFrontBorder(true);
        line.AddFrontBorderLine(border->BorderLine());
    }
    make(storage);
    make(wardendungeonView);
    make(playerUpgradeZoneView);
}

void BaseView::OnSetActive(GameEntity, bool value) {
    object().SetActive(value);
}

/*
 * Fills the air field's entity from the scene's bound fields and listens to it in return: changes
 * of its active state switch the scene object, and timer values become the label's text.
 */
#include "game/base/air_field/air_field_view.h"

#include <fmt/format.h>

#include "core/views/scene_parts.h"
#include "engine/scene/field_binder.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/ui_text.h"
#include "game/base/bot_spawn/building_view.h"

void AirFieldView::Bind(engine::FieldBinder& b) {
    MonoBehAdvGame::Bind(b);
    b.Field("targetPlayerLevelForActiveBuild", targetPlayerLevelForActiveBuild);
    b.Field("buildHide", buildHide);
    b.Field("firstBuild", firstBuild);
    b.Field("_timer", _timer);
}

void AirFieldView::Init(GameEntity e) {
    bounds_ = base_buildings::ZoneBoundsOf(transform());
    MonoBehAdvGame::Init(e);
    e.isAirField(true);
    e.isBuild(true);
    e.isFirstBuild(firstBuild);
    e.AddActive(false);
    e.ReplaceBuildHide(buildHide);
    e.AddPlayerLevelForActive(targetPlayerLevelForActiveBuild);
    // The key goes on before the load is triggered, so that whatever answers the trigger finds it.
    e.AddDataKey("airfield");
    e.systemTriggerLoadData(true);
    e.AddBounds(bounds_);
    e.AddGameSetActiveListener(*this);
    e.AddTimerReadyListener(*this);
}

void AirFieldView::OnSetActive(GameEntity, bool value) {
    object().SetActive(value);
}

void AirFieldView::OnTimerReady(GameEntity, int seconds) {
    // 125 seconds show as 02:05; hours are left out, so the minutes start again from 00 at 3600.
    scene_parts::SetText(_timer, fmt::format("{:02}:{:02}", (seconds / 60) % 60, seconds % 60));
}

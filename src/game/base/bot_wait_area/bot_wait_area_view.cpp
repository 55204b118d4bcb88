/*
 * Shows the area where units wait, its single points and the golems' waiting area. The area's Init
 * creates an entity for each point and hands it to that point's view, then remembers the ground
 * plate's starting position and depth. Later open counts are turned into rows, and the plate is
 * placed afresh from those remembered values each time. Points and areas show, hide or recolour
 * themselves only when their entity's components change.
 */
#include "game/base/bot_wait_area/bot_wait_area_view.h"

#include <algorithm>

#include "engine/render/mesh_renderer.h"
#include "engine/scene/field_binder.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/world.h"
#include "engine/tween/tween_manager.h"

void BotWaitPositionView::Bind(engine::FieldBinder& b) {
    MonoBehAdvGame::Bind(b);
    b.Field("UnitType", unitType);
    b.Field("BusyColor", BusyColor);
}

engine::render::MeshRenderer* BotWaitPositionView::Marker() const {
    return object().GetBehaviour<engine::render::MeshRenderer>();
}

void BotWaitPositionView::Init(GameEntity e) {
    MonoBehAdvGame::Init(e);
    e.isBotWaitPoint(true);
    e.AddBotWaitPointUnitType(unitType);
    e.AddBotWaitPointGameObject(engine::Ref<engine::SceneObject>(&object()));
    // Points start hidden, and a reset does not hide them again: OnSetDefaultState only marks the
    // point as free.
    e.ReplaceBotWaitPointHide(true);
    OnSetDefaultState(e);
    e.AddBotWaitPointPositionEmptyListener(*this);
    e.AddBotWaitPointHideListener(*this);
    e.AddSetDefaultStateListener(*this);
    // The free colour is read from the marker's own material, so it follows the scene's art.
    // Without a renderer or material it stays white.
    if (auto* renderer = Marker())
        if (const auto* material = renderer->drawnMaterial())
            freeColor_ = material->color();
}

void BotWaitPositionView::OnBotWaitPointPositionEmpty(GameEntity, bool value) {
    if (auto* renderer = Marker())
        if (auto* material = renderer->material())
            material->SetColor(value ? freeColor_ : BusyColor);
}

void BotWaitPositionView::OnBotWaitPointHide(GameEntity, bool value) {
    object().SetActive(!value);
}

void BotWaitPositionView::OnSetDefaultState(GameEntity e) {
    e.ReplaceBotWaitPointPositionEmpty(true);
}

void BotWaitAreaView::Bind(engine::FieldBinder& b) {
    MonoBehAdvGame::Bind(b);
    b.Field("botWaitPositions", botWaitPositions);
    b.Field("addToOpenPointsPerLevel", addToOpenPointsPerLevel);
    b.Field("PlaceForWaitPoint", PlaceForWaitPoint);
}

void BotWaitAreaView::Init(GameEntity e) {
    MonoBehAdvGame::Init(e);
    e.isBotWaitPointArea(true);
    e.AddAddToOpenPointsPerLevel(addToOpenPointsPerLevel);
    e.AddOpenBotWaitPointCount(0);
    // The size counts every list slot, including empty ones that get no entity below.
    e.AddMaxBotWaitPoints(static_cast<int>(botWaitPositions.size()));
    e.AddBotAreaSetOffForBonusLvl(false);
    e.AddOpenBotWaitPointCountListener(*this);
    e.AddUnwrapListener(*this);
    e.AddUnwrap(true);
    e.AddBotAreaSetOffForBonusLvlListener(*this);
    GameContext& game = registry().contexts().game;
    // A point's index is its slot in the list, so an empty slot leaves a gap instead of shifting
    // the later points: with slot 2 empty, the indexes run 0, 1, 3.
    for (std::size_t i = 0; i < botWaitPositions.size(); ++i) {
        BotWaitPositionView* position = botWaitPositions[i].get();
        if (position == nullptr)
            continue;
        GameEntity point = game.CreateEntity();
        position->Init(point);
        point.AddBotWaitPointIndexPoint(static_cast<int>(i));
    }
    e.isBotWaitPointAreaFinishInit(true);
    // Points 0 and 5 stand one row apart.
    if (botWaitPositions.size() > 5 && botWaitPositions[0] && botWaitPositions[5])
        offsetZ_ = botWaitPositions[0]->transform().position().z - botWaitPositions[5]->transform().position().z;
    if (auto* plate = PlaceForWaitPoint.get()) {
        placePosition_ = plate->position();
        placeDepth_ = plate->localScale().z;
    }
}

// Counts up to 5 give 0 rows, 6 to 10 give 1, and 11 gives 2. From 36 on the result is 7, because
// 41 would already come to 8 and is capped.
int BotWaitAreaView::RowMultiplier(int openCount) {
    if (openCount <= 5)
        return 0;
    return std::min((openCount - 1) / 5, 7);
}

void BotWaitAreaView::OnOpenBotWaitPointCount(GameEntity, int count) {
    engine::SceneTransform* plate = PlaceForWaitPoint.get();
    if (plate == nullptr)
        return;
    const int m = RowMultiplier(count);
    const float rows = static_cast<float>(m);
    // The plate moves by half of what it grows. With a row step of -2 and 3 extra rows it shifts
    // by +3 in z and gets 6 deeper. Starting from the saved position keeps repeated calls from
    // adding up.
    plate->SetPosition(placePosition_ + engine::Vec3{0.0f, 0.0f, offsetZ_ * -0.5f * rows});
    const engine::Vec3 scale = plate->localScale();
    // The plate's depth is in metres: a row step lengthens it by the step (the step is negative towards +z rows).
    plate->SetLocalScale({scale.x, scale.y, placeDepth_ + std::abs(offsetZ_) * rows});
}

void BotWaitAreaView::OnUnwrap(GameEntity, bool value) {
    unwrap_.Apply(world().service<engine::TweenManager>(), transform(), value);
}

void BotWaitAreaView::OnBotAreaSetOffForBonusLvl(GameEntity, bool off) {
    object().SetActive(!off);
}

// The area starts inactive through OnSetDefaultState, and every reset makes it inactive again
// until GolemWaitAreaActive is set to true.
void GolemWaitAreaView::Init(GameEntity e) {
    MonoBehAdvGame::Init(e);
    e.isGolemWaitArea(true);
    OnSetDefaultState(e);
    e.AddUnwrapListener(*this);
    e.AddUnwrap(true);
    e.AddGolemWaitAreaActiveListener(*this);
    e.AddSetDefaultStateListener(*this);
}

void GolemWaitAreaView::OnGolemWaitAreaActive(GameEntity, bool value) {
    object().SetActive(value);
}

void GolemWaitAreaView::OnSetDefaultState(GameEntity e) {
    e.ReplaceGolemWaitAreaActive(false);
}

void GolemWaitAreaView::OnUnwrap(GameEntity, bool value) {
    unwrap_.Apply(world().service<engine::TweenManager>(), transform(), value);
}

/*
 * Moves the dungeon between its buried and risen heights, drives the button and its circle, and
 * walks the hero in, all in answer to component changes on one entity. Init fills that entity with
 * times, flags and bounds and registers this view as its listener. The rise, the sink and the
 * hero's walk each report their end the same way, by clearing the entity's play-animation flag.
 * The area measured in Init is kept in bounds_ and put on the entity or taken off it as the
 * dungeon's state changes.
 */
#include "game/player/warden/warden_dungeon_view.h"

#include "core/common/current_game.h"
#include "core/common/detection_area.h"
#include "core/common/entity_position.h"
#include "core/views/scene_parts.h"
#include "engine/ecs/members.h"
#include "engine/scene/field_binder.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/world.h"
#include "engine/tween/ease.h"
#include "engine/tween/transform_tweens.h"
#include "engine/tween/tween_manager.h"
#include "engine/ui/ui_image.h"

void WardenDungeonView::Bind(engine::FieldBinder& b) {
    MonoBehAdvGame::Bind(b);
    b.Field("dungeonTime", dungeonTime);
    b.Field("dungeonButtonTime", dungeonButtonTime);
    b.Field("playerPointA", playerPointA);
    b.Field("playerPointB", playerPointB);
    b.Field("animationPlayerMoveToAduration", animationPlayerMoveToAduration);
    b.Field("animationPlayerMoveToBduration", animationPlayerMoveToBduration);
    b.Field("circleTimerImage", circleTimerImage);
    b.Field("rewardButtonImage", rewardButtonImage);
    b.Field("lockButtonImage", lockButtonImage);
    b.Field("button", button);
}

// The area is measured once, after the move down to kBuriedHeight, and not again when the dungeon
// rises, so bounds_ keeps the heights of the buried place.
void WardenDungeonView::Init(GameEntity entity) {
    engine::Vec3 at = transform().position();
    at.y = kBuriedHeight;
    transform().SetPosition(at);
    std::vector<DetectionArea*> areas;
    object().GetBehavioursInChildren(areas, true);
    // Only the first detection area found counts. With none, bounds_ stays default-constructed.
    if (!areas.empty())
        bounds_ = areas.front()->WorldBounds();
    MonoBehAdvGame::Init(entity);
    entity.isWardenDungeonButton(true);
    entity.isWardenDungeonHasEnemyOnLevel(true);
    entity.AddWardenDungeonTime(dungeonTime);
    entity.AddWardenDungeonButtonTime(dungeonButtonTime);
    entity.AddWardenDungeonActive(false);
    entity.AddBounds(bounds_);
    ApplyDefaultState(entity);
    entity.AddSetDefaultStateListener(*this);
    entity.AddWardenDungeonUPAnimationListener(*this);
    entity.AddWardenDungeonDownAnimationListener(*this);
    entity.AddWardenDungeonStartMovePlayerAnimationListener(*this);
    entity.AddWardenDungeonActiveListener(*this);
    entity.AddWardenDungeonButtonTimerListener(*this);
    entity.AddWardenDungeonRemoveButtonTimerListener(*this);
    entity.AddWardenDungeonPlayerInsideListener(*this);
    entity.AddWardenDungeonShowLockButtonListener(*this);
    entity.AddWardenDungeonOnBonusLvLListener(*this);
    SetFill(0);
}

// Shared by Init and the reset event. It clears the progress of a run but leaves the two
// configured times and the enemy flag as Init set them.
void WardenDungeonView::ApplyDefaultState(GameEntity e) {
    e.isFirstBuildPurchased(false);
    e.isTntAnimationNotPlaying(true);
    e.isElitraAnimationNotPlaying(true);
    e.isWardenDungeonPlayAnimation(false);
    e.isWardenDungeonUPAnimation(false);
    e.isWardenDungeonDownAnimation(false);
    e.isWardenDungeonStartMovePlayerAnimation(false);
    e.isWardenDungeonShowReward(false);
    // The lock button and player-inside components get their first value here, since Init adds
    // neither itself.
    e.ReplaceWardenDungeonShowLockButton(false);
    e.ReplaceWardenDungeonActive(false);
    e.ReplaceWardenDungeonPlayerInside(false);
    // In Init no timer has started yet, so the removal depends on one being there.
    if (e.hasWardenDungeonTimer())
        e.RemoveWardenDungeonTimer();
}

void WardenDungeonView::SetFill(float fill) {
    if (circleTimerImage)
        circleTimerImage->SetFillAmount(fill);
}

void WardenDungeonView::OnSetDefaultState(GameEntity entity) {
    ApplyDefaultState(entity);
}

void WardenDungeonView::OnWardenDungeonUPAnimation(GameEntity entity) {
    // The tween is built on the first rise. Without auto kill it outlives its end, so later rises
    // restart the same one. Axis 1 is the height that Init sets through at.y.
    if (!rise_.IsActive()) {
        rise_ = engine::tweens::MoveAxis(world().service<engine::TweenManager>(), transform(), 1, kRisenHeight, 1.5f,
                                         engine::Ease::Flash)
                    .SetAutoKill(false)
                    .OnComplete([entity] {
                        // The lambda holds its own copy of the entity, which may be destroyed
                        // within the 1.5 seconds of the move.
                        if (entity.alive())
                            entity.isWardenDungeonPlayAnimation(false);
                    });
    }
    rise_.Restart();
}

void WardenDungeonView::OnWardenDungeonDownAnimation(GameEntity entity) {
    // Kept and restarted like the rise, but aimed at kBuriedHeight: from 1.5 to -4 the dungeon
    // travels 5.5 units in 1.5 seconds.
    if (!sink_.IsActive()) {
        sink_ = engine::tweens::MoveAxis(world().service<engine::TweenManager>(), transform(), 1, kBuriedHeight, 1.5f,
                                         engine::Ease::Flash)
                    .SetAutoKill(false)
                    .OnComplete([entity] {
                        if (entity.alive())
                            entity.isWardenDungeonPlayAnimation(false);
                    });
    }
    sink_.Restart();
}

// The hero walks to the entrance, waits, vanishes and is moved inside; the sink then brings the warden out.
void WardenDungeonView::OnWardenDungeonStartMovePlayerAnimation(GameEntity entity) {
    // The hero is looked up on the first walk and kept from then on.
    if (hero_.null()) {
        if (GameEntity hero = FirstMember(registry().contexts().game, GameMatcher::Player); !hero.null())
            hero_ = hero;
    }
    // The button is let up first, even when there turns out to be no hero to walk.
    if (pop_.IsActive())
        pop_.PlayBackwards();
    engine::SceneTransform* at = hero_.alive() ? TransformOf(hero_) : nullptr;
    if (at == nullptr || !playerPointA || !playerPointB)
        return;
    auto& tweens = world().service<engine::TweenManager>();
    engine::SceneTransform& heroTransform = *at;
    // Both positions are copied now, so the walk aims at where the points stood when it began,
    // even if they move afterwards.
    const engine::Vec3 a = playerPointA->position();
    const engine::Vec3 b = playerPointB->position();
    GameEntity hero = hero_;
    // Ends a wait left from an earlier call, whose completion would otherwise hide and move the
    // hero in the middle of the new walk.
    sequence_.Kill();
    toA_ = engine::tweens::Move(tweens, heroTransform, a, animationPlayerMoveToAduration, engine::Ease::Linear);
    const float waitA = animationPlayerMoveToAduration;
    const float moveB = animationPlayerMoveToBduration;
    engine::Ref<engine::SceneTransform> heroRef(&heroTransform);
    // The value goes unused; the tween is a timer as long as the walk to the first point. With
    // durations of 1 and 0.5 seconds the hero vanishes at 1 second, reaches the second point at
    // 1.5, and the flag is cleared then.
    sequence_ = tweens.Value<float>(0.0f, 1.0f, waitA, engine::Ease::Linear, [](float) {})
                    .OnComplete([hero, heroRef, b, moveB, entity, &tweens] {
                        if (hero.alive())
                            hero.ReplaceVisibilityDisabled(true);
                        // The transform may be gone when the wait ends, so it is held by a Ref and
                        // tested before the second move.
                        if (!heroRef)
                            return;
                        engine::tweens::Move(tweens, *heroRef, b, moveB, engine::Ease::Linear).OnComplete([entity] {
                            if (entity.alive())
                                entity.isWardenDungeonPlayAnimation(false);
                        });
                    });
}

void WardenDungeonView::ShowByLevel() {
    const bool firstLevel = OnFirstGameLevel(registry().contexts().game);
    object().SetActive(!firstLevel);
}

void WardenDungeonView::OnWardenDungeonActive(GameEntity entity, bool value) {
    // The measured area is on the entity only while the dungeon is active; otherwise default
    // bounds replace it.
    entity.ReplaceBounds(value ? bounds_ : engine::Bounds{});
    ShowByLevel();
}

void WardenDungeonView::OnWardenDungeonButtonTimer(GameEntity entity, float value) {
    const float full = entity.hasWardenDungeonButtonTime() ? entity.wardenDungeonButtonTime().value : 0.0f;
    // The value is the time left, so the circle fills as it falls: with 3 seconds in full and 0.75
    // left, the fill is 0.75. A missing or zero full time gives a full circle and avoids the
    // division.
    SetFill(full > 0 ? 1.0f - value / full : 1.0f);
}

void WardenDungeonView::OnWardenDungeonRemoveButtonTimer(GameEntity) {
    SetFill(0);
}

void WardenDungeonView::OnWardenDungeonPlayerInside(GameEntity, bool value) {
    // One tween serves both ways: forward presses the button to a height scale of 0.5 in 0.2
    // seconds, backwards lets it up. It is built at the first step onto the button, so a false
    // before that does nothing.
    if (value && !pop_.IsActive() && button) {
        pop_ = engine::tweens::ScaleAxis(world().service<engine::TweenManager>(), button->transform(), 1, 0.5f, 0.2f,
                                         engine::Ease::Linear)
                   .SetAutoKill(false);
    }
    if (!pop_.IsActive())
        return;
    if (value)
        pop_.PlayForward();
    else
        pop_.PlayBackwards();
}

void WardenDungeonView::OnWardenDungeonShowLockButton(GameEntity, bool value) {
    scene_parts::Show(lockButtonImage, value);
    scene_parts::Show(rewardButtonImage, !value);
}

void WardenDungeonView::OnWardenDungeonOnBonusLvL(GameEntity entity, bool value) {
    // Here true means hidden: a bonus level takes away both the area and the object, and false
    // gives both back.
    entity.ReplaceBounds(value ? engine::Bounds{} : bounds_);
    object().SetActive(!value);
}

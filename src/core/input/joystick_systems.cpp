/*
 * Turns the touch-data entity's changes into the state of an on-screen stick entity.
 * JoystickInitializeSystem makes that entity from the scene's Joystick, and the three touch
 * systems then write its input, handle position and visibility. Writing JoystickInput wakes
 * JoystickRefreshAxisSystem, which derives the axes, direction and angle from it. The remaining
 * systems write JoystickActive and nothing else. The systems call one another nowhere: they meet
 * through components on the entity, so the order in which JoystickSystems adds them decides what a
 * single pass sees.
 */
#include "core/input/joystick_systems.h"

#include <cmath>

#include "core/common/ui_camera_view.h"
#include "core/input/joystick.h"
#include "core/input/joystick_tools.h"
#include "ecs/ecs.h"
#include "engine/camera/camera.h"
#include "engine/scene/world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_rect.h"

namespace {

using engine::ecs::Matcher;

// Screen-space canvases cover the screen, so the interface camera's viewport is the screen.
engine::Vec2 Viewport(engine::Vec2 screen, const engine::Canvas* canvas) {
    // A missing canvas or a flat one gives 0 instead of a division by zero. The canvas's full size
    // mapped to pixels is the divisor: on a 1080 by 1920 canvas area, the point (540, 480) becomes
    // (0.5, 0.25).
    if (canvas == nullptr)
        return {0.0f, 0.0f};
    const engine::Vec2 size = canvas->CanvasToScreen(canvas->canvasSize());
    return {size.x > 0 ? screen.x / size.x : 0.0f, size.y > 0 ? screen.y / size.y : 0.0f};
}

// Finds the joystick's view when the list is built and makes its entity in the initialise pass.
class JoystickInitializeSystem final : public engine::ecs::IInitializeSystem {
public:
    JoystickInitializeSystem(GameContext& game, engine::World& world)
        : game_(game), world_(world), view_(world.FindBehaviour<Joystick>(true)) {}

    void Initialize() override {
        Joystick* view = view_.get();
        // With no Joystick in the scene no entity is made, so the groups of the other systems stay
        // empty and their loops do nothing.
        if (view == nullptr)
            return;
        GameEntity e = game_.CreateEntity();
        view->Init(e);
        // JoystickActive and JoystickViewpoint are not added here. The touch-down and touch-move
        // groups require JoystickActive, so the stick ignores the finger until one of the
        // activation systems has written it once.
        e.isJoystick(true);
        // Floating and dynamic are complementary flags from one setting. Move tests the dynamic
        // one to decide whether the background is dragged along.
        e.isJoystickFloatingType(!view->IsDynamic());
        e.isJoystickDynamicType(view->IsDynamic());
        e.AddJoystickHandleRange(view->HandleRange());
        e.AddJoystickDeadZone(view->DeadZone());
        e.AddJoystickMoveThreshold(view->MoveThreshold());
        e.AddJoystickBaseRect(engine::Ref<engine::UiRect>(view->object().GetBehaviour<engine::UiRect>()));
        e.AddJoystickCanvas(engine::Ref<engine::Canvas>(view->object().GetBehaviourInParent<engine::Canvas>()));
        e.AddJoystickBackground(engine::Ref<engine::UiRect>(view->Background()));
        e.AddJoystickHandle(engine::Ref<engine::UiRect>(view->Handle()));
        e.AddJoystickInput({0.0f, 0.0f});
        e.AddJoystickHandleAnchoredPosition({1.0f, 1.0f});
        e.AddJoystickAxisOptions(view->GetAxisOptions());
        e.AddJoystickSnapX(view->SnapX());
        e.AddJoystickSnapY(view->SnapY());
        e.AddJoystickBackgroundSetActive(false);
        e.AddJoystickHandleSetActive(false);
        // The starting axes do not match the zero input above. They hold only until
        // JoystickRefreshAxisSystem handles the entity and replaces both from JoystickInput.
        e.AddJoystickHorizontalAxis(0.5f);
        e.AddJoystickVerticalAxis(0.5f);
        e.AddJoystickDirection({0.0f, 0.0f});
        e.AddJoystickDirectionAngle(0.0f);
        e.AddJoystickOffsetAngle(view->OffsetAngle());
        e.AddJoystickCamera(UICameraView::Camera(world_));
        // The view listens on its own entity, so the systems below can show, hide and place the
        // stick by replacing components without calling the view.
        e.AddJoystickHandleAnchoredPositionListener(*view);
        e.AddJoystickBackgroundAnchoredPositionListener(*view);
        e.AddJoystickHandleSetActiveListener(*view);
        e.AddJoystickBackgroundSetActiveListener(*view);
        e.AddJoystickOffsetAngleListener(*view);
    }

private:
    GameContext& game_;
    engine::World& world_;
    engine::Ref<Joystick> view_;
};

// The finger went down: the background's centre goes under it, shown, with the handle centred.
class JoystickTouchBeganReactSystem final : public engine::ecs::ReactiveSystem<InputEntity> {
public:
    // The group asks that JoystickActive is present, not that it is true. SetActive(false) keeps
    // the component, so a stick that was switched off still appears under the finger; code that
    // must respect the switch has to read the value.
    JoystickTouchBeganReactSystem(InputContext& input, GameContext& game)
        : ReactiveSystem(input, InputMatcher::TouchPhase.Added()),
          _joystickGroup(game, GameMatcher::AllOf({GameMatcher::Joystick, GameMatcher::JoystickBaseRect,
                                                   GameMatcher::JoystickCamera, GameMatcher::JoystickBackground,
                                                   GameMatcher::JoystickActive})) {}

private:
    // TouchPhase is replaced on every frame of a touch, so the trigger alone would place the stick
    // again and again while the finger is held. Only the Began phase may pass.
    bool Filter(InputEntity e) const override {
        return e.hasTouchPhase() && e.touchPhase().value == TouchPhase::Began && e.hasTouchDownPosition();
    }

    void Execute(InputEntities touches) override {
        for (InputEntity touch : touches) {
            const engine::Vec2 p = touch.touchDownPosition().value;
            for (GameEntity joystick : Members(_joystickGroup)) {
                engine::UiRect* baseRect = joystick.joystickBaseRect().value.get();
                engine::UiRect* background = joystick.joystickBackground().value.get();
                // The canvas is optional here, unlike in the touch-move system. Without it both
                // the anchored position and the viewpoint come out as (0, 0), and the stick is
                // still shown.
                const engine::Canvas* canvas =
                    joystick.hasJoystickCanvas() ? joystick.joystickCanvas().value.get() : nullptr;
                engine::Vec2 anchor{0.0f, 0.0f};
                if (baseRect != nullptr && background != nullptr)
                    anchor = JoystickTools::ScreenPointToAnchoredPosition(p, *baseRect, canvas, *background);
                // The input is zeroed along with the handle so that nothing from the previous
                // touch carries over: a finger resting exactly where it went down means no
                // movement.
                joystick.ReplaceJoystickInput({0.0f, 0.0f});
                joystick.ReplaceJoystickBackgroundAnchoredPosition(anchor);
                joystick.ReplaceJoystickBackgroundSetActive(true);
                joystick.ReplaceJoystickHandleSetActive(true);
                joystick.ReplaceJoystickHandleAnchoredPosition({0.0f, 0.0f});
                joystick.ReplaceJoystickViewpoint(Viewport(p, canvas));
            }
        }
    }

    GameGroup _joystickGroup;
};

// The finger is held: its offset from the background's centre, in background half sizes, is the stick input.
class JoystickTouchMovedReactSystem final : public engine::ecs::ReactiveSystem<InputEntity> {
public:
    // The trigger is the move position rather than the phase. TouchSystem writes it for a resting
    // finger too, so the input is computed afresh on each held frame, also when only the
    // background has moved.
    JoystickTouchMovedReactSystem(InputContext& input, GameContext& game)
        : ReactiveSystem(input, InputMatcher::TouchMovePosition.Added()),
          _joystickGroup(game, GameMatcher::AllOf({GameMatcher::Joystick, GameMatcher::JoystickBackground,
                                                   GameMatcher::JoystickCanvas, GameMatcher::JoystickAxisOptions,
                                                   GameMatcher::JoystickHandleRange, GameMatcher::JoystickDeadZone,
                                                   GameMatcher::JoystickCamera, GameMatcher::JoystickMoveThreshold,
                                                   GameMatcher::JoystickActive})) {}

private:
    // The touch-data entity gets a zero move position at construction, before it has a phase.
    // Testing hasTouchPhase first keeps that value from being read as a finger in the corner.
    bool Filter(InputEntity e) const override { return e.hasTouchPhase() && e.touchPhase().value == TouchPhase::Moved; }

    void Execute(InputEntities touches) override {
        for (InputEntity touch : touches) {
            const engine::Vec2 t = touch.touchMovePosition().value;
            for (GameEntity joystick : Members(_joystickGroup))
                Move(joystick, t);
        }
    }

    static void Move(GameEntity joystick, engine::Vec2 t) {
        engine::UiRect* background = joystick.joystickBackground().value.get();
        const engine::Canvas* canvas = joystick.joystickCanvas().value.get();
        if (background == nullptr || canvas == nullptr)
            return;
        // The half size is in canvas units while the finger and the centre are in pixels, so the
        // offset is divided by the scale factor as well. With a 200 unit wide background and a
        // scale of 2, a finger 100 pixels to the right gives 100 / (2 * 100) = 0.5.
        const engine::Vec2 r = background->size() * 0.5f;
        const engine::Vec2 c = JoystickTools::RectScreenPosition(*background, *canvas);
        const float s = canvas->scaleFactor();
        engine::Vec2 in{r.x != 0 ? (t.x - c.x) / (s * r.x) : 0.0f, r.y != 0 ? (t.y - c.y) / (s * r.y) : 0.0f};
        // The unused axis has to be cleared before the length is taken. Otherwise sideways travel
        // on a vertical stick would count towards the dead zone, the threshold and the clamp.
        JoystickTools::FormatInput(joystick.joystickAxisOptions().value, in);
        const float m = std::sqrt(in.x * in.x + in.y * in.y);
        const engine::Vec2 n = m > 0.00001f ? in / m : engine::Vec2{0.0f, 0.0f};
        // The drag covers just the excess over the threshold. With a threshold of 1, a half size
        // of 100 and the finger at 1.5 to the right, the background moves 0.5 * 100 = 50 units,
        // which leaves the finger at 1. The rectangle is moved directly, so
        // JoystickBackgroundAnchoredPosition keeps the touch-down value.
        const float threshold = joystick.joystickMoveThreshold().value;
        // A dynamic stick drags its background along once the finger is beyond the threshold.
        if (joystick.isJoystickDynamicType() && m > threshold)
            background->SetAnchoredPosition(background->anchoredPosition() +
                                            engine::Vec2{(m - threshold) * n.x * r.x, (m - threshold) * n.y * r.y});
        // The clamp comes after the drag because the drag needs the raw length beyond 1. From here
        // on the input has a length of at most 1, or is zero inside the dead zone.
        JoystickTools::HandleInput(m, n, joystick.joystickDeadZone().value, in);
        const float range = joystick.joystickHandleRange().value;
        joystick.ReplaceJoystickInput(in);
        // The handle follows the clamped input, not the finger: with a range of 1 and a half size
        // of 100, an input of 0.5 puts it 50 units from the centre, and it never goes further than
        // range times the half size.
        joystick.ReplaceJoystickHandleAnchoredPosition({range * r.x * in.x, range * r.y * in.y});
        joystick.ReplaceJoystickViewpoint(Viewport(t, canvas));
    }

    GameGroup _joystickGroup;
};

// The finger was lifted: the stick hides and its input is zero, also before the first activation.
class JoystickTouchEndedReactSystem final : public engine::ecs::ReactiveSystem<InputEntity> {
public:
    // The group asks for nothing but the Joystick flag, so a lift resets sticks that the
    // touch-down group would not match.
    JoystickTouchEndedReactSystem(InputContext& input, GameContext& game)
        : ReactiveSystem(input, InputMatcher::TouchPhase.Added()), _joystickGroup(game, GameMatcher::Joystick) {}

private:
    bool Filter(InputEntity e) const override { return e.hasTouchPhase() && e.touchPhase().value == TouchPhase::Ended; }

    void Execute(InputEntities) override {
        for (GameEntity joystick : Members(_joystickGroup)) {
            joystick.ReplaceJoystickBackgroundSetActive(false);
            joystick.ReplaceJoystickHandleSetActive(false);
            // This replacement also wakes JoystickRefreshAxisSystem, which brings the axes and the
            // direction back to zero and leaves the angle at the offset.
            joystick.ReplaceJoystickInput({0.0f, 0.0f});
            joystick.ReplaceJoystickHandleAnchoredPosition({0.0f, 0.0f});
        }
    }

    GameGroup _joystickGroup;
};

// The input becomes the (snapped) axes, the direction and the angle.
class JoystickRefreshAxisSystem final : public engine::ecs::ReactiveSystem<GameEntity> {
public:
    explicit JoystickRefreshAxisSystem(GameContext& game) : ReactiveSystem(game, GameMatcher::JoystickInput.Added()) {}

private:
    bool Filter(GameEntity e) const override {
        return e.isJoystick() && e.hasJoystickInput() && e.hasJoystickAxisOptions() && e.hasJoystickSnapX() &&
               e.hasJoystickSnapY();
    }

    void Execute(GameEntities joysticks) override {
        for (GameEntity e : joysticks) {
            // Snapping looks at the whole input vector even for a single axis, so both calls must
            // get the same unsnapped pair. Feeding the snapped horizontal value into the second
            // call would change its angle.
            const engine::Vec2 in = e.joystickInput().value;
            const AxisOptions options = e.joystickAxisOptions().value;
            const float h =
                e.joystickSnapX().value ? JoystickTools::SnapFloat(in.x, in, options, AxisOptions::Horizontal) : in.x;
            const float v =
                e.joystickSnapY().value ? JoystickTools::SnapFloat(in.y, in, options, AxisOptions::Vertical) : in.y;
            const float offset = e.hasJoystickOffsetAngle() ? e.joystickOffsetAngle().value : 0.0f;
            e.ReplaceJoystickHorizontalAxis(h);
            e.ReplaceJoystickVerticalAxis(v);
            // The direction is not normalised. With both axes snapped, an input of (0.5, 0.5)
            // becomes (1, 1), whose length is about 1.41.
            e.ReplaceJoystickDirection({h, v});
            // The horizontal axis is the first argument of atan2, which measures the angle
            // clockwise from up: (0, 1) gives 0, (1, 0) gives 90 and (-1, 0) gives -90, each
            // before the offset is added.
            e.ReplaceJoystickDirectionAngle(std::atan2(h, v) * JoystickTools::kRadToDeg + offset);
        }
    }
};

void SetActive(GameGroup& group, bool active) {
    for (GameEntity joystick : Members(group))
        joystick.ReplaceJoystickActive(active);
}

// Play starts: the hero follows the stick, unless a camera reveal is on. The Play tap is seen here a frame after the
// game started, when the reveal of a building that the level brings (the launcher, the airport) has already locked
// the stick; the reveal hands it back itself once its camera has returned.
class JoystickActivateOnGameStartReactSystem final : public engine::ecs::ReactiveSystem<StateEntity> {
public:
    JoystickActivateOnGameStartReactSystem(StateContext& state, GameContext& game)
        : ReactiveSystem(state, StateMatcher::Game.Added()),
          _joystickGroup(game, GameMatcher::Joystick),
          _reveals(game, GameMatcher::ShowNewUnlockedPlaceTimer) {}

private:
    void Execute(StateEntities) override {
        // The reveal group is looked at when the reaction runs, not when the game state was
        // entered. If a reveal is on, JoystickActive is left exactly as it is rather than set to
        // false.
        if (_reveals.empty())
            SetActive(_joystickGroup, true);
    }

    GameGroup _joystickGroup;
    GameGroup _reveals;
};

// The all-enemies-killed banner switches the stick off while it plays and on when it ends.
class JoystickActivateOnUIDisappearReactSystem final : public engine::ecs::ReactiveSystem<GameEntity> {
public:
    explicit JoystickActivateOnUIDisappearReactSystem(GameContext& game)
        : ReactiveSystem(game, GameMatcher::KillAllEnemiesTweenEnd.Added()),
          _joystickGroup(game, GameMatcher::Joystick) {}

private:
    void Execute(GameEntities events) override {
        // The events carry nothing that is read here. Several in one pass write the same value
        // again, so the outcome does not depend on their number.
        for (std::size_t i = 0; i < events.size(); ++i)
            SetActive(_joystickGroup, true);
    }

    GameGroup _joystickGroup;
};

// Writes false and leaves the stick's input and visibility alone. A finger that is still down
// therefore keeps updating the input while the banner plays.
class JoystickDisactivateOnUIAppearReactSystem final : public engine::ecs::ReactiveSystem<GameEntity> {
public:
    explicit JoystickDisactivateOnUIAppearReactSystem(GameContext& game)
        : ReactiveSystem(game, GameMatcher::KillAllEnemiesTweenStart.Added()),
          _joystickGroup(game, GameMatcher::Joystick) {}

private:
    void Execute(GameEntities events) override {
        for (std::size_t i = 0; i < events.size(); ++i)
            SetActive(_joystickGroup, false);
    }

    GameGroup _joystickGroup;
};

// A vendor or shop panel open takes the stick away; closed, it gives it back. The last panel gathered wins.
class JoystickReactOnVendorUIActivitySystem final : public engine::ecs::ReactiveSystem<UiEntity> {
public:
    JoystickReactOnVendorUIActivitySystem(UiContext& ui, GameContext& game)
        : ReactiveSystem(ui, UiMatcher::VendorUIActivity.Added()), _joystickGroup(game, GameMatcher::Joystick) {}

private:
    bool Filter(UiEntity e) const override { return e.hasVendorUIActivity(); }
    // The value is true for an open panel, hence the negation. Reveals and the banner are not
    // consulted, so a closing panel switches the stick on whatever else is going on.
    void Execute(UiEntities panels) override {
        for (UiEntity panel : panels)
            SetActive(_joystickGroup, !panel.vendorUIActivity().Value);
    }

    GameGroup _joystickGroup;
};

}  // namespace

JoystickSystems::JoystickSystems(Contexts& contexts, engine::World& world) {
    Add<JoystickInitializeSystem>(contexts.game, world);
    // The touch systems stand before JoystickRefreshAxisSystem so that input written in a pass
    // reaches the axes in that same pass. Placed after it, the axes would trail the finger by one
    // pass.
    Add<JoystickTouchBeganReactSystem>(contexts.input, contexts.game);
    Add<JoystickTouchMovedReactSystem>(contexts.input, contexts.game);
    Add<JoystickTouchEndedReactSystem>(contexts.input, contexts.game);
    Add<JoystickRefreshAxisSystem>(contexts.game);
    Add<JoystickActivateOnGameStartReactSystem>(contexts.state, contexts.game);
    // When several switches fall into one pass the later system has the last word: a banner start
    // beats a banner end, and a vendor panel beats both.
    Add<JoystickActivateOnUIDisappearReactSystem>(contexts.game);
    Add<JoystickDisactivateOnUIAppearReactSystem>(contexts.game);
    Add<JoystickReactOnVendorUIActivitySystem>(contexts.ui, contexts.game);
}

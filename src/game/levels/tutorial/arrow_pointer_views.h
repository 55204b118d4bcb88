#pragma once
// The scene side of the guidance pointers. Ground arrows stand at the hero's feet and turn towards the target; the
// vertical pointer bobs over the target itself. Their entities hold the placement, the views only show it.

#include "core/views/mono_beh_adv.h"
#include "engine/tween/tween.h"

// A ground arrow of the tutorial, placed in the game scene.
class ArrowPointerView : public MonoBehAdvGame,
                         public IPositionListener,
                         public IRotationListener,
                         public IArrowPointerEnabledListener {
public:
    ::ArrowType ArrowType = ::ArrowType::TutorialHorizontal;
    engine::Vec3 Offset{0.0f};
    // Compared with the squared distance from the hero to the target.
    float Distance = 0;
    // Kept for the scene; the ground arrow does not move on its own.
    float TweenMovementEndValue = 0;
    float TweenTime = 0;
    engine::Ease TweenEaseMode = engine::Ease::Linear;

    void Bind(engine::FieldBinder& b) override;
    void OnPosition(GameEntity entity, const engine::Vec3& value) override;
    void OnRotation(GameEntity entity, const engine::Quat& value) override;
    void OnArrowPointerEnabled(GameEntity entity, bool value) override;

    // Makes the arrow's entity from the scene placement and settings, enabled, with this view listening.
    GameEntity Link(GameContext& game);
};

// The guidance arrow of the base: the same ground arrow, which could also bob when asked to.
class ArrowPointerForBaseView : public ArrowPointerView, public IVerticalShowOnBaseArrowListener {
public:
    void OnVerticalShowOnBaseArrow(GameEntity entity) override;

protected:
    void OnDestroy() override;

private:
    engine::Tween bob_;
};

// The bouncing pointer over the current target, made from the tutorial config's template at the first target.
class VerticalPointerView : public MonoBehAdvGame,
                            public IPositionListener,
                            public IRotationListener,
                            public IArrowPointerEnabledListener,
                            public IArrowPointerForStarterMoneyEnabledListener,
                            public IArrowPointerForStarterMoneyEnabledRemovedListener {
public:
    ::ArrowType ArrowType = ::ArrowType::TutorialVertical;
    float duration = 0.5f;
    float deltaY = 0.5f;
    engine::Ease ease = engine::Ease::InOutSine;

    void Bind(engine::FieldBinder& b) override;
    void Init(GameEntity entity) override;
    void OnPosition(GameEntity entity, const engine::Vec3& value) override;
    void OnRotation(GameEntity entity, const engine::Quat& value) override;
    void OnArrowPointerEnabled(GameEntity entity, bool value) override;
    // Over the starter money the pointer stands still, so the pile under it stays readable.
    void OnArrowPointerForStarterMoneyEnabled(GameEntity entity) override;
    void OnArrowPointerForStarterMoneyEnabledRemoved(GameEntity entity) override;
    // Shows the pointer and starts it bobbing again.
    void OnVerticalPointerEnabled();

    bool bouncing() const;

protected:
    void OnDestroy() override;

private:
    engine::Tween bounce_;
};

#pragma once
// The village tutorial's pointing hand and its spotlight: a veil over the village with one hole, through which
// only the control the hand points at can be reached. Positions are canvas points of the village interface.

#include "engine/tween/tween.h"
#include "meta/infrastructure/tutorial/tutorial_views.h"
#include "meta/scene/meta_views.h"

namespace engine {
class SpotlightMask;
class UiImage;
class UiRect;
}  // namespace engine

class MetaTutorialHandView final : public MetaInterfaceElement,
                                   public MetaInfrastructure::Tutorial::TutorialHandLook,
                                   public IMetaTargetPositionListener {
public:
    void Bind(engine::FieldBinder& binder) override;
    void Init(MetaEntity entity) override;
    void OnTargetPosition(MetaEntity entity, const engine::Vec3& value) override;

protected:
    void OnDestroy() override;

private:
    MetaInfrastructure::Tutorial::TutorialHandMotion motion_;
};

class MetaTutorialMask final : public MetaInterfaceElement, public IMetaTargetPositionListener {
public:
    // The spotlight's rectangle; the veil keeps its hole over it.
    engine::Ref<engine::UiRect> MaskTransform;
    engine::Ref<engine::SpotlightMask> Veil;
    float MovementTime = 1;

    void Bind(engine::FieldBinder& binder) override;
    void Init(MetaEntity entity) override;
    void OnTargetPosition(MetaEntity entity, const engine::Vec3& value) override;

protected:
    void LateUpdate() override;
    void OnDestroy() override;
    unsigned hooks() const override { return kLateUpdate; }

private:
    engine::Tween movement_;
};

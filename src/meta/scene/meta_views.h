#pragma once
// The village's view bases and its root. Every village view binds one Meta entity; the village root lists them so
// that each visit binds them to fresh entities. Every tween a village view or rule starts carries the village's
// tween mark, so leaving can stop them all before the entities they write to are gone.

#include <vector>

#include "core/views/mono_beh_adv.h"
#include "engine/core/curve.h"
#include "engine/tween/tween.h"

namespace engine {
class TweenManager;
class UiRect;
class World;
}  // namespace engine

namespace meta {
// The target that marks the village's tweens and delayed calls; no scene object has a negative id.
inline constexpr engine::ObjectId kVillageTweens = -1801;
// Marks the tween as the village's and runs it on unscaled time, since game time stands still during a visit.
engine::Tween& VillageTween(engine::Tween& tween);
engine::Tween VillageDelayedCall(engine::TweenManager& tweens, float delay, engine::TweenCallback callback);
// Stops every village tween without completing it.
void KillVillageTweens(engine::TweenManager& tweens);
}  // namespace meta

// Follows its entity's SetActive by switching its scene object.
class MetaElement : public MonoBehAdvMeta, public IMetaSetActiveListener {
public:
    void Init(MetaEntity entity) override;
    void OnSetActive(MetaEntity entity, bool value) override;
};

// A village object in the world; its entity knows its transform.
class MetaGameElement : public MetaElement {
public:
    void Init(MetaEntity entity) override;
};

// A village window that scales open and shut on unscaled time; while open it can block the camera's drag.
class MetaInterfaceElement : public MetaElement {
public:
    engine::Ref<engine::SceneTransform> ScaledTransform;
    engine::Curve ScaleCurve = engine::Curve::Linear(0, 0, 1, 1);
    float ScalingDuration = 0.2f;
    bool HasInstantActiveChange = false;
    bool FeedbackIsEnabled = true;
    bool BlockingInputWhenOpen = false;
    bool AnimationIsCompleted = true;
    bool IsInitialized = false;

    void Bind(engine::FieldBinder& binder) override;
    void Init(MetaEntity entity) override;
    void OnSetActive(MetaEntity entity, bool value) override;

protected:
    void OnDestroy() override;

private:
    engine::Sequence opening_;
    engine::Sequence closing_;
};

// The village's root list of views, bound in this order at the start of each visit.
class MetaRootSchema : public engine::Behaviour {
public:
    std::vector<engine::Ref<MonoBehAdvMeta>> MetaObjects;
    void Bind(engine::FieldBinder& binder) override;

protected:
    unsigned hooks() const override { return kNone; }
};

// Marks the village's interface canvas.
class MetaCanvasView final : public engine::Behaviour {
public:
    // The canvas's rectangle, or nullptr while no village is loaded.
    static engine::UiRect* RectTransform(const engine::World& world);

protected:
    unsigned hooks() const override { return kNone; }
};

#pragma once
// The settled villagers walking the village: the holder the figures are placed under, the walking routes, the
// route points, and the figure, which shows itself with a puff when it first appears.

#include <vector>

#include "meta/scene/meta_views.h"

namespace engine {
class ParticleEffect;
}

class MetaVillagersContainer final : public MetaGameElement {
public:
    void Init(MetaEntity entity) override;
};

// One closed loop of points, walked in order and from the last back to the first.
class PatrolRoutine final : public engine::Behaviour {
public:
    std::vector<engine::Ref<engine::SceneTransform>> Points;
    void Bind(engine::FieldBinder& binder) override;

protected:
    unsigned hooks() const override { return kNone; }
};

// A route point; its links only help whoever lays out the routes.
class PatrolCheckPoint final : public engine::Behaviour {
public:
    std::vector<engine::Ref<PatrolCheckPoint>> NextPatrolCheckPoints;
    void Bind(engine::FieldBinder& binder) override;

protected:
    unsigned hooks() const override { return kNone; }
};

class PatrolCheckPointContainer final : public MetaGameElement {
public:
    std::vector<engine::Ref<PatrolRoutine>> Routines;
    void Bind(engine::FieldBinder& binder) override;
    void Init(MetaEntity entity) override;
};

class MetaVillagerView final : public MetaGameElement, public IVisibilityListener {
public:
    engine::Ref<engine::SceneObject> ModelRootGO;
    engine::Ref<engine::ParticleEffect> AppearanceVFX;

    void Bind(engine::FieldBinder& binder) override;
    void Init(MetaEntity entity) override;
    void OnVisibility(MetaEntity entity, bool value) override;
    // How long the appearance puff plays.
    float appearanceDuration() const;
};

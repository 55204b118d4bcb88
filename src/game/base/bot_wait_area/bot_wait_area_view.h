#pragma once
// The parade ground where produced units wait for the next battle: the area makes its wait points' entities in list
// order, grows its ground plate by a row for every started five points past the first five, hides itself on bonus
// levels and packs with the base. Each wait point shows whether it is free or taken.

#include <vector>

#include "core/views/mono_beh_adv.h"
#include "game/base/bot_spawn/building_view.h"

namespace engine::render {
class MeshRenderer;
}

class BotWaitPositionView final : public MonoBehAdvGame,
                                  public IBotWaitPointPositionEmptyListener,
                                  public IBotWaitPointHideListener,
                                  public ISetDefaultStateListener {
public:
    ::UnitType unitType = ::UnitType::warrior;
    engine::Color BusyColor{0.95f, 0.55f, 0.2f, 1.0f};

    void Init(GameEntity entity) override;
    void Bind(engine::FieldBinder& binder) override;

    void OnBotWaitPointPositionEmpty(GameEntity entity, bool value) override;
    void OnBotWaitPointHide(GameEntity entity, bool value) override;
    void OnSetDefaultState(GameEntity entity) override;

private:
    // The marker on the ground that changes colour: the renderer on the position's own object.
    engine::render::MeshRenderer* Marker() const;
    engine::Color freeColor_{1, 1, 1, 1};
};

class BotWaitAreaView final : public MonoBehAdvGame,
                              public IOpenBotWaitPointCountListener,
                              public IUnwrapListener,
                              public IBotAreaSetOffForBonusLvlListener {
public:
    std::vector<engine::Ref<BotWaitPositionView>> botWaitPositions;
    std::vector<int> addToOpenPointsPerLevel;
    // The ground plate: its depth (local z scale) grows with the rows.
    engine::Ref<engine::SceneTransform> PlaceForWaitPoint;

    void Init(GameEntity entity) override;
    void Bind(engine::FieldBinder& binder) override;

    void OnOpenBotWaitPointCount(GameEntity entity, int value) override;
    void OnUnwrap(GameEntity entity, bool value) override;
    void OnBotAreaSetOffForBonusLvl(GameEntity entity, bool value) override;

    // Extra rows of the plate for an open count: one for every started five past the first five, at most seven.
    static int RowMultiplier(int openCount);

private:
    float offsetZ_ = 0;
    engine::Vec3 placePosition_{0.0f};
    float placeDepth_ = 1.0f;
    base_buildings::UnwrapScale unwrap_;
};

class GolemWaitAreaView final : public MonoBehAdvGame,
                                public IUnwrapListener,
                                public IGolemWaitAreaActiveListener,
                                public ISetDefaultStateListener {
public:
    void Init(GameEntity entity) override;
    void OnGolemWaitAreaActive(GameEntity entity, bool value) override;
    void OnSetDefaultState(GameEntity entity) override;
    void OnUnwrap(GameEntity entity, bool value) override;

private:
    base_buildings::UnwrapScale unwrap_;
};

#pragma once
// The base's root view: it makes the entities of what the base holds (the elytra airport, the building registry,
// the start attack point, the front border, the storage, the warden dungeon and the hero's upgrade zone), each
// only when its field is set.

#include "core/views/mono_beh_adv.h"

class FrontBorder;

class BaseView final : public MonoBehAdvGame, public IGameSetActiveListener {
public:
    engine::Ref<MonoBehAdvGame> elytraAirport;
    engine::Ref<MonoBehAdvGame> botLogicAreaView;
    engine::Ref<MonoBehAdvGame> startAttackPointView;
    engine::Ref<FrontBorder> frontBorder;
    engine::Ref<MonoBehAdvGame> storage;
    engine::Ref<MonoBehAdvGame> wardendungeonView;
    engine::Ref<MonoBehAdvGame> playerUpgradeZoneView;

    void Init(GameEntity entity) override;
    void Bind(engine::FieldBinder& binder) override;
    void OnSetActive(GameEntity entity, bool value) override;
};

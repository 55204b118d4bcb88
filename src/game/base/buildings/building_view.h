#pragma once
// What every building's view shares. A kind's view derives from it, sets its kind flag and its own records in
// Init, then calls InitBuilding; it adds its own default records by overriding ApplyDefaultState (calling this
// one first). The view keeps the zone box of its first direct child with a DetectionArea: a shown building's zone
// is that box, a hidden one's is all zeros, so the hero cannot enter it.

#include <string_view>

#include "core/views/mono_beh_adv.h"
#include "engine/tween/tween.h"

namespace engine {
class UiImage;
class UiText;
}  // namespace engine

class BuildingView : public MonoBehAdvGame,
                     public ICurrentCurrencyListener,
                     public IGameSetActiveListener,
                     public IUnwrapListener,
                     public ISetDefaultStateListener {
public:
    int buildPrice = 10;
    int playerLevelForActive = 1;
    bool firstBuild = false;
    bool buildHide = false;
    bool buildPurchased = false;
    int buildUpgradeMaxLevel = 0;
    // Grows from nothing to its end scale each time the building is shown.
    engine::Ref<engine::SceneObject> placeMarker;
    engine::Vec3 placeMarkerEndScale{1.0f, 1.0f, 1.0f};
    // The coins still missing and the paid share of the price, shown over the zone (both optional).
    engine::Ref<engine::UiText> priceText;
    engine::Ref<engine::UiImage> fillingImage;

    void Bind(engine::FieldBinder& binder) override;
    const engine::Bounds& zoneBounds() const { return bounds_; }

    void OnCurrentCurrency(GameEntity entity, int value) override;
    void OnSetActive(GameEntity entity, bool value) override;
    void OnUnwrap(GameEntity entity, bool value) override;
    void OnSetDefaultState(GameEntity entity) override;

protected:
    // Links the entity, adds Build and the shared records, applies the default state, listens, adds Unwrap true.
    void InitBuilding(GameEntity entity);
    // The state a level starts with; a reset at level completion applies it again.
    virtual void ApplyDefaultState(GameEntity entity);
    // Every upgrade zone below the view gets an entity saved under "<keyPrefix><UnitSpawnBuildIndex>", or under
    // the prefix alone for a building without that index.
    void CreateUpgradeZones(GameEntity building, std::string_view keyPrefix);

private:
    engine::Bounds bounds_{};
    engine::Tween unwrap_;
    engine::Tween marker_;
};

// The zone box of the first direct child of `object` that carries a DetectionArea; zero when there is none.
engine::Bounds FirstChildZone(const engine::SceneObject& object);

#pragma once
// The skin trader's stall in the camp: a zone that opens the shop, shown from its player level on. While it is
// hidden its zone has no size, so nobody can open the shop from an empty spot. Like the camp's buildings it
// outlives every level, so loading the next stage leaves its entity in place.

#include "core/views/mono_beh_adv.h"

class DetectionArea;
namespace engine {
class UiImage;
}

class SkinUIVendorActivateView final : public MonoBehAdvGame,
                                       public IGameSetActiveListener,
                                       public IUnwrapListener,
                                       public ISetDefaultStateListener,
                                       public ITimerActionPreparedListener,
                                       public ITimerActionPreparedFinishListener,
                                       public IPulseAnimationAreaActivateRemovedListener {
public:
    engine::Ref<DetectionArea> availableZone;
    engine::Ref<engine::UiImage> fillingTimerZone;
    int levelForActivate = 4;
    int levelForShowLock = 3;
    bool buildHide = false;

    void Bind(engine::FieldBinder& b) override;
    void Init(GameEntity entity) override;
    void OnSetActive(GameEntity entity, bool value) override;
    void OnUnwrap(GameEntity entity, bool value) override;
    void OnSetDefaultState(GameEntity entity) override;
    void OnTimerActionPrepared(GameEntity entity, float value) override;
    void OnTimerActionPreparedFinish(GameEntity entity) override;
    void OnPulseAnimationAreaActivateRemoved(GameEntity entity) override;

private:
    void Fill(float amount);
};

#pragma once
// The storage chest of the base: its count against its capacity on a label, its two areas, the chest's open and
// close feedback, and its parts hidden while it is not in use.

#include "core/views/mono_beh_adv.h"
#include "game/base/bot_spawn/building_view.h"

class DetectionArea;
namespace engine {
class ParticleEffect;
class UiText;
}  // namespace engine

// The "count/capacity" label.
class StorageCounter final : public engine::Behaviour {
public:
    engine::Ref<engine::UiText> Label;
    void Bind(engine::FieldBinder& binder) override;
    void SetCount(int count);
    void SetMaxCount(int maxCount);
    int count() const { return count_; }
    int maxCount() const { return maxCount_; }

protected:
    unsigned hooks() const override { return kNone; }

private:
    void Write();
    int count_ = 0;
    int maxCount_ = 0;
};

class StorageView final : public MonoBehAdvGame,
                          public IGameStorageItemCountListener,
                          public IGameStorageMaxCountListener,
                          public IStorageProcessStartedListener,
                          public IStorageProcessEndedListener,
                          public IGameSetActiveListener,
                          public IStorageCloseAnimationListener,
                          public IStorageOpenAnimationListener,
                          public IUnwrapListener {
public:
    static constexpr int kCapacity = 20;

    engine::Ref<StorageCounter> storageCounter;
    engine::Ref<DetectionArea> InputDetectionArea;
    engine::Ref<DetectionArea> OutputDetectionArea;
    // The lid's movement; the open feedback played backwards closes the chest.
    engine::Ref<engine::SceneTransform> lid;
    engine::Vec3 openLidAngles{-100.0f, 0.0f, 0.0f};
    int storageLevelActivateAndroid = 3;
    int storageLevelActivateiOS = 3;

    void Init(GameEntity entity) override;
    void Bind(engine::FieldBinder& binder) override;
    void OnStorageItemCount(GameEntity entity, int value) override;
    void OnStorageMaxCount(GameEntity entity, int value) override;
    void OnStorageProcessStarted(GameEntity entity) override;
    void OnStorageProcessEnded(GameEntity entity) override;
    void OnSetActive(GameEntity entity, bool value) override;
    void OnStorageCloseAnimation(GameEntity entity) override;
    void OnStorageOpenAnimation(GameEntity entity) override;
    void OnUnwrap(GameEntity entity, bool value) override;

private:
    void PlayLid(bool open);
    base_buildings::UnwrapScale unwrap_;
};

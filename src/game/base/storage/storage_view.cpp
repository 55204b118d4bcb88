#include "game/base/storage/storage_view.h"

#include <fmt/format.h>

#include "core/common/detection_area.h"
#include "core/views/scene_parts.h"
#include "engine/scene/field_binder.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/world.h"
#include "engine/tween/transform_tweens.h"
#include "engine/tween/tween_manager.h"
#include "engine/ui/ui_text.h"

void StorageCounter::Bind(engine::FieldBinder& b) {
    b.Field("Label", Label);
}

void StorageCounter::SetCount(int count) {
    count_ = count;
    Write();
}

void StorageCounter::SetMaxCount(int maxCount) {
    maxCount_ = maxCount;
    Write();
}

void StorageCounter::Write() {
    scene_parts::SetText(Label, fmt::format("{}/{}", count_, maxCount_));
}

void StorageView::Bind(engine::FieldBinder& b) {
    MonoBehAdvGame::Bind(b);
    b.Field("StorageCounter", storageCounter);
    b.Field("InputDetectionArea", InputDetectionArea);
    b.Field("OutputDetectionArea", OutputDetectionArea);
    b.Field("lid", lid);
    b.Field("openLidAngles", openLidAngles);
    b.Field("storageLevelActivateAndroid", storageLevelActivateAndroid);
    b.Field("storageLevelActivateiOS", storageLevelActivateiOS);
}

void StorageView::Init(GameEntity e) {
    MonoBehAdvGame::Init(e);
    e.AddDataKey("Storage_ground");
    e.isStorage(true);
    e.AddStorageItemCount(0);
    e.AddStorageMaxCount(kCapacity);
    e.AddStorageLevelUpgrade(-1);
    e.AddInputAreaBounds(InputDetectionArea ? InputDetectionArea->WorldBounds() : engine::Bounds{});
    e.AddOutputAreaBounds(OutputDetectionArea ? OutputDetectionArea->WorldBounds() : engine::Bounds{});
    e.AddSetActive(false);
    e.AddStorageLevelActivateAndroid(storageLevelActivateAndroid);
    e.AddStorageLevelActivateiOS(storageLevelActivateiOS);
    e.isStorageChestOpen(false);
    e.isStorageChestClosed(true);
    e.AddGameStorageItemCountListener(*this);
    e.AddGameStorageMaxCountListener(*this);
    e.AddStorageProcessStartedListener(*this);
    e.AddStorageProcessEndedListener(*this);
    e.AddGameSetActiveListener(*this);
    e.AddStorageCloseAnimationListener(*this);
    e.AddStorageOpenAnimationListener(*this);
    e.AddUnwrapListener(*this);
    e.AddUnwrap(true);
    e.systemTriggerLoadData(true);
}

void StorageView::OnStorageItemCount(GameEntity, int value) {
    if (auto* counter = storageCounter.get())
        counter->SetCount(value);
}

void StorageView::OnStorageMaxCount(GameEntity, int value) {
    if (auto* counter = storageCounter.get())
        counter->SetMaxCount(value);
}

void StorageView::OnStorageProcessStarted(GameEntity) {}
void StorageView::OnStorageProcessEnded(GameEntity) {}

void StorageView::OnSetActive(GameEntity, bool value) {
    for (int i = 0; i < transform().childCount(); ++i)
        transform().child(i).object().SetActive(value);
}

void StorageView::PlayLid(bool open) {
    if (auto* l = lid.get())
        engine::tweens::Rotate(world().service<engine::TweenManager>(), *l, open ? openLidAngles : engine::Vec3{0.0f},
                               0.3f, engine::Ease::OutQuad, engine::RotateMode::Shortest, engine::tweens::Space::Local);
}

void StorageView::OnStorageOpenAnimation(GameEntity) {
    PlayLid(true);
}
void StorageView::OnStorageCloseAnimation(GameEntity) {
    PlayLid(false);
}

void StorageView::OnUnwrap(GameEntity, bool value) {
    unwrap_.Apply(world().service<engine::TweenManager>(), transform(), value);
}

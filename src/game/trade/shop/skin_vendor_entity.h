#pragma once
// The one "SkinVendor" entity that both skin panels stand on, the skins-only one and the combined skin and animal
// shop: each sets it up the same way and hears the same changes of its skin side.

#include "ecs/contexts.h"

namespace engine {
class SceneObject;
}

// What a skin panel hears of the entity's skin side.
class SkinVendorListeners : public ISkinIndexSelectedListener,
                            public IShowConfirmButtonListener,
                            public IShowLockedButtonListener,
                            public IRemainingRewardsListener,
                            public IVendorUIActivityListener,
                            public IVendorChangeInteractableButtonListener,
                            public IUIRewardReadyListener,
                            public IUIVendorHardCurrencyListener {};

// Gives the entity its key, the panel's rectangle and the skin side's first values, and has `panel` hear them.
void InitSkinVendorEntity(UiEntity entity, engine::SceneObject& object, SkinVendorListeners& panel);

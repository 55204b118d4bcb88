#pragma once
// The fold tab under the vendor's buff list: its press (the `ButtonCloseUIVendorBuffs` input) flips the list's
// shown state, which this view keeps on a Game entity of its own, and the list hides or shows with it. The arrow on
// the tab points the way the list will go.

#include "core/views/mono_beh_adv.h"

class BuffListFoldView final : public engine::Behaviour, public IAnyUnwrapUIVendorBuffListener {
public:
    engine::Ref<engine::SceneObject> list;
    engine::Ref<engine::SceneObject> foldArrow;
    engine::Ref<engine::SceneObject> unfoldArrow;

    void Bind(engine::FieldBinder& b) override;
    void Awake() override;
    void OnAnyUnwrapUIVendorBuff(GameEntity entity, bool value) override;

protected:
    unsigned hooks() const override { return kNone; }
};

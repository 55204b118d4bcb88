#pragma once
// The fold tab under the vendor's buff list: its press (the `ButtonCloseUIVendorBuffs` input) flips the list's
// shown state, which this view keeps on a Game entity of its own, and the list hides or shows with it. The arrow on
// the tab points the way the list will go. With the list folded away the sheet gives up the list's band at its top,
// so no empty strip stays between the title and the cards; the sheet stands on its foot, so the cards keep their
// place under the player's thumb.

#include "core/views/mono_beh_adv.h"
#include "engine/ui/ui_rect.h"

class BuffListFoldView final : public engine::Behaviour, public IAnyUnwrapUIVendorBuffListener {
public:
    engine::Ref<engine::SceneObject> list;
    engine::Ref<engine::SceneObject> foldArrow;
    engine::Ref<engine::SceneObject> unfoldArrow;
    engine::Ref<engine::UiRect> sheet;
    float foldedShrink = 0.0f;

    void Bind(engine::FieldBinder& b) override;
    void Awake() override;
    void OnAnyUnwrapUIVendorBuff(GameEntity entity, bool value) override;

protected:
    unsigned hooks() const override { return kNone; }

private:
    bool sheetShrunk_ = false;
};

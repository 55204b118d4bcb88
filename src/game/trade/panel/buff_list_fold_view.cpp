/*
 * Holds the shown state as a component on a Game entity and leaves all drawing to that component's
 * listener. Whoever replaces the value therefore moves the list, both arrows and the sheet
 * together.
 */
#include "game/trade/panel/buff_list_fold_view.h"

#include "core/views/scene_parts.h"
#include "core/views/view_registry.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/world.h"

void BuffListFoldView::Bind(engine::FieldBinder& b) {
    b.Field("list", list);
    b.Field("foldArrow", foldArrow);
    b.Field("unfoldArrow", unfoldArrow);
    b.Field("sheet", sheet);
    b.Field("foldedShrink", foldedShrink);
}

void BuffListFoldView::Awake() {
    // The list opens unfolded.
    GameEntity state = world().service<ViewRegistry>().contexts().game.CreateEntity();
    state.AddAnyUnwrapUIVendorBuffListener(*this);
    state.AddUnwrapUIVendorBuff(true);
}

void BuffListFoldView::OnAnyUnwrapUIVendorBuff(GameEntity, bool value) {
    scene_parts::Show(list, value);
    scene_parts::Show(foldArrow, value);
    scene_parts::Show(unfoldArrow, !value);
    // The sheet's height follows the list, once each way, so repeated folds never shrink it twice.
    engine::UiRect* rect = sheet.get();
    // `sheetShrunk_` starts false, so the first "shown" value leaves the height alone. With
    // `foldedShrink` at 120, folding takes 120 off the height and unfolding adds it back.
    const bool shrink = !value;
    if (rect == nullptr || shrink == sheetShrunk_)
        return;
    sheetShrunk_ = shrink;
    rect->SetSizeDelta(rect->sizeDelta() + engine::Vec2(0.0f, shrink ? -foldedShrink : foldedShrink));
}

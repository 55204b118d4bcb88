#pragma once
// A full screen. Binding hides it and centres it; Open shows it and hides the screen that was open, so one screen
// is shown at a time. There is no close: a screen stays until another opens. The open screen is the run's (kept in
// the ViewRegistry); a destroyed one counts as none.

#include "core/views/mono_beh_adv.h"

class UIScreen : public MonoBehAdvUi {
public:
    void Init(UiEntity entity) override;
    void Open();
    // The screen opened last, or nullptr.
    static UIScreen* currentOpenScreen(const engine::World& world);
};

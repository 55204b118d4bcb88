#pragma once
// The price area of a vendor buff button: a press on it, while the buff can be bought, asks the panel to take the
// player's gold for it.

#include "engine/scene/behaviour.h"

class VendorBuffButtonView;

class PricePanelView final : public engine::Behaviour {
public:
    bool IsActivate = false;

    void Start() override;
    // A touch pressed on the widget.
    void PointerDown();

protected:
    unsigned hooks() const override { return kNone; }

private:
    VendorBuffButtonView* button_ = nullptr;
};

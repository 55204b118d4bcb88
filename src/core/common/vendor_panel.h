#pragma once
// Whether a vendor panel (the trader's, the shop's, an offer's) stands open, as every feature that waits for one
// to close asks it.

#include "ecs/contexts.h"

// The panel is open; false for one that was never opened or told.
inline bool VendorPanelOpen(UiEntity panel) {
    return panel.hasVendorUIActivity() && panel.vendorUIActivity().Value;
}

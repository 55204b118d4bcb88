#pragma once
// Which buff each of the trader's world pads sells, by the pad's place in the trader's list, and the offer's
// prices. Places without a track (4, and 6 on) sell nothing.

#include <optional>
#include <vector>

#include "ecs/contexts.h"

class VendorConfig;

struct PadTrack {
    ButtonType kind;
    const std::vector<int>* price;
    bool firstLevel;
};

std::optional<PadTrack> TrackOf(const VendorConfig& config, int padIndex);

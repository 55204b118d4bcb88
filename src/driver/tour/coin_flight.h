#pragma once
// Coins on their way from the ground to the wallet, as a picture sees them. A taken coin flies to the corner of
// the screen and is gone from the view in a second; coins taken all in one moment fly as one clump that reads as a
// heap lying still, while coins taken over a good part of a second are caught at every stage of their flight and
// read as a stream.

#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include "driver/driver.h"
#include "ecs/contexts.h"
#include "engine/core/geometry.h"

namespace playtest::tour {

class CoinFlightWatch {
public:
    explicit CoinFlightWatch(Driver& driver) : driver_(driver) {}

    // Once a frame: notes the coins that have set off since the last look.
    void Look();

    // Whether at least `coins` of the coins taken in the last `withinFrames` frames are still on their way and
    // over the field (below the level's bar, above the buttons at the foot), taken at least `spanFrames` apart
    // from first to last.
    bool Streaming(int coins, std::int64_t spanFrames, std::int64_t withinFrames) const;

private:
    Driver& driver_;
    std::vector<std::pair<GameEntity, std::int64_t>> taken_;
};

// The coin lying on the ground with the most others within `reach` of it, the nearer to the hero of two as thick;
// none while no coin lies there.
std::optional<engine::Vec3> ThickestCoinHeap(Driver& driver, float reach);

}  // namespace playtest::tour

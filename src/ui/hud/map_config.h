#pragma once
// The island map: how many islands a page shows and the two pictures of every island of the chain, before and
// after it is cleared.

#include <vector>

#include "core/configs/config.h"
#include "engine/ui/sprite.h"

struct MapPoint {
    engine::Ref<engine::Sprite> ContiminatedIsland;
    engine::Ref<engine::Sprite> CleanIsland;
    void Bind(engine::FieldBinder& b) {
        b.Field("ContiminatedIsland", ContiminatedIsland);
        b.Field("CleanIsland", CleanIsland);
    }
};

class MapConfig final : public Config {
public:
    static constexpr const char* kClassName = "MapConfig";
    void Bind(engine::FieldBinder& b) override {
        b.Field("Count", Count);
        b.Field("MapPoints", MapPoints);
    }
    int Count = 3;
    std::vector<MapPoint> MapPoints;
};

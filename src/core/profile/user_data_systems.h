#pragma once
// The player profile: made when the list is built, given its defaults and asked to load in the initialise
// pass, and turned into EnterGame once its load has answered. Also the load answers of the launcher and the
// armoury, and the profile's bookkeeping at level start and at a win.

#include <string>
#include <vector>

#include "ecs/contexts.h"

namespace engine {
class PreferenceStore;
class DateTimeSource;
}  // namespace engine

// The configured values the profile's defaults are made from.
struct UserDataSettings {
    std::vector<ButtonType> vendorBuffOffers;  // the buff kind of each vendor offer, in the offers' order
    int dragonOfferTimeValueCount = 0;         // entries of the vendor's dragon offer time list
    float timerForDragonDespawn = 0;           // seconds the dragon stays on the battlefield
};

class UserDataSystems final : public engine::ecs::Feature {
public:
    UserDataSystems(Contexts& contexts, engine::PreferenceStore& store, const engine::DateTimeSource& clock,
                    UserDataSettings settings);
};

// The air field's pair of load answers. The air field stays out of the running game, so no list of the game
// holds these; they are built with their rules all the same.
class AirFieldDataLoadSystems final : public engine::ecs::Feature {
public:
    explicit AirFieldDataLoadSystems(GameContext& game);
};

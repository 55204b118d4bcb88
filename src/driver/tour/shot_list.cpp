/*
 * Merges one scene's picture names into the running list, editing it in place.
 */
#include "driver/tour/shot_list.h"

#include <algorithm>

namespace playtest::tour {

std::vector<std::string> AddSceneShots(std::vector<std::string>& listed, const std::vector<std::string>& scene) {
    std::vector<std::string> clashes;
    for (const std::string& shot : scene) {
        // The search also covers names this loop has just added, so a repeat within one scene
        // clashes too.
        if (const auto taken = std::ranges::find(listed, shot); taken != listed.end()) {
            if (shot != kAdvertStandIn) {
                clashes.push_back(shot);
                continue;
            }
            listed.erase(taken);
        }
        listed.push_back(shot);
    }
    return clashes;
}

}  // namespace playtest::tour

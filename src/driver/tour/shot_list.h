#pragma once
// The tour's list of the pictures written. Each scene lists only its own while it plays, so that it plays the same
// alone as after others; its list is then added to the tour's, each picture once.

#include <string>
#include <vector>

namespace playtest::tour {

// The advert's stand-in: the one picture several scenes take, each strike scene that meets the advert taking it
// unless it has itself already.
inline const std::string kAdvertStandIn = "advert_stand_in";

// Adds a scene's pictures to those listed before it. The advert's stand-in moves to where its last taker wrote the
// file that stands; any other name listed already would have overwritten a picture, and is returned, not listed
// again.
std::vector<std::string> AddSceneShots(std::vector<std::string>& listed, const std::vector<std::string>& scene);

}  // namespace playtest::tour

#pragma once
// The village tutorial: on a visit without a House the hand leads from the House's label to its window's build
// button and, once the celebration is over, to its close button; meanwhile the camera, the other buildings and the
// other buttons are locked. A new screen size points the hand again. Empty when the tutorial is switched off.

#include "ecs/ecs.h"

namespace engine {
class World;
}
class MetaConfig;

namespace Meta::Tutorial::Systems {

class MetaTutorialSystems final : public engine::ecs::Feature {
public:
    MetaTutorialSystems(Contexts& contexts, const MetaConfig& config, engine::World& world);
};

}  // namespace Meta::Tutorial::Systems

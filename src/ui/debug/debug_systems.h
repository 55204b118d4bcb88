#pragma once
// The testers' cheats: each acts once a frame on its request, however many were raised.

#include "ecs/ecs.h"

class DbgModuleSystems final : public engine::ecs::Feature {
public:
    explicit DbgModuleSystems(Contexts& contexts);
};

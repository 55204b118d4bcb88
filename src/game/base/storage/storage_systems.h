#pragma once
// The storage building's list. The storage is set up by the base and stays hidden: this list holds no rule, so
// it never opens and takes no coin.

#include "engine/ecs/systems.h"

class StorageSystems final : public engine::ecs::Feature {};

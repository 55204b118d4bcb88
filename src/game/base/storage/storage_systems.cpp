#include "game/base/storage/storage_systems.h"

StorageSystems::StorageSystems(Contexts&) {}

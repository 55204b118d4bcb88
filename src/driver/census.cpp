/*
 * Gathers the running counts of one moment from the engine and the entity contexts into a plain
 * struct, which then turns itself into a report. TakeCensus asks the runtime and the contexts for
 * numbers and changes neither; ResidentKilobytes asks the system.
 */
#include "driver/census.h"

#include <unistd.h>

#include <fstream>

#include "ecs/contexts.h"
#include "engine/app/runtime.h"
#include "engine/nav/nav_world.h"
#include "engine/nav/navigation.h"
#include "engine/scene/world.h"
#include "engine/tween/tween_manager.h"

namespace playtest {

std::int64_t ResidentKilobytes() {
    // The second figure of statm is the resident set in pages.
    std::ifstream statm("/proc/self/statm");
    std::int64_t size = 0;
    std::int64_t resident = 0;
    // Both figures must be read to reach the second, so a missing or malformed file gives 0.
    if (!(statm >> size >> resident))
        return 0;
    const long page = sysconf(_SC_PAGESIZE);
    // Dividing the page size first keeps the sum whole: 25000 pages of 4096 bytes give 25000 * 4 =
    // 100000.
    return page > 0 ? resident * (page / 1024) : 0;
}

Census TakeCensus(engine::Runtime& runtime, Contexts& contexts) {
    Census census;
    census.residentKb = ResidentKilobytes();
    for (engine::ecs::Context* context : contexts.allContexts())
        census.entities.emplace_back(context->name(), static_cast<std::int64_t>(context->entityCount()));
    census.sceneObjects = runtime.world().objectCount();
    census.behaviours = runtime.world().behaviourCount();
    census.tweens = static_cast<std::int64_t>(runtime.tweens().LiveCount());
    census.coroutines = runtime.world().coroutineCount();
    census.navBuilds = runtime.navigation().world().buildCount();
    return census;
}

nlohmann::ordered_json Census::ToJson() const {
    nlohmann::ordered_json entityCounts = nlohmann::ordered_json::object();
    // The ordered object keeps the entries as TakeCensus put them in.
    for (const auto& [name, count] : entities)
        entityCounts[name] = count;
    return {{"resident_kb", residentKb},
            {"entities", std::move(entityCounts)},
            {"scene_objects", sceneObjects},
            {"behaviours", behaviours},
            {"tweens", tweens},
            {"coroutines", coroutines},
            {"nav_builds", navBuilds}};
}

}  // namespace playtest

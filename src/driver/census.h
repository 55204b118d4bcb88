#pragma once
// What a long run holds at one moment, to see that it levels off rather than grows: the process's resident memory,
// the live entities of each context, the scene's objects and behaviours, the running tweens and coroutines, and
// how often the walkable area was built.
//
//   playtest::Census now = playtest::TakeCensus(runtime, contexts);
//   report["counts"] = now.ToJson();

#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>
#include <utility>
#include <vector>

class Contexts;
namespace engine {
class Runtime;
}

namespace playtest {

struct Census {
    // Resident memory of this process in kibibytes; 0 where the system does not tell.
    std::int64_t residentKb = 0;
    // Live entities by context name, in the contexts' own order.
    std::vector<std::pair<std::string, std::int64_t>> entities;
    std::int64_t sceneObjects = 0;
    std::int64_t behaviours = 0;
    std::int64_t tweens = 0;
    std::int64_t coroutines = 0;
    // Walkable-area builds since the run began: each one follows a change of the ground or its obstacles.
    std::int64_t navBuilds = 0;

    nlohmann::ordered_json ToJson() const;
};

Census TakeCensus(engine::Runtime& runtime, Contexts& contexts);

// Resident memory of this process in kibibytes, read from the system; 0 where it does not tell.
std::int64_t ResidentKilobytes();

}  // namespace playtest

// How long a copy of a small template takes: a unit with a body, a head and two behaviours that point at each other,
// as the warrior pool and the coin spawns make them.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>

#include "engine/resources/resources.h"
#include "engine/scene/behaviour_registry.h"
#include "engine/scene/scene_loader.h"

namespace {

using namespace engine;

class Part final : public Behaviour {
public:
    float speed = 0;
    Vec3 offset{0};
    Ref<SceneObject> target;
    Ref<Part> partner;
    void Bind(FieldBinder& b) override {
        b.Field("speed", speed);
        b.Field("offset", offset);
        b.Field("target", target);
        b.Field("partner", partner);
    }
};

void BM_InstantiateSmallTemplate(benchmark::State& state) {
    std::filesystem::path dir = std::filesystem::temp_directory_path() / "flagstead_instantiate_bench";
    std::filesystem::create_directories(dir / "templates");
    std::ofstream(dir / "templates/unit.json") << R"({
      "name": "Unit", "position": [0, 0, 3],
      "behaviours": [ { "type": "Part", "id": "root", "speed": 2, "target": "Body/Head", "partner": "#head" } ],
      "children": [ { "name": "Body", "children": [
        { "name": "Head", "position": [0, 1.5, 0],
          "behaviours": [ { "type": "Part", "id": "head", "offset": [0, 1, 0], "partner": "#root" } ] },
        { "name": "Sword" }, { "name": "Shield" } ] } ]
    })";
    World world;
    Resources resources(dir);
    BehaviourRegistry registry;
    registry.Register<Part>("Part");
    SceneLoader loader(world, resources, registry);
    const SceneTemplate& unit = resources.Template("unit");
    for (auto _ : state) {
        SceneObject& copy = loader.Instantiate(unit);
        benchmark::DoNotOptimize(&copy);
        world.Destroy(copy);
        world.EndFrame();
    }
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_InstantiateSmallTemplate);

}  // namespace

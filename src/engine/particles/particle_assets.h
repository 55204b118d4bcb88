#pragma once
// Particle effects as text assets (JSON), kept by name.
//
//   {"name": "smoke_bomb", "preset": "explosion", "duration": 0.6, "loop": false, "playOnAwake": false,
//    "startDelay": 0, "lifetime": [0.5, 1], "speed": [1, 2], "size": 0.4, "rotation": [0, 360], "spin": [-90, 90],
//    "color": [1, 1, 1, 1], "colorAlt": [0.8, 0.8, 0.8], "gravity": 0.1, "drag": 2,
//    "sizeOverLife": [[0, 0.5], [1, 1]], "colorOverLife": [[0, [1, 1, 1, 1]], [1, [1, 1, 1, 0]]],
//    "rate": 10, "bursts": [{"time": 0, "count": 10, "cycles": 1, "interval": 0.1}],
//    "shape": {"type": "sphere", "radius": 0.5, "angle": 25, "size": [1, 0, 1], "fromSurface": false},
//    "space": "world", "simulationSpeed": 1, "unscaledTime": false, "maxParticles": 100, "seed": 7}
// Every key but "name" may be left out: the value then comes from the preset, or from the defaults of
// ParticleEffectSettings. A range is a number or [min, max]; "color" without "colorAlt" sets both. Curves and
// gradients are straight between their keys.
//
// Promise: a load either gives a whole effect or throws AssetError naming the file, the place inside it and what
// was expected.

#include <filesystem>
#include <map>
#include <string>
#include <string_view>

#include "engine/particles/particle_settings.h"

namespace engine {

class AssetResolvers;
class BehaviourRegistry;

class ParticleLibrary {
public:
    // `file` names the source in error messages. Returns the effect's name.
    std::string LoadEffect(std::string_view text, const std::string& file);
    // Every "*.effect.json" of the folder, in file-name order.
    void LoadFolder(const std::filesystem::path& folder);

    // The effect by name; nullptr when none was loaded.
    const ParticleEffectSettings* Find(std::string_view name) const;
    int count() const { return static_cast<int>(effects_.size()); }

    // Lets scene fields name effects ("particle effect"); the library must outlive the resolvers.
    void RegisterWith(AssetResolvers& resolvers);

private:
    std::map<std::string, ParticleEffectSettings, std::less<>> effects_;
};

// Makes "ParticleEffect" a behaviour type that scenes may name.
void RegisterParticleBehaviours(BehaviourRegistry& registry);

}  // namespace engine

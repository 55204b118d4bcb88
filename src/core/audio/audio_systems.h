#pragma once
// Music and clicks through a fixed set of channels, driven by Audio-context requests: 16 sound channels taken in
// turn, a main track with three side tracks for the jingles (the main track ducks while one plays), and an ambient
// channel. The channels are made when the list is built; the sounds play on the engine's audio sources.
// Game time and the frame time are the frame clock's scaled ones, so stopped time holds fades and delays.

#include "core/audio/audio_config.h"
#include "ecs/contexts.h"

namespace engine {
class World;
}

class AudioSystems final : public engine::ecs::Feature {
public:
    // The config must outlive the list.
    AudioSystems(Contexts& contexts, engine::World& world, const AudioConfig& config);
};

#pragma once
// The one sample rate of the game's sound: clips are rendered, mixed and played at it.

namespace engine {

inline constexpr int kSampleRate = 44100;

}  // namespace engine

#pragma once
// Turns a sound description into mono samples at 44.1 kHz.
//
// Promises:
// - The result is deterministic: the same description renders the same samples (noise is seeded).
// - No sample exceeds kSynthCeiling: a clip louder than that is scaled down as a whole, so its shape is kept.
// - A looped description renders exactly its length, and its end joins its start without a step: note tails that
//   run past the end are folded onto the start, and layers that sustain across the seam are cross-faded.
// - A one-shot ends on silence (its last milliseconds fade out).

#include <vector>

#include "engine/audio/sample_rate.h"
#include "engine/audio/sound_description.h"

namespace engine {

inline constexpr float kSynthCeiling = 0.95f;

// The clip's length in seconds as the renderer will make it.
double RenderedLength(const SoundDescription& sound);

std::vector<float> RenderSound(const SoundDescription& sound);

}  // namespace engine

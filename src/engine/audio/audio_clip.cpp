/*
 * Takes over the name and samples by move and freezes the samples behind a shared pointer.
 */
#include "engine/audio/audio_clip.h"

namespace engine {

AudioClip::AudioClip(std::string name, std::vector<float> samples, bool seamless)
    : name_(std::move(name)),
      samples_(std::make_shared<const std::vector<float>>(std::move(samples))),
      seamless_(seamless) {}

}  // namespace engine

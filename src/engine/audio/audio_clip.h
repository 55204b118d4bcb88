#pragma once
// A sound asset: mono samples at 44.1 kHz, rendered once and never changed.
//
// Promises: length() is known without any sound device (game rules are timed by it). The samples are shared with
// the voices that play them, so a clip that goes away mid-play does not cut them short or leave them dangling.

#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/audio/sample_rate.h"
#include "engine/core/object.h"

namespace engine {

class AudioClip final : public Object {
public:
    AudioClip(std::string name, std::vector<float> samples, bool seamless);

    const std::string& name() const { return name_; }
    int sampleCount() const { return static_cast<int>(samples_->size()); }
    // Seconds.
    float length() const { return static_cast<float>(samples_->size()) / kSampleRate; }
    // True when the clip was made to loop: its end joins its start without a step.
    bool seamless() const { return seamless_; }

    std::span<const float> samples() const { return *samples_; }
    const std::shared_ptr<const std::vector<float>>& shared() const { return samples_; }

private:
    std::string name_;
    std::shared_ptr<const std::vector<float>> samples_;
    bool seamless_;
};

}  // namespace engine

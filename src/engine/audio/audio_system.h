#pragma once
// The audio service: the mixer, the output device and every clip loaded from a sound description.
//
// Promises:
// - Works the same with and without a sound device, except that without one nothing is heard. Clips, their
//   lengths, voices and whether they still play all behave alike; without a device, Update moves the voices on.
// - Without a device, a capture hears what a device would: Update then mixes the output and hands it over.
// - Sound runs on real time: Update takes unscaled seconds, so sounds play on while the game's time scale is 0.
// - Loading a clip twice by the same path gives the same clip. A broken description throws SoundAssetError with
//   the file, the line and what was expected; a missing file names the file.
// - The system should outlive the sources and players that use it; a source left behind finds it gone and goes
//   quiet rather than reaching into freed memory.

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/mixer.h"
#include "engine/audio/sound_description.h"
#include "engine/core/object.h"

namespace engine {

class AudioDevice;

class AudioSystem {
public:
    struct Options {
        bool openDevice = true;
    };

    AudioSystem();
    explicit AudioSystem(Options options);
    ~AudioSystem();
    AudioSystem(const AudioSystem&) = delete;
    AudioSystem& operator=(const AudioSystem&) = delete;

    bool hasDevice() const;
    // Why there is no device; empty when there is one or none was asked for.
    const std::string& deviceFailure() const;

    Mixer& mixer() { return *mixer_; }
    // For holders that may outlive the system: they find the mixer gone instead of dangling.
    std::weak_ptr<Mixer> mixerHandle() const { return mixer_; }

    // Reads a sound description file and renders it, once per path.
    Ref<AudioClip> LoadClip(const std::filesystem::path& file);
    // Renders a description given as text; `name` stands for the file in error messages.
    Ref<AudioClip> AddClip(const std::string& name, std::string_view description);
    int clipCount() const { return static_cast<int>(clips_.size()); }

    // Interleaved stereo frames as the mixer renders them.
    using Capture = std::function<void(const float* frames, int count)>;
    // Without a device, Update mixes into the capture rather than only moving the voices on; an empty one ends it.
    void SetCapture(Capture capture) { capture_ = std::move(capture); }

    // Called once a frame with the unscaled frame time.
    void Update(double unscaledSeconds);
    // Unscaled seconds passed to Update so far.
    double time() const { return time_; }

private:
    std::shared_ptr<Mixer> mixer_ = std::make_shared<Mixer>();
    std::unique_ptr<AudioDevice> device_;
    std::string deviceFailure_;
    std::vector<std::unique_ptr<AudioClip>> clips_;
    std::map<std::string, AudioClip*> byPath_;
    double time_ = 0;
    double pendingFrames_ = 0;
    Capture capture_;
    std::vector<float> captured_;
};

}  // namespace engine

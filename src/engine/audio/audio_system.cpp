/*
 * Turns sound descriptions into clips and moves the mixer's time on. LoadClip and AddClip both
 * parse, render and store a clip in clips_, which owns it; byPath_ only points at clips kept
 * there. Update leaves the voices to the device when one is open, and otherwise advances or mixes
 * them itself.
 */
#include "engine/audio/audio_system.h"

#include <cmath>
#include <fstream>
#include <sstream>

#include "engine/audio/synth.h"
#include "engine/platform/audio_device.h"

namespace engine {

AudioSystem::AudioSystem() : AudioSystem(Options{}) {}

AudioSystem::AudioSystem(Options options) {
    if (!options.openDevice)
        return;
    device_ = std::make_unique<AudioDevice>(*mixer_);
    if (!device_->isOpen()) {
        // Copied out first, since the reset destroys the device.
        deviceFailure_ = device_->failure();
        device_.reset();
    }
}

AudioSystem::~AudioSystem() {
    device_.reset();  // stop the device thread before the mixer goes
}

bool AudioSystem::hasDevice() const {
    return device_ != nullptr;
}

const std::string& AudioSystem::deviceFailure() const {
    return deviceFailure_;
}

Ref<AudioClip> AudioSystem::LoadClip(const std::filesystem::path& file) {
    // Only the text is normalised: a/./b and a/b share a key, a relative and an absolute path do
    // not.
    std::string key = file.lexically_normal().generic_string();
    if (auto found = byPath_.find(key); found != byPath_.end())
        return found->second;
    std::ifstream in(file, std::ios::binary);
    if (!in)
        throw SoundAssetError(key, 0, "expected a readable sound description file");
    std::stringstream text;
    text << in.rdbuf();
    SoundDescription description = ParseSoundDescription(text.str(), key);
    auto& clip = clips_.emplace_back(
        std::make_unique<AudioClip>(file.stem().string(), RenderSound(description), description.loop));
    // Reached only once parsing and rendering have succeeded, so a failed load leaves no entry
    // behind.
    byPath_[key] = clip.get();
    return clip.get();
}

Ref<AudioClip> AudioSystem::AddClip(const std::string& name, std::string_view description) {
    SoundDescription parsed = ParseSoundDescription(description, name);
    auto& clip = clips_.emplace_back(std::make_unique<AudioClip>(name, RenderSound(parsed), parsed.loop));
    return clip.get();
}

void AudioSystem::Update(double unscaledSeconds) {
    if (!(unscaledSeconds > 0))
        return;
    time_ += unscaledSeconds;
    if (device_)
        return;  // the device moves the voices on
    // Without a device the voices still move on, so that they end on time; nothing hears them, so nothing is mixed.
    pendingFrames_ += unscaledSeconds * kSampleRate;
    auto frames = static_cast<int>(std::floor(pendingFrames_));
    // The fraction carries over: at 1/144 s a call 306.25 frames fall due, so 306 run and the
    // quarters add up to an extra frame about every fourth call.
    pendingFrames_ -= frames;
    if (!capture_) {
        mixer_->Advance(frames);
        return;
    }
    captured_.resize(static_cast<std::size_t>(frames) * Mixer::kChannels);
    mixer_->Render(captured_.data(), frames);
    capture_(captured_.data(), frames);
}

}  // namespace engine

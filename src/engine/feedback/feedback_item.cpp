/*
 * Turns one play of a feedback into calls on the mixer, the haptics hook and the camera sink. Each
 * Play reads services and intensity from the FeedbackPlay it is handed, returns at once when its
 * service pointer is null, and otherwise hands over one request. Only the sound item remembers
 * anything between calls: the voices it started, from which its Stop and isPlaying work.
 */
#include "engine/feedback/feedback_item.h"

#include <algorithm>

#include "engine/audio/audio_system.h"

namespace engine {

namespace {

float Strength(float level, float intensity) {
    return std::clamp(level * intensity, 0.0f, 1.0f);
}

}  // namespace

void SoundItem::Play(FeedbackPlay& play) {
    AudioClip* sound = clip.get();
    if (play.services.audio == nullptr || sound == nullptr)
        return;
    Mixer& mixer = play.services.audio->mixer();
    // Finished voices are dropped at the next play, so a one-shot sound played again and again
    // does not pile up ids.
    std::erase_if(voices_, [&](Mixer::VoiceId voice) { return !mixer.IsPlaying(voice); });
    Mixer::VoiceId voice = mixer.Play(sound->shared(), {volume * std::max(play.intensity, 0.0f), pitch, loop});
    // An id of 0 is not kept, so Stop and isPlaying never ask the mixer about it.
    if (voice != 0)
        voices_.push_back(voice);
}

void SoundItem::Stop(const FeedbackServices& services) {
    if (services.audio != nullptr)
        for (Mixer::VoiceId voice : voices_)
            services.audio->mixer().Stop(voice);
    voices_.clear();
}

bool SoundItem::isPlaying(const FeedbackServices& services) const {
    return services.audio != nullptr && std::any_of(voices_.begin(), voices_.end(), [&](Mixer::VoiceId voice) {
               return services.audio->mixer().IsPlaying(voice);
           });
}

void HapticClipItem::Play(FeedbackPlay& play) {
    if (play.services.haptics == nullptr)
        return;
    HapticRequest request;
    request.kind = HapticKind::Clip;
    request.clip = clip;
    request.preset = fallbackPreset;
    // Both draws come from the feedback's one seeded source, so swapping them would change the
    // values a repeated run gets.
    request.level = Strength(level.Draw(play.random), play.intensity);
    request.frequencyShift = frequencyShift.Draw(play.random);
    play.services.haptics->Play(request);
}

void HapticClipItem::Stop(const FeedbackServices& services) {
    if (services.haptics != nullptr)
        services.haptics->Stop();
}

void HapticEmphasisItem::Play(FeedbackPlay& play) {
    if (play.services.haptics == nullptr)
        return;
    HapticRequest request;
    request.kind = HapticKind::Emphasis;
    request.level = Strength(amplitude, play.intensity);
    request.frequency = frequency;
    play.services.haptics->Play(request);
}

void HapticPresetItem::Play(FeedbackPlay& play) {
    if (play.services.haptics == nullptr)
        return;
    HapticRequest request;
    request.kind = HapticKind::Preset;
    request.preset = preset;
    request.level = Strength(1.0f, play.intensity);
    play.services.haptics->Play(request);
}

void HapticContinuousItem::Play(FeedbackPlay& play) {
    if (play.services.haptics == nullptr)
        return;
    HapticRequest request;
    request.kind = HapticKind::Continuous;
    request.level = Strength(amplitude, play.intensity);
    request.frequency = frequency;
    request.duration = duration;
    play.services.haptics->Play(request);
}

void HapticContinuousItem::Stop(const FeedbackServices& services) {
    if (services.haptics != nullptr)
        services.haptics->Stop();
}

void CameraShakeItem::Play(FeedbackPlay& play) {
    if (play.services.camera == nullptr)
        return;
    // Amplitude is a distance, not a share of full strength, so only negative intensity is cut
    // off.
    play.services.camera->AddCameraImpulse(
        {play.position, amplitude * std::max(play.intensity, 0.0f), frequency, duration});
}

}  // namespace engine

#pragma once
// The items a feedback plays: a sound, a haptic pulse of one of four kinds, or a camera shake.
//
// Promises: every item has an on/off switch that is honoured when its feedback plays; a switched-off item does
// nothing, and the other items of the same feedback play as usual. An item whose service is absent (no haptics,
// no camera registered) has nothing to act on and is skipped.

#include <random>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/mixer.h"
#include "engine/core/float_range.h"
#include "engine/core/geometry.h"
#include "engine/feedback/camera_impulse.h"
#include "engine/feedback/haptics.h"

namespace engine {

class AudioSystem;

enum class FeedbackItemKind { Sound, HapticClip, HapticEmphasis, HapticPreset, HapticContinuous, CameraShake };

struct FeedbackServices {
    AudioSystem* audio = nullptr;
    HapticsHook* haptics = nullptr;
    CameraImpulseSink* camera = nullptr;
};

// What one play hands to each item.
struct FeedbackPlay {
    const FeedbackServices& services;
    Vec3 position;
    float intensity;  // 0..1, scales loudness, strength and amplitude
    std::minstd_rand& random;
};

class FeedbackItem {
public:
    virtual ~FeedbackItem() = default;

    FeedbackItemKind kind() const { return kind_; }
    bool active() const { return active_; }
    void SetActive(bool active) { active_ = active; }

    virtual void Play(FeedbackPlay& play) = 0;
    virtual void Stop(const FeedbackServices&) {}

protected:
    explicit FeedbackItem(FeedbackItemKind kind) : kind_(kind) {}

private:
    FeedbackItemKind kind_;
    bool active_ = true;
};

class SoundItem final : public FeedbackItem {
public:
    static constexpr FeedbackItemKind kKind = FeedbackItemKind::Sound;
    // Room for the voices of a few plays heard at once, so that a play takes no memory.
    SoundItem() : FeedbackItem(kKind) { voices_.reserve(kVoicesAtOnce); }

    Ref<AudioClip> clip;
    float volume = 1.0f;
    float pitch = 1.0f;
    bool loop = false;

    void Play(FeedbackPlay& play) override;
    // Stops every sound this item started.
    void Stop(const FeedbackServices& services) override;
    bool isPlaying(const FeedbackServices& services) const;

private:
    static constexpr std::size_t kVoicesAtOnce = 4;
    std::vector<Mixer::VoiceId> voices_;
};

// A recorded haptic pattern; each play draws its level and frequency shift from the ranges.
class HapticClipItem final : public FeedbackItem {
public:
    static constexpr FeedbackItemKind kKind = FeedbackItemKind::HapticClip;
    HapticClipItem() : FeedbackItem(kKind) {}

    std::string clip;
    HapticPreset fallbackPreset = HapticPreset::Selection;
    FloatRange level{1.0f, 1.0f};
    FloatRange frequencyShift{0.0f, 0.0f};

    void Play(FeedbackPlay& play) override;
    void Stop(const FeedbackServices& services) override;
};

// One short, sharp tap.
class HapticEmphasisItem final : public FeedbackItem {
public:
    static constexpr FeedbackItemKind kKind = FeedbackItemKind::HapticEmphasis;
    HapticEmphasisItem() : FeedbackItem(kKind) {}

    float amplitude = 1.0f;
    float frequency = 0.5f;

    void Play(FeedbackPlay& play) override;
};

class HapticPresetItem final : public FeedbackItem {
public:
    static constexpr FeedbackItemKind kKind = FeedbackItemKind::HapticPreset;
    HapticPresetItem() : FeedbackItem(kKind) {}

    HapticPreset preset = HapticPreset::Selection;

    void Play(FeedbackPlay& play) override;
};

// A steady buzz for a while.
class HapticContinuousItem final : public FeedbackItem {
public:
    static constexpr FeedbackItemKind kKind = FeedbackItemKind::HapticContinuous;
    HapticContinuousItem() : FeedbackItem(kKind) {}

    float amplitude = 1.0f;
    float frequency = 0.5f;
    float duration = 0.5f;

    void Play(FeedbackPlay& play) override;
    void Stop(const FeedbackServices& services) override;
};

class CameraShakeItem final : public FeedbackItem {
public:
    static constexpr FeedbackItemKind kKind = FeedbackItemKind::CameraShake;
    CameraShakeItem() : FeedbackItem(kKind) {}

    float amplitude = 0.1f;
    float frequency = 20.0f;
    float duration = 0.2f;

    void Play(FeedbackPlay& play) override;
};

}  // namespace engine

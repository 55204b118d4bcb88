#pragma once
// The haptics hook: what the feedback players ask of the phone's vibration motor, reached as a world service. A
// phone's platform layer would register one; the desktop registers none, so haptic items are skipped there.
// DesktopHaptics stands in where a hook is wanted without a motor: it only counts (and, when given a log,
// describes) what it was asked.

#include <functional>
#include <span>
#include <string>

#include "engine/scene/field_binder.h"

namespace engine {

enum class DevicePlatform { Desktop, Android, IOS };

// The stock patterns a phone offers; the numbers are stable, as assets store them.
enum class HapticPreset {
    Selection = 0,
    Success = 1,
    Warning = 2,
    Failure = 3,
    LightImpact = 4,
    MediumImpact = 5,
    HeavyImpact = 6,
    RigidImpact = 7,
    SoftImpact = 8,
};

enum class HapticKind { Clip, Emphasis, Preset, Continuous };

// Their names in scene data.
inline std::span<const EnumName> EnumNames(HapticPreset) {
    static constexpr EnumName names[] = {{"Selection", 0},   {"Success", 1},     {"Warning", 2},
                                         {"Failure", 3},     {"LightImpact", 4}, {"MediumImpact", 5},
                                         {"HeavyImpact", 6}, {"RigidImpact", 7}, {"SoftImpact", 8}};
    return names;
}
inline std::span<const EnumName> EnumNames(HapticKind) {
    static constexpr EnumName names[] = {{"Clip", 0}, {"Emphasis", 1}, {"Preset", 2}, {"Continuous", 3}};
    return names;
}

// One pulse or pattern to play. Which fields count depends on the kind.
struct HapticRequest {
    HapticKind kind = HapticKind::Preset;
    std::string clip;                               // Clip: the recorded pattern
    HapticPreset preset = HapticPreset::Selection;  // Preset; for Clip, what plays where clips cannot
    float level = 1.0f;                             // 0..1: strength
    float frequency = 0.5f;                         // 0..1: sharpness (Emphasis, Continuous)
    float frequencyShift = 0.0f;                    // -1..1: Clip
    float duration = 0.0f;                          // seconds: Continuous
};

class HapticsHook {
public:
    virtual ~HapticsHook() = default;

    virtual DevicePlatform platform() const = 0;
    // Whether this device's system version can play haptic patterns.
    virtual bool supported() const = 0;
    // Readies the plain vibration motor (the fallback of devices without haptic patterns).
    virtual void Initialise() = 0;
    // One buzz with the phone's default pattern.
    virtual void VibrateOnce() = 0;
    virtual void Play(const HapticRequest& request) = 0;
    // Ends a continuous pattern that is still running.
    virtual void Stop() = 0;
};

class DesktopHaptics final : public HapticsHook {
public:
    using Log = std::function<void(const std::string& line)>;

    DesktopHaptics() = default;
    explicit DesktopHaptics(Log log) : log_(std::move(log)) {}

    DevicePlatform platform() const override { return DevicePlatform::Desktop; }
    bool supported() const override { return false; }
    void Initialise() override;
    void VibrateOnce() override;
    void Play(const HapticRequest& request) override;
    void Stop() override;

    int initialiseCount() const { return initialised_; }
    int vibrateCount() const { return vibrations_; }
    int playCount() const { return plays_; }
    int stopCount() const { return stops_; }
    const HapticRequest& lastRequest() const { return last_; }

private:
    void Write(const std::string& line) const;

    Log log_;
    int initialised_ = 0;
    int vibrations_ = 0;
    int plays_ = 0;
    int stops_ = 0;
    HapticRequest last_;
};

}  // namespace engine

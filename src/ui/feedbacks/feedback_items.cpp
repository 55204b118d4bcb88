/*
 * Builds a FeedbackPlayer's items from the plain values that Bind reads. Apply finds or adds the
 * player, then adds the sound, the haptics in list order and last the shake, leaving out what the
 * data doesn't ask for. FeedbacksCollectionView looks items up by type, so it finds these only
 * once Apply has run.
 */
#include "ui/feedbacks/feedback_items.h"

#include "engine/feedback/feedback_player.h"
#include "engine/scene/field_binder.h"

void FeedbackItems::Haptic::Bind(engine::FieldBinder& b) {
    b.Field("kind", kind);
    b.Field("clip", clip);
    b.Field("preset", preset);
    b.Field("amplitude", amplitude);
    b.Field("frequency", frequency);
    b.Field("duration", duration);
}

void FeedbackItems::Bind(engine::FieldBinder& b) {
    b.Field("sound", sound);
    b.Field("volume", volume);
    b.Field("pitch", pitch);
    b.Field("loop", loop);
    b.Optional("haptics", haptics, "a feedback may play without a vibration");
    b.Field("shake", shake);
    b.Field("cooldown", cooldown);
}

void FeedbackItems::Apply() {
    if (applied_)
        return;
    // Set before the work starts, since a second pass would add every item again to the same
    // player.
    applied_ = true;
    // A player already on the object is reused and keeps its items, but its name and cooldown are
    // overwritten.
    auto* player = object().GetBehaviour<engine::FeedbackPlayer>();
    if (player == nullptr)
        player = &object().AddBehaviour<engine::FeedbackPlayer>();
    engine::Feedback& feedback = player->feedback();
    feedback.SetName(object().name());
    feedback.SetCooldown(cooldown);
    if (sound) {
        auto& item = feedback.Add<engine::SoundItem>();
        item.clip = sound;
        item.volume = volume;
        item.pitch = pitch;
        item.loop = loop;
    }
    for (const Haptic& haptic : haptics) {
        switch (haptic.kind) {
            case engine::HapticKind::Clip: {
                auto& item = feedback.Add<engine::HapticClipItem>();
                item.clip = haptic.clip;
                item.fallbackPreset = haptic.preset;
                // Both numbers of the level get the one amplitude: 0.8 gives {0.8, 0.8}.
                item.level = {haptic.amplitude, haptic.amplitude};
                break;
            }
            case engine::HapticKind::Emphasis: {
                auto& item = feedback.Add<engine::HapticEmphasisItem>();
                item.amplitude = haptic.amplitude;
                item.frequency = haptic.frequency;
                break;
            }
            case engine::HapticKind::Preset:
                feedback.Add<engine::HapticPresetItem>().preset = haptic.preset;
                break;
            case engine::HapticKind::Continuous: {
                auto& item = feedback.Add<engine::HapticContinuousItem>();
                item.amplitude = haptic.amplitude;
                item.frequency = haptic.frequency;
                item.duration = haptic.duration;
                break;
            }
        }
    }
    // Zero or a negative amplitude adds no shake item.
    if (shake > 0) {
        auto& item = feedback.Add<engine::CameraShakeItem>();
        item.amplitude = shake;
    }
}

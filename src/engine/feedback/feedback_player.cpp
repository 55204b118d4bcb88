/*
 * Plays and stops a scene object's feedback, looking the services up anew on each call and timing
 * the cool-down by the audio clock.
 */
#include "engine/feedback/feedback_player.h"

#include "engine/audio/audio_system.h"
#include "engine/scene/world.h"

namespace engine {

FeedbackServices FeedbackPlayer::Services() const {
    // Audio is required, so PlayFeedbacks uses its pointer unchecked; the other two may be null.
    return {&world().service<AudioSystem>(), world().TryService<HapticsHook>(),
            world().TryService<CameraImpulseSink>()};
}

bool FeedbackPlayer::PlayFeedbacks(Vec3 position, float intensity) {
    if (!isActiveAndEnabled())
        return false;
    FeedbackServices services = Services();
    return feedback_.Play(services, services.audio->time(), position, intensity);
}

bool FeedbackPlayer::PlayFeedbacks() {
    return PlayFeedbacks(transform().position(), 1.0f);
}

void FeedbackPlayer::StopFeedbacks() {
    if (awake())
        feedback_.Stop(Services());
}

}  // namespace engine

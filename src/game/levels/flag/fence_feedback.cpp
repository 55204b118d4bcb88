// The flag's celebration plays its fence feedback from here, away from the particle headers.
#include "engine/feedback/feedback_player.h"
#include "engine/scene/scene_object.h"

void PlayFenceFeedback(engine::SceneObject* holder) {
    if (holder == nullptr)
        return;
    if (auto* feedback = holder->GetBehaviour<engine::FeedbackPlayer>())
        feedback->PlayFeedbacks();
}

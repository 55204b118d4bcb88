#pragma once
// The feedback player behaviour: a feedback on a scene object, played through the world's services.
//
// Promises:
// - Plays through the AudioSystem service (required; its absence is reported as a missing service) and, when
//   registered, the HapticsHook and CameraImpulseSink services, looked up at each play.
// - The cool-down runs on the audio system's real time, so it keeps running while the game is paused.
// - A player that is not active and enabled plays nothing. Disabling or destroying it stops what it started.

#include "engine/feedback/feedback.h"
#include "engine/scene/behaviour.h"

namespace engine {

class FeedbackPlayer final : public Behaviour {
public:
    FeedbackPlayer() = default;
    explicit FeedbackPlayer(std::string name) : feedback_(std::move(name)) {}

    Feedback& feedback() { return feedback_; }
    const Feedback& feedback() const { return feedback_; }
    template <class Item>
    Item* FirstItem() const {
        return feedback_.FirstItem<Item>();
    }

    // At a point with an intensity; false when refused (cool-down, or not active and enabled).
    bool PlayFeedbacks(Vec3 position, float intensity);
    // With its own defaults: at its object's position, at full intensity.
    bool PlayFeedbacks();
    void StopFeedbacks();

protected:
    void OnDisable() override { StopFeedbacks(); }
    void OnDestroy() override { StopFeedbacks(); }
    unsigned hooks() const override { return kNone; }

private:
    FeedbackServices Services() const;

    Feedback feedback_;
};

}  // namespace engine

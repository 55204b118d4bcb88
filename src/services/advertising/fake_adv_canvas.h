#pragma once
// What this build shows in place of a rewarded advert: a screen plainly marked as a stand-in, with a fill that
// runs for three seconds of real time and a close button. It covers the game and takes every touch, and while it
// is up a Game time stopper holds the battle.

#include <functional>

#include "ecs/contexts.h"
#include "engine/core/object.h"
#include "engine/scene/behaviour.h"

namespace engine {
class SceneLoader;
class UiButton;
class UiImage;
class UiText;
}  // namespace engine

class LocalAdMediation;

namespace Adapters::AdMediation {

class FakeAdvCanvas final : public engine::Behaviour {
public:
    static constexpr float TotalTime = 3.0f;
    static constexpr const char* kTemplate = "ads/ads_fake_advert";

    engine::Ref<engine::UiImage> fillProcess;
    engine::Ref<engine::UiText> timerLabel;
    engine::Ref<engine::UiButton> btnClose;
    std::function<void()> OnRewardOk;
    std::function<void()> OnReject;

    void Bind(engine::FieldBinder& b) override;
    float remaining() const { return remaining_; }

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;
    unsigned hooks() const override { return kUpdate; }

private:
    void ShowTime();
    float remaining_ = TotalTime;
    bool done_ = false;
    GameEntity stopper_;
};

// Puts the stand-in up whenever the local mediation shows an advert and takes it down when the advert ends; its
// close button closes the advert early.
void AttachFakeAdvCanvas(LocalAdMediation& ads, engine::SceneLoader& scenes);

}  // namespace Adapters::AdMediation

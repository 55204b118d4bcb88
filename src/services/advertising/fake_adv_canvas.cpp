/*
 * Runs a short countdown on a canvas and ties that canvas to the mediation's show hooks. Awake
 * sets the starting state and creates the stopper entity, and Update counts down on unscaled time.
 * The close button or the countdown ends it, whichever sets done_ first. AttachFakeAdvCanvas
 * creates the canvas when a show starts and removes what is left of it when the show ends.
 */
#include "services/advertising/fake_adv_canvas.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "core/views/scene_parts.h"
#include "core/views/view_registry.h"
#include "engine/scene/scene_loader.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/world.h"
#include "engine/time/frame_clock.h"
#include "engine/ui/button.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_text.h"
#include "services/advertising/local_ad_mediation.h"

namespace Adapters::AdMediation {

void FakeAdvCanvas::Bind(engine::FieldBinder& b) {
    b.Field("fillProcess", fillProcess);
    b.Field("timerLabel", timerLabel);
    b.Field("btnClose", btnClose);
}

void FakeAdvCanvas::Awake() {
    engine::Ref<FakeAdvCanvas> self(this);
    if (btnClose)
        btnClose->onClick.push_back([self] {
            if (!self || self->done_)
                return;
            self->done_ = true;
            if (self->OnReject)
                self->OnReject();
            self->world().Destroy(self->object());
        });
    remaining_ = TotalTime;
    if (fillProcess)
        fillProcess->SetFillAmount(0);
    ShowTime();
    stopper_ = world().service<ViewRegistry>().contexts().game.CreateEntity();
    stopper_.isTimeStopper(true);
}

void FakeAdvCanvas::Update() {
    if (done_)
        return;
    // A frame longer than the time left stops at 0: with 0.02 left and a 0.05 frame, the fill ends
    // at exactly 1.
    remaining_ = std::clamp(remaining_ - world().service<engine::FrameClock>().unscaledDeltaTime(), 0.0f, TotalTime);
    if (fillProcess)
        fillProcess->SetFillAmount(std::clamp(1.0f - remaining_ / TotalTime, 0.0f, 1.0f));
    ShowTime();
    if (remaining_ <= 0) {
        done_ = true;
        if (OnRewardOk)
            OnRewardOk();
        world().Destroy(object());
    }
}

void FakeAdvCanvas::ShowTime() {
    // Rounded up, so 2.1 seconds left reads 3, and 0 appears only when the time is out.
    scene_parts::SetText(timerLabel, std::to_string(static_cast<int>(std::ceil(remaining_))));
}

void FakeAdvCanvas::OnDestroy() {
    stopper_.Destroy();
}

void AttachFakeAdvCanvas(LocalAdMediation& ads, engine::SceneLoader& scenes) {
    auto shown = std::make_shared<engine::Ref<engine::SceneObject>>();
    ads.onShowStarted = [&ads, &scenes, shown] {
        engine::SceneObject& canvas = scenes.Instantiate(FakeAdvCanvas::kTemplate);
        *shown = engine::Ref<engine::SceneObject>(&canvas);
        if (auto* view = canvas.GetBehaviourInChildren<FakeAdvCanvas>(true))
            // The advert's own clock pays; the stand-in only closes it early.
            view->OnReject = [&ads] { ads.CloseEarly(); };
    };
    ads.onShowEnded = [shown] {
        // The canvas may have destroyed itself already, by its button or its own countdown.
        if (*shown)
            (*shown)->world().Destroy(**shown);
        *shown = {};
    };
}

}  // namespace Adapters::AdMediation

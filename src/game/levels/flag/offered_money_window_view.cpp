/*
 * Two things drive this window through values on its UI entity: activity plays the opening and
 * closing tweens, while reward ready and money offered show or hide the contents. Button clicks
 * write back to the same entity, so a click closes the window through the activity listener rather
 * than directly. Init sets the hidden state that the tweens start from and registers the
 * listeners.
 */
#include "game/levels/flag/offered_money_window_view.h"

#include "core/views/scene_parts.h"
#include "engine/ecs/members.h"
#include "engine/scene/world.h"
#include "engine/tween/transform_tweens.h"
#include "engine/tween/tween_manager.h"
#include "engine/ui/button.h"
#include "engine/ui/ui_image.h"

void OfferedMoneyWindowView::Bind(engine::FieldBinder& b) {
    MonoBehAdv::Bind(b);
    b.Field("RejectButton", RejectButton);
    b.Field("RejectButtonAppearanceTime", RejectButtonAppearanceTime);
    b.Field("AcceptButton", AcceptButton);
    b.Field("OfferedMoneyWindow", OfferedMoneyWindow);
    b.Field("scaledRoot", scaledRoot);
    b.Field("backLightEffect", backLightEffect);
    b.Field("backGround", backGround);
}

void OfferedMoneyWindowView::Init(UiEntity entity) {
    UIScreen::Init(entity);
    // Scale 0 and alpha 0 are the closed state and match the start of both tweens, so nothing
    // shows before the first opening.
    if (engine::SceneObject* root = scaledRoot.get())
        root->transform().SetLocalScale(engine::Vec3(0.0f));
    if (engine::UiImage* image = backGround.get())
        image->SetAlpha(0);
    entity.AddUIOfferedMoneyWindow(engine::Ref<OfferedMoneyWindowView>(this));
    entity.AddVendorUIActivity(false);
    entity.AddUIRewardReady(false);
    entity.AddAvailableMoneyOffered(false);
    entity.AddVendorUIActivityListener(*this);
    entity.AddUIRewardReadyListener(*this);
    entity.AddAvailableMoneyOfferedListener(*this);
    if (engine::UiButton* accept = AcceptButton.get())
        accept->onClick.push_back([entity] {
            // Readiness is read at the click, not when the window opened. When ready is true, the
            // accept event is set and activity becomes false, which closes the window; when it is
            // false, activity stays true and the window remains open.
            const bool ready = entity.uIRewardReady().value;
            entity.isAcceptOfferedMoneyEvent(ready);
            entity.ReplaceVendorUIActivity(!ready);
        });
    if (engine::UiButton* reject = RejectButton.get())
        reject->onClick.push_back([entity] {
            entity.isRejectOfferedMoneyEvent(true);
            entity.ReplaceVendorUIActivity(false);
        });
    SetRejectShown(false);
}

void OfferedMoneyWindowView::OnVendorUIActivity(UiEntity, bool value) {
    if (value)
        Open();
    engine::TweenManager& tweens = world().service<engine::TweenManager>();
    // Built on first use and then kept. SetAutoKill(false) lets the finished tween run backwards
    // for closing, and reaching the start again calls Closed.
    if (!openCloseTween && scaledRoot) {
        openCloseTween =
            engine::tweens::Scale(tweens, scaledRoot->transform(), engine::Vec3(1.0f), 0.2f, engine::Ease::Linear);
        openCloseTween.SetAutoKill(false).SetTarget(transform()).OnRewind([this] { Closed(); });
    }
    if (!alphaBackGroundTween && backGround) {
        engine::Ref<engine::UiImage> image = backGround;
        // Same length and easing as the scale tween, so they move together: after 0.1 of the 0.2
        // seconds alpha is 0.175 and scale is 0.5.
        alphaBackGroundTween = tweens.Value<float>(0.0f, 0.35f, 0.2f, engine::Ease::Linear, [image](float a) {
            if (image)
                image->SetAlpha(a);
        });
        alphaBackGroundTween.SetAutoKill(false).SetTarget(transform());
    }
    if (value) {
        openCloseTween.PlayForward();
        alphaBackGroundTween.PlayForward();
    } else {
        openCloseTween.PlayBackwards();
        alphaBackGroundTween.PlayBackwards();
    }
}

// Closing leaves no screen open; the game screen comes back without the Game state being raised again.
void OfferedMoneyWindowView::Closed() {
    // Another screen may have become current while the closing tween ran, and it must not be
    // replaced by the game screen.
    if (UIScreen::currentOpenScreen(world()) != this)
        return;
    UiContext& ui = registry().contexts().ui;
    for (UiEntity screen : Members(ui, UiMatcher::UIGameScreen))
        if (auto* view = dynamic_cast<UIScreen*>(registry().LinkedView(ViewContext::Ui, screen.id()))) {
            view->Open();
            return;
        }
}

void OfferedMoneyWindowView::OnUIRewardReady(UiEntity, bool value) {
    // Shares ShowOffer with OnAvailableMoneyOffered, so whichever value changed last decides what
    // is shown.
    ShowOffer(value);
}

void OfferedMoneyWindowView::OnAvailableMoneyOffered(UiEntity, bool value) {
    ShowOffer(value);
}

void OfferedMoneyWindowView::ShowOffer(bool value) {
    SetAcceptInteractable(value);
    scene_parts::Show(OfferedMoneyWindow, value);
    scene_parts::Show(backLightEffect, value);
}

void OfferedMoneyWindowView::SetAcceptInteractable(bool value) {
    scene_parts::SetInteractable(AcceptButton, value);
}

void OfferedMoneyWindowView::SetRejectShown(bool value) {
    scene_parts::Show(RejectButton, value);
}

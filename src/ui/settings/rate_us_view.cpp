#include "ui/settings/rate_us_view.h"

#include "core/views/scene_parts.h"
#include "engine/core/log.h"
#include "engine/platform/device.h"
#include "engine/platform/preference_store.h"
#include "engine/scene/field_binder.h"
#include "engine/scene/world.h"
#include "engine/tween/transform_tweens.h"
#include "engine/ui/button.h"
#include "engine/ui/ui_image.h"
#include "ui/settings/settings_views.h"

void RateUsView::Bind(engine::FieldBinder& b) {
    UIScreen::Bind(b);
    b.Field("EnableStarColor", EnableStarColor);
    b.Field("DisableStarColor", DisableStarColor);
    b.Field("ButtonRateUs", ButtonRateUs);
    b.Field("StarsParent", StarsParent);
    b.Field("rateUSWindow", rateUSWindow);
    b.Field("storeIdentifier", storeIdentifier);
}

void RateUsView::Init(UiEntity entity) {
    UIScreen::Init(entity);
    HideWindow();
    scene_parts::SetInteractable(ButtonRateUs, false);
    registry().contexts().state.CreateEntity().AddAnyRateUSListener(*this);
    // Each star tells its own place; the engine has no notion of a selected object to ask.
    if (engine::SceneObject* stars = StarsParent.get()) {
        engine::Ref<RateUsView> self(this);
        for (int i = 0; i < stars->transform().childCount(); ++i)
            if (auto* star = stars->transform().child(i).object().GetBehaviour<engine::UiButton>())
                star->onClick.push_back([self, i] {
                    if (RateUsView* view = self.get())
                        view->ObjectOIndex(i);
                });
    }
}

// The card waits folded to nothing while it is away. The interface is laid out before the frame's rules run, so
// a card left at full size would show whole for the frame it opens in, before its pop starts from nothing.
// A pop cut short by a close is stopped too: its tween runs on unscaled time and would go on opening the hidden card.
void RateUsView::HideWindow() {
    if (scale_.IsActive())
        scale_.Pause();
    if (engine::SceneTransform* window = rateUSWindow.get())
        window->SetLocalScale({0, 0, 0});
}

void RateUsView::OnAnyRateUS(StateEntity) {
    object().SetActive(true);
    engine::SceneTransform* window = rateUSWindow.get();
    auto* tweens = world().TryService<engine::TweenManager>();
    if (window == nullptr || tweens == nullptr)
        return;
    window->SetLocalScale({0, 0, 0});
    if (!scale_.IsActive()) {
        scale_ = engine::tweens::Scale(*tweens, *window, {1, 1, 1}, 0.2f, engine::Ease::InFlash);
        scale_.SetUnscaled(true).SetAutoKill(false).SetLink(engine::Ref<engine::Object>(&object()));
        scale_.Pause();
    }
    scale_.Restart();
}

void RateUsView::PaintStars(int upTo) {
    engine::SceneObject* stars = StarsParent.get();
    if (stars == nullptr)
        return;
    for (int i = 0; i < stars->transform().childCount(); ++i)
        if (auto* image = stars->transform().child(i).object().GetBehaviour<engine::UiImage>())
            image->color = i <= upTo ? EnableStarColor : DisableStarColor;
}

void RateUsView::ObjectOIndex(int index) {
    scene_parts::SetInteractable(ButtonRateUs, true);
    _startObjectIndex = index;
    PaintStars(_startObjectIndex);
}

std::string RateUsView::StoreLink() const {
    return "market://details?id=" + storeIdentifier;
}

void RateUsView::ClickToRateUs() {
    if (_startObjectIndex > 1) {
        if (auto* device = world().TryService<engine::Device>())
            device->OpenUrl(StoreLink());
        else
            engine::Log::Warning("cannot open the store page {}: this device opens no links", StoreLink());
    }
    if (auto* prefs = world().TryService<engine::PreferenceStore>())
        prefs->SetString(SettingsScreen::kRateUsKey, kUsed);
    registry().contexts().ui.CreateEntity().requestSettingsDisableButton(true);
    ResetRateUsWindow();
}

void RateUsView::CLoseTab() {
    _startObjectIndex = -1;
    ResetRateUsWindow();
}

void RateUsView::ResetRateUsWindow() {
    object().SetActive(false);
    HideWindow();
    scene_parts::SetInteractable(ButtonRateUs, false);
    PaintStars(-1);
    Contexts& contexts = registry().contexts();
    auto* prefs = world().TryService<engine::PreferenceStore>();
    AnalyticEntity report = contexts.analytic.CreateEntity();
    report.isRateUsAnalytic(true);
    report.AddRateUsReasonAnalytics(prefs != nullptr ? prefs->GetString(SettingsScreen::kPlaceRateUsKey) : "");
    report.AddRateUsResultAnalytics(_startObjectIndex + 1);
    GameEntity profile = contexts.game.userDataEntity();
    if (!profile.null())
        profile.isRateUsOpening(false);
}

/*
 * Drives the boot as two coroutines joined by a callback: Boot settles the identity and the
 * preferences and hands StartGame to the consent step, then StartGame starts the label's animation
 * and LoadGame. Start fetches AppRun first, because everything after it goes through run_. The
 * identity, the consent step and the ads setter may each be absent, and the boot then goes on
 * without them.
 */
#include "core/app/preview_scene.h"

#include "core/app/app_run.h"
#include "core/app/identity/application_identity.h"
#include "core/views/scene_parts.h"
#include "engine/app/runtime.h"
#include "engine/core/log.h"
#include "engine/platform/platform.h"
#include "engine/resources/asset_pack.h"
#include "engine/resources/resources.h"
#include "engine/scene/scene_loader.h"
#include "engine/scene/world.h"
#include "engine/tween/tween_manager.h"

void PreviewScene::Start() {
    run_ = &world().service<AppRun>();
    StartCoroutine(Boot());
}

engine::Coroutine PreviewScene::Boot() {
    // Stays empty when there is no identity service, which leads to the same branch as a failed
    // request.
    std::optional<Tolvan::Application::Identity::IdentityResult> identity;
    if (run_->identity != nullptr)
        co_await run_->identity->RequestAsync(identity);
    if (identity && identity->IsSuccess()) {
        engine::Log::Info("Application Id : {}", identity->Result());
        run_->tools.SetAppSetID(identity->Result());
    } else {
        // The identity library has logged why; the services go without a user identifier.
        run_->tools.SetAppSetID("");
    }

    engine::PreferenceStore& prefs = run_->runtime.platform().prefs();
    // A stored "version" marks the preferences as prepared. It is written after the wipe, because
    // DeleteAll would erase it too and the next start would wipe the player's data again.
    if (prefs.GetString("version").empty()) {
        prefs.DeleteAll();
        prefs.SetString("version", "v.1.0");
    }

    // The consent step may finish later, so the callback holds a Ref and tests it before use
    // instead of capturing this.
    engine::Ref<PreviewScene> self(this);
    auto finished = [self] {
        if (self)
            self->StartGame(false);
    };
    if (run_->consent != nullptr)
        run_->consent->StartFlow(finished);
    else
        finished();
}

void PreviewScene::StartGame(bool /*value*/) {
    // Without a consent step the ads setter is told false.
    if (run_->setAdsHasUserConsent)
        run_->setAdsHasUserConsent(run_->consent != nullptr && run_->consent->GdprConsent());
    SequenceAnimation();
    StartCoroutine(LoadGame());
}

engine::Coroutine PreviewScene::LoadGame() {
    // The label shows a frame before the pack is read.
    co_await engine::NextFrame();
    engine::Runtime& runtime = run_->runtime;
    std::shared_ptr<engine::AssetPack> pack;
    try {
        pack = runtime.resources().OpenPack(kLevelPack);
    } catch (const std::exception& error) {
        engine::Log::Error("The level pack {} cannot be loaded: {}", kLevelPack, error.what());
        // The animation has to stop before the failure text is set, or its next callback would
        // overwrite it with a "Loading" text.
        if (_sequence)
            _sequence->Kill();
        _sequence.reset();
        SetText(kPackFailedText);
        co_return;
    }
    // Kept in AppRun, not in this object, which belongs to the boot scene that the Single load
    // replaces.
    run_->MyLoadedAssetBundle = std::move(pack);
    runtime.scenes().LoadScene(kGameScene, engine::SceneLoadMode::Single,
                               [&runtime](engine::Scene&) { runtime.tweens().KillAll(false); });
}

void PreviewScene::SequenceAnimation() {
    // Built once and then only restarted. One round shows four texts for 0.2 s each, 0.8 s in all,
    // and -1 loops it without end.
    if (!_sequence) {
        engine::Ref<PreviewScene> self(this);
        auto show = [self](const char* text) {
            return [self, text] {
                if (self)
                    self->SetText(text);
            };
        };
        engine::Sequence sequence = run_->runtime.tweens().CreateSequence();
        sequence.AppendCallback(show("Loading"))
            .AppendInterval(0.2f)
            .AppendCallback(show("Loading."))
            .AppendInterval(0.2f)
            .AppendCallback(show("Loading.."))
            .AppendInterval(0.2f)
            .AppendCallback(show("Loading..."))
            .AppendInterval(0.2f);
        sequence.SetLoops(-1, engine::LoopType::Restart);
        _sequence = sequence;
    }
    _sequence->Restart(true);
}

void PreviewScene::SetText(const char* text) {
    scene_parts::SetText(_loadingText, text);
}

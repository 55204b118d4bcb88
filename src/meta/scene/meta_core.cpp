/*
 * Drives the village's rules through the scene's life cycle, drawing contexts, configs and tweens
 * from the world's services. Awake must come first, as Start and Update use the contexts and
 * systems it sets up.
 */
#include "meta/scene/meta_core.h"

#include "core/app/app_run.h"
#include "core/configs/meta_config.h"
#include "core/views/scene_parts.h"
#include "engine/scene/field_binder.h"
#include "engine/scene/world.h"
#include "engine/tween/tween_manager.h"
#include "meta/scene/meta_systems.h"
#include "meta/scene/meta_views.h"

// Defined here, where MetaSystems is a complete type; the unique pointer needs that to delete it,
// and the header only declares the class.
MetaCore::MetaCore() = default;
MetaCore::~MetaCore() = default;

void MetaCore::Bind(engine::FieldBinder& binder) {
    binder.Field("LoadingScreen", LoadingScreen);
}

void MetaCore::Awake() {
    AppRun& run = world().service<AppRun>();
    contexts_ = &run.contexts;
    const MetaConfig& config = run.configs.GetConfig<MetaConfig>();
    auto& tweens = world().service<engine::TweenManager>();
    {
        const auto building = run.BuildingLists();
        systems_ = std::make_unique<MetaSystems>(
            *contexts_, MetaSystemsSettings{config, run.configs.GetConfig<MetaBattlePassConfig>(), tweens, world()});
    }
    run.TallyRules(*systems_);
    scene_parts::Show(LoadingScreen, true);
    MetaContext& meta = contexts_->meta;
    engine::Ref<engine::SceneObject> screen = LoadingScreen;
    engine::Sequence reveal = tweens.CreateSequence();
    reveal.AppendInterval(config.SceneTransitionDuration);
    // Hiding the screen and announcing completion share one callback, so the rules never hear of
    // completion while the screen is still up.
    reveal.AppendCallback([screen, &meta] {
        scene_parts::Show(screen, false);
        meta.CreateEntity().isMetaLoadingCompletionEvent(true);
    });
    meta::VillageTween(reveal);
}

void MetaCore::Start() {
    // Views receive their entities before Initialize, so the initializing rules already find them.
    // A scene without the schema, or with empty entries in it, still starts.
    if (auto* schema = world().FindBehaviour<MetaRootSchema>(true)) {
        for (const engine::Ref<MonoBehAdvMeta>& view : schema->MetaObjects)
            if (view)
                view->Init(contexts_->meta.CreateEntity());
    }
    systems_->Initialize();
}

void MetaCore::Update() {
    systems_->Execute();
    systems_->Cleanup();
}

void MetaCore::OnDestroy() {
    // Nothing to tear down if Awake never built the rules.
    if (systems_)
        systems_->TearDown();
}

void MetaCore::SendPlayTimeAnalytic(bool) {}

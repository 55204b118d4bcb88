/*
 * Assembles one run of the game and drives it from start to end. Create builds the runtime first,
 * then the run's state, identity, services and consent, and links them through raw pointers, world
 * services and callbacks. Boot then loads the first scene, RunFrame is called once per frame, and
 * Shutdown unloads the scenes before closing the runtime. Because so many links are non-owning,
 * the order of creation here and of the members in the class both matter.
 */
#include "root/application.h"

#include "core/app/app_events_forwarding.h"
#include "core/app/app_run.h"
#include "core/app/identity/application_identity.h"
#include "core/app/identity/local_identity_provider.h"
#include "core/configs/game_config.h"
#include "core/views/view_registry.h"
#include "ecs/contexts.h"
#include "engine/app/presenter.h"
#include "engine/audio/audio_system.h"
#include "engine/platform/platform.h"
#include "engine/resources/resources.h"
#include "engine/scene/scene_loader.h"
#include "engine/scene/world.h"
#include "engine/time/frame_clock.h"
#include "root/behaviours.h"
#include "root/game_configs_catalog.h"
#include "root/top_lists.h"
#include "services/advertising/fake_adv_canvas.h"
#include "services/consent/user_consent_manager.h"
#include "services/local_services.h"

namespace identity = Tolvan::Application::Identity;

engine::Result<std::unique_ptr<Application>> Application::Create(const ApplicationOptions& options) {
    // A copy, because the vital keys are replaced below, whatever the caller had put there;
    // options_ keeps the caller's own values.
    engine::RuntimeOptions runtimeOptions = options.runtime;
    // A file that lost the player's progress while its backup holds it is damaged, not a new game.
    runtimeOptions.vitalPrefsKeys = {GameConfig::PlayerDataKey};
    auto runtime = engine::Runtime::Create(runtimeOptions);
    if (!runtime)
        return runtime.error();
    // The constructor is private, which rules out make_unique. From here on, an early return
    // destroys a partly built application, so its destructor must cope with members that are still
    // null.
    std::unique_ptr<Application> app(new Application());
    app->options_ = options;
    app->contexts_ = std::make_unique<Contexts>();
    app->runtime_ = std::move(runtime.value());
    engine::Runtime& rt = *app->runtime_;
    // Without debug the game hears no keyboard.
    rt.platform().input().SetKeysEnabled(options.debug);

    app->run_ = std::make_unique<AppRun>(rt, *app->contexts_);
    // The links between views and entities, which every view's Init needs.
    app->views_ = std::make_unique<ViewRegistry>(*app->contexts_, rt.world());
    AppRun& run = *app->run_;
    run.debug = options.debug;
    run.ruleTally = options.ruleTally;
    RegisterGameCatalogs(run.configs);
    // The list is built only when asked for, from the run passed in, so each call yields a new set
    // of systems.
    run.buildTopList = [](AppRun& r) -> std::unique_ptr<engine::ecs::Systems> {
        return std::make_unique<GameCoreSystems>(r.contexts, r);
    };
    app->identityProvider_ = std::make_unique<identity::LocalIdentityProvider>(rt.platform().dataFolder());
    // Three layers wrap each other, the innermost holding a plain reference to the provider.
    // identityProvider_ is declared before identity_, so it is destroyed after it.
    app->identity_ = std::make_unique<identity::ApplicationIdentity>(
        std::make_unique<identity::PlatformIdentity>(
            std::make_unique<identity::ProviderIdentity>(*app->identityProvider_, rt.dates())),
        rt.dates());
    run.identity = app->identity_.get();
    app->localServices_ = std::make_unique<LocalServices>(
        rt.platform().dataFolder(), ParseLocalAdvertAnswer(options.adverts), &rt.platform().device());
    try {
        // A throw while the consent manager is built becomes an error result, so callers of Create
        // have one kind of failure to handle here. The closure copies the revenue handle instead
        // of capturing the application.
        app->consent_ = std::make_unique<Lumbrel::UserConsentManager>(Lumbrel::UserConsentManager::Services{
            rt.platform().prefs(), rt.resources(), &rt.scenes(), &rt.platform().device(), options.debug,
            options.acceptConsentWhenShown, [revenue = app->localServices_->revenue] {
                revenue->GrantConsents();
                revenue->SetAnalyticsCollectionEnabled(true);
            }});
    } catch (const std::exception& error) {
        return engine::Error{error.what()};
    }
    run.consent = app->consent_.get();
    // The settings screen opens the consent screens again.
    rt.world().SetService<Lumbrel::UserConsentManager>(app->consent_.get());
    rt.world().SetService<LocalServices>(app->localServices_.get());
    Adapters::AdMediation::AttachFakeAdvCanvas(app->localServices_->ads, rt.scenes());
    // This keeps the address of a member of localServices_, which is declared first in the class
    // and therefore outlives the run that holds the callback.
    run.setAdsHasUserConsent = [ads = &app->localServices_->ads](bool consent) { ads->SetHasUserConsent(consent); };

    rt.world().SetService<AppRun>(&run);
    // Configs and scenes name sounds by their file below sounds/.
    rt.resources().assets().Register<engine::AudioClip>("sound", [&rt](std::string_view name) -> engine::AudioClip* {
        std::string file = "sounds/" + std::string(name);
        // The name "hit" is looked up as "sounds/hit" with the extension ".sound"; when there is
        // no such file the answer is null and no load is tried.
        if (!rt.resources().Exists(file, ".sound"))
            return nullptr;
        return rt.audio().LoadClip(rt.resources().Locate(file, ".sound")).get();
    });
    RegisterGameBehaviours(rt.behaviours());
    // Without a window no presenter is made and onDraw stays unset, so the run goes on without
    // drawing.
    if (engine::Window* window = rt.platform().window()) {
        try {
            app->presenter_ = std::make_unique<engine::Presenter>(rt, false);
        } catch (const std::exception& error) {
            return engine::Error{error.what()};
        }
        engine::Presenter* presenter = app->presenter_.get();
        // The presenter is captured as a raw pointer, which is why Shutdown clears onDraw before
        // it frees the presenter.
        rt.onDraw = [&rt, presenter, window] {
            presenter->Draw(rt.screenSize(), static_cast<float>(rt.clock().time()));
            window->SwapBuffers();
        };
    }
    rt.onAppEvent = [&rt](const engine::AppEvent& event) { ForwardAppEventToGameCore(rt.world(), event); };
    return app;
}

Application::~Application() {
    Shutdown();
}

void Application::Boot() {
    runtime_->scenes().LoadScene(options_.firstScene);
}

bool Application::RunFrame() {
    bool goOn = runtime_->RunFrame();
    // Answers are handed out after the frame, even after the one that ends the run. Adverts and
    // consent go by unscaled time, so a paused or slowed game does not hold them up.
    identityProvider_->Deliver();
    localServices_->Deliver(runtime_->clock().unscaledTime());
    consent_->Tick(runtime_->clock().unscaledDeltaTime());
    return goOn;
}

void Application::Shutdown() {
    // The destructor calls this too, so a second call does nothing, and neither does a call on an
    // application that never received its runtime.
    if (shutDown_ || !runtime_)
        return;
    shutDown_ = true;
    // Destroying the scenes runs the root's tear-down pass before the store is saved.
    engine::World& world = runtime_->world();
    // The scenes are gathered before the first is unloaded, so the loop never indexes a list that
    // unloading may change.
    std::vector<engine::Scene*> scenes;
    scenes.reserve(static_cast<std::size_t>(world.sceneCount()));
    for (int i = 0; i < world.sceneCount(); ++i)
        scenes.push_back(&world.scene(i));
    for (engine::Scene* scene : scenes)
        world.UnloadScene(*scene);
    // This is the runtime's own frame, not Application::RunFrame, so no service answers are
    // delivered during tear-down.
    runtime_->RunFrame();
    runtime_->Shutdown();
    // The presenter's GL objects go while the window's context still lives.
    runtime_->onDraw = nullptr;
    presenter_.reset();
}

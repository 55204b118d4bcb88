#pragma once
// One run of the game: the engine, the entity contexts, the run's state and the boot's services, made together
// and torn down together, so a second boot in the same process starts from nothing.

#include <memory>
#include <string>

#include "engine/app/runtime.h"
#include "engine/platform/result.h"

class AppRun;
class Contexts;
class ViewRegistry;
namespace engine {
class Presenter;
namespace ecs {
class RuleTally;
}
}  // namespace engine
namespace Lumbrel {
class UserConsentManager;
}
struct LocalServices;
namespace Tolvan::Application::Identity {
class ApplicationIdentity;
class LocalIdentityProvider;
}  // namespace Tolvan::Application::Identity

struct ApplicationOptions {
    engine::RuntimeOptions runtime;
    bool debug = false;
    // The first scene; the boot scene unless a test starts elsewhere.
    std::string firstScene = "Boot";
    // How the local advert service answers: watch, close, fail or none.
    std::string adverts = "watch";
    // The consent window is accepted as soon as it shows, as a scripted player would.
    bool acceptConsentWhenShown = false;
    // Counts the work of every rule of the scenes' top lists; it must outlive the application (see AppRun).
    engine::ecs::RuleTally* ruleTally = nullptr;
};

class Application {
public:
    static engine::Result<std::unique_ptr<Application>> Create(const ApplicationOptions& options);
    ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    engine::Runtime& runtime() { return *runtime_; }
    AppRun& run() { return *run_; }
    Contexts& contexts() { return *contexts_; }
    Tolvan::Application::Identity::LocalIdentityProvider& identityProvider() { return *identityProvider_; }

    // Loads the first scene.
    void Boot();
    // One frame, then the answers that arrived for it; false once the application should end.
    bool RunFrame();
    // Tears the scenes down, saves and releases the data folder.
    void Shutdown();

private:
    Application() = default;

    ApplicationOptions options_;
    // Outlives the contexts, whose adapters hold on to it.
    std::unique_ptr<LocalServices> localServices_;
    std::unique_ptr<Contexts> contexts_;
    std::unique_ptr<class ContextsInstallation> installation_;
    std::unique_ptr<engine::Runtime> runtime_;
    std::unique_ptr<AppRun> run_;
    // Which view each entity is linked to, for this run; it goes before the world it serves.
    std::unique_ptr<ViewRegistry> views_;
    std::unique_ptr<Tolvan::Application::Identity::LocalIdentityProvider> identityProvider_;
    std::unique_ptr<Tolvan::Application::Identity::ApplicationIdentity> identity_;
    std::unique_ptr<Lumbrel::UserConsentManager> consent_;
    std::unique_ptr<engine::Presenter> presenter_;
    bool shutDown_ = false;
};

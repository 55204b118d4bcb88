#pragma once
// Everything one run of the application keeps beyond a scene: the configs, the shared helpers' state, the focus
// and pause subscribers, the level pack the boot opened, and the hooks the layers above fill. The application
// owns it and registers it on the world, so a test can boot, quit and boot again from nothing.

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "core/configs/configs_catalogs_manager.h"
#include "core/tools/game_tools_state.h"
#include "engine/core/object.h"
#include "engine/ecs/rule_tally.h"
#include "engine/scene/behaviour.h"

class Contexts;

namespace engine {
class AssetPack;
class Runtime;
namespace ecs {
class Systems;
}  // namespace ecs
}  // namespace engine

namespace Tolvan::Application::Identity {
class ApplicationIdentity;
}

// A list of callbacks taking one bool. Subscribing swaps the list whole, so it is safe from any thread; raising
// happens on the main thread and calls a copy.
class AppSignal {
public:
    using Callback = std::function<void(bool)>;
    std::uint64_t Subscribe(Callback callback);
    void Unsubscribe(std::uint64_t id);
    bool empty() const;
    void Raise(bool value) const;

private:
    struct Entry {
        std::uint64_t id;
        Callback callback;
    };
    mutable std::mutex mutex_;
    std::shared_ptr<const std::vector<Entry>> entries_ = std::make_shared<const std::vector<Entry>>();
    std::uint64_t next_ = 1;
};

// The consent step of the boot: runs once and calls back; the answer is read afterwards.
class IConsentFlow {
public:
    virtual ~IConsentFlow() = default;
    virtual void StartFlow(std::function<void()> onFlowFinished) = 0;
    virtual bool GdprConsent() const = 0;
};

class AppRun {
public:
    AppRun(engine::Runtime& run, Contexts& runContexts) : runtime(run), contexts(runContexts) {}

    engine::Runtime& runtime;
    Contexts& contexts;
    ConfigsCatalogsManager configs;
    GameTools::RunState tools;
    AppSignal AppFocus;
    AppSignal AppPause;
    // The level pack, opened by the boot and read by the level loaders for the whole run.
    std::shared_ptr<engine::AssetPack> MyLoadedAssetBundle;
    // Debug builds add the debug templates and hear the keyboard.
    bool debug = false;

    // Filled by the root: the game scene's top system list.
    std::function<std::unique_ptr<engine::ecs::Systems>(AppRun&)> buildTopList;
    // Where the scenes' top lists count the work of their rules, when someone asks (the playtest's census of the
    // rules that ran); a player's run has none.
    engine::ecs::RuleTally* ruleTally = nullptr;
    // Attaches the tally, if there is one, to a scene's top list, watching this run's contexts.
    void TallyRules(engine::ecs::Systems& list);
    // Held while a scene's top list is made, so the rules that do their work as they are made count it.
    engine::ecs::RuleTally::Building BuildingLists();
    // Filled by the root: the boot's identity request and consent flow.
    Tolvan::Application::Identity::ApplicationIdentity* identity = nullptr;
    IConsentFlow* consent = nullptr;
    // Filled by the advertising adapter: hands it the player's consent before the game scene loads.
    std::function<void(bool)> setAdsHasUserConsent;
};

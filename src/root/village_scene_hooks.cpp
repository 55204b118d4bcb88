/*
 * Builds the callbacks through which the village switch loads and unloads its scene and turns the
 * game's canvas and cameras on or off. They hold a reference to the runtime alone and look up
 * scenes, canvas and cameras again on each call, so no pointer outlives a scene change. The
 * runtime must therefore outlive the returned hooks.
 */
#include "root/village_scene_hooks.h"

#include "core/app/app_run.h"
#include "core/common/ui_camera_view.h"
#include "engine/app/runtime.h"
#include "engine/camera/camera.h"
#include "engine/core/log.h"
#include "engine/scene/scene_loader.h"
#include "engine/scene/world.h"
#include "engine/ui/canvas.h"
#include "game/levels/camera/game_camera_view.h"

namespace {

constexpr const char* kVillageScene = "Meta";
constexpr const char* kGameScene = "Main";
constexpr const char* kGameInterface = "UIRoot";

// A scene that is already unloading counts as absent, so villageLoaded turns false at once and
// unloadVillage cannot ask for the same unload twice.
engine::Scene* LiveScene(engine::World& world, const char* name) {
    engine::Scene* scene = world.FindScene(name);
    return scene != nullptr && !scene->unloading() ? scene : nullptr;
}

}  // namespace

VillageSceneHooks MakeVillageSceneHooks(AppRun& run) {
    engine::Runtime& rt = run.runtime;
    VillageSceneHooks hooks;
    hooks.villageLoaded = [&rt] { return LiveScene(rt.world(), kVillageScene) != nullptr; };
    // A load that throws is logged and goes no further: onLoaded is called only from the loader's
    // own callback.
    hooks.loadVillage = [&rt](std::function<void()> onLoaded) {
        try {
            rt.scenes().LoadScene(kVillageScene, engine::SceneLoadMode::Additive,
                                  [onLoaded = std::move(onLoaded)](engine::Scene&) { onLoaded(); });
        } catch (const std::exception& error) {
            engine::Log::Error("The village cannot be loaded: {}", error.what());
        }
    };
    hooks.unloadVillage = [&rt] {
        if (engine::Scene* village = LiveScene(rt.world(), kVillageScene))
            rt.world().UnloadScene(*village);
    };
    // A missing scene, root object or canvas ends the lookup quietly.
    hooks.setGameInterfaceEnabled = [&rt](bool enabled) {
        engine::Scene* game = LiveScene(rt.world(), kGameScene);
        engine::SceneObject* root = game != nullptr ? game->FindRoot(kGameInterface) : nullptr;
        if (engine::Canvas* canvas = root != nullptr ? root->GetBehaviour<engine::Canvas>() : nullptr)
            canvas->SetEnabled(enabled);
    };
    hooks.setGameCamerasActive = [&rt](bool active) {
        if (engine::Camera* camera = GameCameraView::Camera(rt.world()))
            camera->object().SetActive(active);
        if (engine::Camera* camera = UICameraView::Camera(rt.world()))
            camera->object().SetActive(active);
    };
    return hooks;
}

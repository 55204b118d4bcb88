#pragma once
// One run of the engine: the machine, the world and every engine service, stepped one frame at a time.
//
// Promises:
// - A frame is a fixed 1/60 s step, scaled by the clock's time scale; real time only paces a windowed run. The
//   order is: platform events and input -> interface layout and pointer routing -> fixed step -> behaviours'
//   update -> tweens, agents, animators, particles -> late update, cameras -> destroyed objects go -> draw -> sound
//   -> the store's save tick.
// - Everything before drawing runs with no window and no sound device, so a headless run plays the same game.
// - A headless run reads a simulated calendar that starts from a fixed date and moves only with frames; the same
//   seed and the same touches give the same run.
// - Services are registered on the world before anything wakes; they live as long as the runtime.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/platform/app_events.h"
#include "engine/platform/result.h"
#include "engine/platform/window.h"

namespace engine {

class AnimationLibrary;
class AnimatorManager;
class AudioSystem;
class CameraManager;
class BehaviourRegistry;
class DateTimeSource;
class FrameClock;
class Navigation;
class ParticleLibrary;
class ParticleManager;
class PhysicsScene;
class Platform;
class PrefsWriter;
class Random;
class Resources;
class SceneLoader;
class SimulatedDateTimeSource;
class SimulatedInput;
class TweenManager;
class PortraitSprites;
class UiSpriteSet;
class UiEventSystem;
class World;
class WorldCanvasClearance;
namespace render {
class ModelLibrary;
class MaterialLibrary;
}  // namespace render

struct RuntimeOptions {
    // No window, no sound device, simulated input and calendar.
    bool headless = false;
    WindowOptions window;
    // Where prefs.json and the other files of the player live; empty for the user's data folder.
    std::filesystem::path dataFolder;
    // The preference keys that hold what the player would lose: a file that lost one is taken as damaged where its
    // backup still holds it.
    std::vector<std::string> vitalPrefsKeys;
    // Where the store's snapshots go; the data folder's prefs.json when null. Lets a test see each write as it starts.
    std::shared_ptr<PrefsWriter> prefsWriter;
    // The game's one random source; tweens and other purely visual noise take a seed of their own.
    std::uint32_t seed = 1;
    // Physics layers that make the walkable area and those that cut obstacles out of it.
    std::vector<std::string> walkableLayers{"GroundCube", "Ground"};
    std::vector<std::string> obstacleLayers{"Obstacle"};
    // Headless runs only: where the simulated calendar starts (kept in the data folder between runs).
    std::string startDateUtc = "2026-01-05T09:00:00Z";
    // Headless runs only: the language and region the simulated device reports.
    std::string locale = "en-US";
    // The assets folder; empty to look next to the executable and above it.
    std::filesystem::path assetsFolder;
};

class Runtime {
public:
    static constexpr float kFrameSeconds = 1.0f / 60.0f;

    static Result<std::unique_ptr<Runtime>> Create(const RuntimeOptions& options);
    ~Runtime();
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    Platform& platform() { return *platform_; }
    World& world() { return *world_; }
    FrameClock& clock() { return *clock_; }
    Random& random() { return *random_; }
    TweenManager& tweens() { return *tweens_; }
    AudioSystem& audio() { return *audio_; }
    PhysicsScene& physics() { return *physics_; }
    Navigation& navigation() { return *navigation_; }
    UiEventSystem& ui() { return *ui_; }
    Resources& resources() { return *resources_; }
    // Behaviour types that scene files may name; register them before loading a scene.
    BehaviourRegistry& behaviours() { return *behaviours_; }
    SceneLoader& scenes() { return *scenes_; }
    AnimatorManager& animators() { return *animators_; }
    ParticleManager& particles() { return *particles_; }
    CameraManager& cameras() { return *cameras_; }
    AnimationLibrary& animations() { return *animationLibrary_; }
    ParticleLibrary& effects() { return *particleLibrary_; }
    render::MaterialLibrary& materials() { return *materialLibrary_; }
    render::ModelLibrary& models() { return *modelLibrary_; }
    // The interface's sprites, painted without GL; scene files name them.
    const UiSpriteSet& sprites() const { return *sprites_; }
    PortraitSprites& portraits() { return *portraits_; }
    const std::filesystem::path& assetsFolder() const { return assetsFolder_; }
    const DateTimeSource& dates() const { return *dates_; }
    // Headless runs only (null otherwise): the finger and the calendar that a driver moves.
    SimulatedInput* simulatedInput() { return simulatedInput_.get(); }
    SimulatedDateTimeSource* simulatedDates() { return simulatedDates_; }

    bool headless() const { return headless_; }
    // Screen size in pixels: the window's drawable, or the requested size when headless.
    Vec2 screenSize() const { return screenSize_; }
    // Headless runs change their "window" size here (a driver's resize).
    void SetScreenSize(Vec2 size);

    // Called with every application event of a frame, before the frame's update.
    std::function<void(const AppEvent&)> onAppEvent;
    // Called to draw, windowed runs only, after the end of frame, in every frame that is shown (below).
    std::function<void()> onDraw;
    // Whether the last frame was one to show: not one in which a scene was loaded after the update pass, which
    // would show that scene before it ran (its screens not yet hidden, its views not yet set). The window then
    // keeps the frame before. Kept in headless runs too, for a driver to see what a window would have shown.
    bool frameShown() const { return frameShown_; }

    // Runs one frame; false once the application was asked to quit.
    bool RunFrame();
    bool quitRequested() const { return quitRequested_; }
    std::int64_t frameCount() const;

    // Saves what is left (the preference store) and releases the data folder.
    void Shutdown();

private:
    Runtime() = default;

    bool headless_ = false;
    bool quitRequested_ = false;
    bool frameShown_ = false;
    bool shutDown_ = false;
    Vec2 screenSize_{540.0f, 960.0f};

    std::unique_ptr<Platform> platform_;
    std::unique_ptr<FrameClock> clock_;
    std::unique_ptr<Random> random_;
    std::unique_ptr<DateTimeSource> dates_;
    SimulatedDateTimeSource* simulatedDates_ = nullptr;
    std::unique_ptr<SimulatedInput> simulatedInput_;
    std::unique_ptr<AudioSystem> audio_;
    std::unique_ptr<TweenManager> tweens_;
    std::unique_ptr<Resources> resources_;
    std::unique_ptr<BehaviourRegistry> behaviours_;
    std::unique_ptr<AnimationLibrary> animationLibrary_;
    std::unique_ptr<ParticleLibrary> particleLibrary_;
    std::unique_ptr<render::MaterialLibrary> materialLibrary_;
    std::unique_ptr<render::ModelLibrary> modelLibrary_;
    std::unique_ptr<UiSpriteSet> sprites_;
    std::unique_ptr<PortraitSprites> portraits_;
    std::filesystem::path assetsFolder_;
    std::unique_ptr<AnimatorManager> animators_;
    std::unique_ptr<ParticleManager> particles_;
    std::unique_ptr<CameraManager> cameras_;
    // The world goes before the services its behaviours reach.
    std::unique_ptr<PhysicsScene> physics_;
    std::unique_ptr<Navigation> navigation_;
    std::unique_ptr<World> world_;
    std::unique_ptr<UiEventSystem> ui_;
    std::unique_ptr<WorldCanvasClearance> clearance_;
    std::unique_ptr<SceneLoader> scenes_;
};

}  // namespace engine

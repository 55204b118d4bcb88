/*
 * Builds an engine run, steps it frame by frame and closes it. Create makes the platform first,
 * then the services, the assets and the world, and last hands the world plain pointers to services
 * the runtime owns. A failed step returns an Error, and the half-built runtime is then destroyed
 * through Shutdown. RunFrame passes one fixed time step through input, interface, world, tweens,
 * agents, animators, particles and cameras in an order where later steps read what earlier ones
 * moved. The screen size and the simulated calendar are shared between these stages; the calendar
 * is read in Create, advanced in RunFrame and written back in Shutdown.
 */
#include "engine/app/runtime.h"

#include <string>

#include "engine/anim/animation_assets.h"
#include "engine/anim/animator_manager.h"
#include "engine/audio/audio_system.h"
#include "engine/camera/camera.h"
#include "engine/camera/camera_manager.h"
#include "engine/core/log.h"
#include "engine/nav/navigation.h"
#include "engine/particles/particle_assets.h"
#include "engine/particles/particle_manager.h"
#include "engine/physics/capsule_mover.h"
#include "engine/physics/physics_scene.h"
#include "engine/platform/assets.h"
#include "engine/platform/platform.h"
#include "engine/platform/prefs_file.h"
#include "engine/platform/simulated_input.h"
#include "engine/render/material_library.h"
#include "engine/render/model_library.h"
#include "engine/resources/resources.h"
#include "engine/scene/behaviour_registry.h"
#include "engine/scene/scene_loader.h"
#include "engine/scene/world.h"
#include "engine/time/calendar.h"
#include "engine/time/date_time_source.h"
#include "engine/time/frame_clock.h"
#include "engine/time/random.h"
#include "engine/tween/tween_manager.h"
#include "engine/ui/hud_clearance.h"
#include "engine/ui/portrait_sprites.h"
#include "engine/ui/text_picture.h"
#include "engine/ui/ui_event_system.h"
#include "engine/ui/ui_registration.h"
#include "engine/ui/ui_sprites.h"
#include "engine/ui/world_canvas_rays.h"

namespace engine {

namespace {

// Lives in the data folder: Create reads it and Shutdown replaces it, so both must use the same
// name.
constexpr const char* kSimulatedClockFile = "simulated_clock.txt";

// Turns layer names into a bit mask by setting the bit at each index the world returns: indexes 3
// and 8 give 0x108. The index must stay below 32, the width of the shifted value. The world must
// exist first, as the indexes are its own.
LayerMask LayersNamed(World& world, const std::vector<std::string>& names) {
    LayerMask mask;
    for (const std::string& name : names)
        mask.bits |= 1U << world.AddLayer(name);
    return mask;
}

// The switch has no default, so a compiler can warn when a new touch phase is left out. A value
// outside the listed phases falls through to Cancelled, which ends a press rather than starting
// one.
PointerPhase ToPointerPhase(TouchPhase phase) {
    switch (phase) {
        case TouchPhase::Began:
            return PointerPhase::Began;
        case TouchPhase::Moved:
            return PointerPhase::Moved;
        case TouchPhase::Stationary:
            return PointerPhase::Stationary;
        case TouchPhase::Ended:
            return PointerPhase::Ended;
        case TouchPhase::Cancelled:
            return PointerPhase::Cancelled;
    }
    return PointerPhase::Cancelled;
}

// What each camera shows, for the animators that leave parts no camera sees unposed.
void TellAnimatorsTheViews(const CameraManager& cameras, AnimatorManager& animators) {
    // RunFrame calls this twice a frame, so the earlier views are dropped first; otherwise the
    // second call would add to places the cameras have already left.
    animators.ClearViews();
    for (const Camera* camera : cameras.enabledCameras()) {
        const CameraRenderInfo info = camera->renderInfo();
        // A camera whose mask has no bits shows no layer, so it gives the animators no view. The
        // product applies the view first and then the projection, taking world positions to clip
        // space.
        if (info.cullingMask.bits != 0)
            animators.AddView(info.projection * info.view, info.cullingMask);
    }
}

}  // namespace

// Order matters here: each step uses objects made above it. An early return destroys the partly
// filled runtime, so whatever Shutdown touches must cope with members that are still null.
Result<std::unique_ptr<Runtime>> Runtime::Create(const RuntimeOptions& options) {
    std::unique_ptr<Runtime> runtime(new Runtime());
    runtime->headless_ = options.headless;

    PlatformOptions platformOptions;
    platformOptions.headless = options.headless;
    platformOptions.window = options.window;
    platformOptions.dataFolder = options.dataFolder;
    platformOptions.vitalPrefsKeys = options.vitalPrefsKeys;
    platformOptions.prefsWriter = options.prefsWriter;
    platformOptions.locale = options.locale;
    auto platform = Platform::Create(platformOptions);
    if (!platform)
        return platform.error();
    runtime->platform_ = std::move(platform.value());

    runtime->clock_ = std::make_unique<FrameClock>();
    runtime->random_ = std::make_unique<Random>(options.seed);
    if (options.headless) {
        // The calendar of a headless run goes on from where the last run in this data folder stopped.
        auto file = runtime->platform_->dataFolder() / kSimulatedClockFile;
        // The start date is used only when the data folder has no calendar yet. With a calendar
        // already there, options.startDateUtc is ignored and the run takes the stored date.
        if (!std::filesystem::exists(file))
            if (const std::string error = ReplaceFileWhole(file, options.startDateUtc + "\n"); !error.empty())
                return Error{"cannot start the simulated calendar: " + error};
        try {
            auto dates = std::make_unique<SimulatedDateTimeSource>(SimulatedDateTimeSource::FromFile(file));
            // The plain pointer is taken before the move and stays valid, since moving a
            // unique_ptr changes the owner but not the object. It is null in windowed runs and
            // also when reading the file throws, in which case Shutdown leaves that file as it
            // was.
            runtime->simulatedDates_ = dates.get();
            runtime->dates_ = std::move(dates);
        } catch (const std::exception& error) {
            return Error{error.what()};
        }
        runtime->simulatedInput_ = std::make_unique<SimulatedInput>(runtime->platform_->input());
        // With no window to measure, the requested size stands in for the drawable's.
        runtime->screenSize_ = {static_cast<float>(options.window.size.width),
                                static_cast<float>(options.window.size.height)};
    } else {
        runtime->dates_ = std::make_unique<SystemDateTimeSource>();
        WindowSize size = runtime->platform_->window()->drawableSize();
        runtime->screenSize_ = {static_cast<float>(size.width), static_cast<float>(size.height)};
    }

    AudioSystem::Options audioOptions;
    audioOptions.openDevice = !options.headless;
    runtime->audio_ = std::make_unique<AudioSystem>(audioOptions);
    // Shakes and other looks draw from a seed of their own, so they never move the game's random source.
    runtime->tweens_ = std::make_unique<TweenManager>(options.seed ^ 0x9e3779b9U);
    runtime->tweens_->SetErrorHandler([](const std::exception& error) { Log::Exception(error, "a tween callback"); });

    std::filesystem::path assets = options.assetsFolder;
    // A folder given in the options is used as it is; the search runs only for an empty path, and
    // finding nothing fails the whole creation.
    if (assets.empty()) {
        auto found = FindAssetsFolder();
        if (!found)
            return Error{"cannot find the game's assets folder next to the program or above it"};
        assets = *found;
    }
    runtime->assetsFolder_ = assets;
    runtime->resources_ = std::make_unique<Resources>(assets);
    runtime->behaviours_ = std::make_unique<BehaviourRegistry>();
    RegisterAnimationBehaviours(*runtime->behaviours_);
    RegisterParticleBehaviours(*runtime->behaviours_);
    RegisterCameraBehaviours(*runtime->behaviours_);
    RegisterPhysicsBehaviours(*runtime->behaviours_);
    RegisterUiBehaviours(*runtime->behaviours_);
    render::RegisterRenderBehaviours(*runtime->behaviours_);
    runtime->modelLibrary_ = std::make_unique<render::ModelLibrary>(assets / "models");
    // The generated set is completed with the text pictures before it is registered with the
    // assets.
    runtime->sprites_ = UiSpriteSet::Generate();
    LoadTextPictures(*runtime->sprites_, assets / "sprites");
    runtime->portraits_ = std::make_unique<PortraitSprites>();
    RegisterUiSprites(runtime->resources_->assets(), *runtime->sprites_, runtime->portraits_.get());
    runtime->animationLibrary_ = std::make_unique<AnimationLibrary>();
    runtime->particleLibrary_ = std::make_unique<ParticleLibrary>();
    runtime->materialLibrary_ = std::make_unique<render::MaterialLibrary>();
    // Each of these folders may be absent, which leaves its library without loaded files. A folder
    // that exists but fails to load stops the creation with the exception's text.
    try {
        if (std::filesystem::is_directory(assets / "clips"))
            runtime->animationLibrary_->LoadFolder(assets / "clips");
        if (std::filesystem::is_directory(assets / "effects"))
            runtime->particleLibrary_->LoadFolder(assets / "effects");
        if (std::filesystem::is_directory(assets / "materials"))
            runtime->materialLibrary_->LoadFolder(assets / "materials");
    } catch (const std::exception& error) {
        return Error{error.what()};
    }
    runtime->animationLibrary_->RegisterWith(runtime->resources_->assets());
    runtime->particleLibrary_->RegisterWith(runtime->resources_->assets());
    runtime->materialLibrary_->RegisterWith(runtime->resources_->assets());
    runtime->animators_ = std::make_unique<AnimatorManager>();
    runtime->animators_->SetErrorHandler(
        [](const std::exception& error, const Animator&) { Log::Exception(error, "an animation event"); });
    runtime->particles_ = std::make_unique<ParticleManager>();
    runtime->particles_->SetErrorHandler(
        [](const std::exception& error, const ParticleEffect&) { Log::Exception(error, "a particle callback"); });
    runtime->cameras_ = std::make_unique<CameraManager>();

    runtime->world_ = std::make_unique<World>();
    World& world = *runtime->world_;
    world.SetErrorHandler([](const std::exception& error, const Behaviour& where, const char* hook) {
        Log::Exception(error, fmt::format("{} of a behaviour on '{}'", hook, where.object().name()));
    });
    runtime->physics_ = std::make_unique<PhysicsScene>();
    // The layer masks come from this world, so the world has to be made before the navigation. The
    // navigation is also handed the physics scene, which is declared before it and therefore
    // destroyed after it.
    runtime->navigation_ = std::make_unique<Navigation>(*runtime->physics_, LayersNamed(world, options.walkableLayers),
                                                        LayersNamed(world, options.obstacleLayers));
    runtime->ui_ = std::make_unique<UiEventSystem>(world);
    runtime->clearance_ = std::make_unique<WorldCanvasClearance>();
    UseWorldCameras(*runtime->ui_, *runtime->cameras_);
    runtime->scenes_ = std::make_unique<SceneLoader>(world, *runtime->resources_, *runtime->behaviours_);

    // Ownership stays with the runtime: the world receives only raw pointers. A new service must
    // be registered here, before the runtime is returned and any scene can be loaded.
    world.SetService<Platform>(runtime->platform_.get());
    world.SetService<PreferenceStore>(&runtime->platform_->prefs());
    world.SetService<Device>(&runtime->platform_->device());
    world.SetService<InputState>(&runtime->platform_->input());
    world.SetService<FrameClock>(runtime->clock_.get());
    world.SetService<Random>(runtime->random_.get());
    world.SetService<DateTimeSource>(runtime->dates_.get());
    world.SetService<AudioSystem>(runtime->audio_.get());
    world.SetService<TweenManager>(runtime->tweens_.get());
    world.SetService<UiSpriteSet>(runtime->sprites_.get());
    world.SetService<PortraitSprites>(runtime->portraits_.get());
    world.SetService<PhysicsScene>(runtime->physics_.get());
    world.SetService<Navigation>(runtime->navigation_.get());
    world.SetService<UiEventSystem>(runtime->ui_.get());
    runtime->ui_->TrackFromStart();
    world.SetService<Resources>(runtime->resources_.get());
    world.SetService<SceneLoader>(runtime->scenes_.get());
    world.SetService<BehaviourRegistry>(runtime->behaviours_.get());
    world.SetService<AnimatorManager>(runtime->animators_.get());
    world.SetService<render::ModelLibrary>(runtime->modelLibrary_.get());
    world.SetService<ParticleManager>(runtime->particles_.get());
    world.SetService<CameraManager>(runtime->cameras_.get());
    // The camera manager is registered a second time under this type, so code that asks only for
    // the sink reaches the same object.
    world.SetService<CameraImpulseSink>(runtime->cameras_.get());
    return runtime;
}

// Covers runs never shut down by hand as well as a Create that failed halfway; after an explicit
// Shutdown this call does nothing.
Runtime::~Runtime() {
    Shutdown();
}

// Only stores the size. RunFrame hands it to the layouts and the cameras, and in a windowed run
// the next resize event replaces it.
void Runtime::SetScreenSize(Vec2 size) {
    screenSize_ = size;
}

std::int64_t Runtime::frameCount() const {
    return clock_->frameCount();
}

// A quit request does not cut the frame short: the remaining steps still run and only the return
// value turns false. The flag is not cleared here, so later calls return false too.
bool Runtime::RunFrame() {
    for (const AppEvent& event : platform_->BeginFrame()) {
        if (event.type == AppEventType::QuitRequested)
            quitRequested_ = true;
        if (event.type == AppEventType::Resized)
            screenSize_ = {static_cast<float>(event.width), static_cast<float>(event.height)};
        // The quit flag and screen size are set before the callback, so a handler already sees the
        // new values. The check is needed because calling an empty std::function throws.
        if (onAppEvent)
            onAppEvent(event);
    }

    // The step is the same however long the last frame really took, so a slow machine slows the
    // game instead of lengthening its steps. The clock moves before anything below reads its
    // deltas.
    clock_->BeginFrame(kFrameSeconds);
    world_->SetClock(clock_->time(), clock_->unscaledTime());
    // The calendar takes the plain step, not the clock's scaled delta: 3600 frames advance it by
    // about a minute even while game time is slowed.
    if (simulatedDates_ != nullptr)
        simulatedDates_->Advance(kFrameSeconds);

    ui_->Update(clock_->unscaledDeltaTime());
    // The layout comes before the pointer is routed, so a touch is tested against elements placed
    // for the current screen size. Without a touch, nothing is routed.
    ui_->Layout(screenSize_);
    InputState& input = platform_->input();
    if (input.touchCount() > 0)
        ui_->Process(ToPointerPhase(input.touch().phase), input.touch().position);

    world_->FixedUpdate();
    world_->Update();
    tweens_->Update(clock_->deltaTime(), clock_->unscaledDeltaTime());
    navigation_->Tick(clock_->deltaTime());
    // At this point the cameras have not had their own late update, so these views can be out of
    // date; the second call below corrects them.
    TellAnimatorsTheViews(*cameras_, *animators_);
    animators_->Update(clock_->deltaTime(), clock_->unscaledDeltaTime());
    particles_->Update(clock_->deltaTime(), clock_->unscaledDeltaTime());
    world_->LateUpdate();
    // The cameras follow the world's late update, so they see where behaviours left their objects
    // this frame. The size is set first so that a resize counts at once.
    cameras_->SetScreenSize(screenSize_.x, screenSize_.y);
    cameras_->LateUpdate(clock_->deltaTime(), clock_->unscaledDeltaTime());
    // The cameras have moved for this frame: what came into view on the way shows its pose in this very frame.
    TellAnimatorsTheViews(*cameras_, *animators_);
    animators_->PoseThoseComingIntoView();
    // The rules, tweens and animators of this frame have opened, moved and sized windows since the layout above,
    // which the pointer needed: laid out again, the frame is drawn with every element where they put it.
    ui_->Layout(screenSize_);
    // Needs both the final layout and the final camera positions, so it must stay after the two.
    clearance_->Keep(*ui_, *cameras_, screenSize_);
    world_->EndFrame();

    frameShown_ = world_->everySceneUpdated();
    // A frame that is not shown skips only the drawing; sound, the platform's end of frame and the
    // pacing go on.
    if (frameShown_ && !headless_ && onDraw)
        onDraw();
    audio_->Update(clock_->unscaledDeltaTime());
    platform_->EndFrame();
    // Headless runs skip the wait and go as fast as the machine can compute them.
    if (!headless_)
        platform_->pacer().WaitForNextFrame();
    return !quitRequested_;
}

void Runtime::Shutdown() {
    // The platform is null when its own creation failed, and then there is nothing to close. The
    // flag is set before the work, so a repeated call returns here.
    if (!platform_ || shutDown_)
        return;
    shutDown_ = true;
    if (simulatedDates_ != nullptr) {
        // Written as the preference store writes, so that a full disk or a run killed meanwhile leaves the previous
        // calendar whole rather than an empty file that the next run would refuse.
        const std::filesystem::path file = platform_->dataFolder() / kSimulatedClockFile;
        // Same form as Create writes for a first run: one UTC date and a line break. A failure is
        // only logged, so the platform is still shut down afterwards.
        const std::string error = ReplaceFileWhole(file, FormatIso8601Utc(simulatedDates_->UtcNow()) + "\n");
        if (!error.empty())
            Log::Warning("The simulated calendar could not be kept in {}: {}", file.string(), error);
    }
    // Comes last because the calendar above is still written into the data folder, which this call
    // releases.
    platform_->Shutdown();
}

}  // namespace engine

/*
 * Boots a game without a window, plays it through a simulated finger and records what went wrong.
 * A script step or a direct call ends in RunFrames, the one place where the driver moves the game
 * on and counts frames. Finger position, whether it is down and whether it holds the stick are
 * shared by the tapping, dragging and steering methods and must stay in step with the runtime's
 * input. Boot has to succeed before steps can run; a restart shuts the game down and boots it
 * again with the same settings. Failed steps and logged errors together decide the verdict.
 */
#include "driver/driver.h"

#include <fmt/format.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>

#include "core/common/game_time.h"
#include "driver/state_hash.h"
#include "driver/wav_capture.h"
#include "ecs/contexts.h"
#include "engine/app/presenter.h"
#include "engine/app/runtime.h"
#include "engine/audio/audio_system.h"
#include "engine/camera/camera.h"
#include "engine/camera/camera_manager.h"
#include "engine/core/log.h"
#include "engine/ecs/members.h"
#include "engine/platform/simulated_input.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/world.h"
#include "engine/time/date_time_source.h"
#include "engine/time/frame_clock.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/pointer.h"
#include "engine/ui/ui_event_system.h"
#include "engine/ui/ui_rect.h"

namespace playtest {

namespace {

using Json = nlohmann::ordered_json;

// A steer gives up after this much game time.
constexpr double kSteerLimitSeconds = 60.0;

// mkdtemp writes the chosen name over the X's in the string itself, so the pattern must be
// writable and is the folder's real path afterwards. A failure throws, and Boot turns that into a
// recorded failure.
std::filesystem::path MakeTemporaryFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "flagstead-playtest-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr)
        throw std::runtime_error("cannot make a temporary data folder");
    return pattern;
}

// An object counts as being under itself, since the walk starts at its own transform. A null
// object is under nothing.
bool IsUnder(const engine::SceneObject* object, const engine::SceneObject& ancestor) {
    for (const engine::SceneTransform* t = object ? &object->transform() : nullptr; t != nullptr; t = t->parent())
        if (&t->object() == &ancestor)
            return true;
    return false;
}

// A script may use a component's short name or its full class name. The first slot that matches
// wins, and -1 means there is none.
int SlotNamed(const engine::ecs::Context& context, std::string_view name) {
    for (int slot = 0; slot < context.slotCount(); ++slot)
        if (name == context.info().slots[slot].name || name == context.info().slots[slot].fullClassName)
            return slot;
    return -1;
}

// Compares an actual field value with the text of a script; false with a reason when they do not compare.
bool Compare(const Json& actual, const std::string& op, const std::string& expectedText, bool& holds,
             std::string& error) {
    if (actual.is_number()) {
        char* end = nullptr;
        const double expected = std::strtod(expectedText.c_str(), &end);
        // strtod stops at the first character it cannot use, so "3x" ends early and is refused. An
        // empty text would pass that test, because its start is also its end, and needs a check of
        // its own.
        if (expectedText.empty() || end != expectedText.c_str() + expectedText.size()) {
            error = fmt::format("'{}' is not a number", expectedText);
            return false;
        }
        const double value = actual.get<double>();
        // Floats are stored in single precision, so equality allows their rounding.
        const double tolerance = actual.is_number_float() ? 1e-5 * std::max(1.0, std::fabs(expected)) : 0.0;
        // Whole numbers get no tolerance. A float stored as 0.1 reads back as about 0.10000000149;
        // against an expected 0.1 the tolerance is 0.00001, so "==" holds and "<" and ">" do not.
        // For an expected 2000 the tolerance grows to 0.02.
        const bool equal = std::fabs(value - expected) <= tolerance;
        if (op == "==")
            holds = equal;
        else if (op == "!=")
            holds = !equal;
        else if (op == "<")
            holds = value < expected && !equal;
        else if (op == "<=")
            holds = value <= expected || equal;
        else if (op == ">")
            holds = value > expected && !equal;
        else
            holds = value >= expected || equal;
        return true;
    }
    Json expected;
    if (actual.is_boolean()) {
        if (expectedText != "true" && expectedText != "false") {
            error = fmt::format("'{}' is not true or false", expectedText);
            return false;
        }
        expected = expectedText == "true";
    } else if (actual.is_string()) {
        // A text may be written bare or as a quoted JSON string.
        const Json parsed = Json::parse(expectedText, nullptr, false);
        // A bare word such as abc is not JSON and is taken as it stands. A bare 12 parses as a
        // number, not a string, so the text "12" is compared; quotes around a text are removed by
        // the parse.
        expected = !parsed.is_discarded() && parsed.is_string() ? parsed : Json(expectedText);
    } else {
        expected = Json::parse(expectedText, nullptr, false);
        if (expected.is_discarded()) {
            error = fmt::format("'{}' is not a JSON value to compare with {}", expectedText, actual.dump());
            return false;
        }
    }
    if (op == "==" || op == "!=") {
        // Both operators share one line: "==" wants the values to match, "!=" wants the match to
        // be false.
        holds = (actual == expected) == (op == "==");
        return true;
    }
    if (actual.is_string()) {
        const auto& a = actual.get_ref<const std::string&>();
        const auto& b = expected.get_ref<const std::string&>();
        holds = op == "<" ? a < b : op == "<=" ? a <= b : op == ">" ? a > b : a >= b;
        return true;
    }
    // Booleans, null, arrays and objects get here when the operator asks for an order, which they
    // do not have in a script.
    error = fmt::format("'{}' does not order {}", op, actual.dump());
    return false;
}

}  // namespace

void GameSession::RunFrame() {
    runtime().RunFrame();
}

void GameSession::Shutdown() {
    runtime().Shutdown();
}

// Gives no point both when no camera is enabled and when the point lies behind the chosen one. A
// point in front but outside the screen's edges is still returned, so callers that need it on
// screen must check.
std::optional<engine::Vec2> GameSession::WorldToScreen(engine::Vec3 world) {
    // The first camera in drawing order, the shallowest (of equally deep ones the first enabled), found without
    // sorting a copy of the list: the stick asks it every frame it leans.
    const engine::Camera* first = nullptr;
    for (const engine::Camera* camera : runtime().cameras().enabledCameras())
        if (first == nullptr || camera->depth < first->depth)
            first = camera;
    if (first == nullptr)
        return std::nullopt;
    const engine::Vec3 screen = first->WorldToScreenPoint(world);
    if (screen.z <= 0)
        return std::nullopt;  // behind the camera
    return engine::Vec2(screen.x, screen.y);
}

// The contexts exist before the runtime is created. A failed start is thrown rather than kept as a
// half-made session, so a constructed session has a runtime.
RuntimeSession::RuntimeSession(const engine::RuntimeOptions& options) : contexts_(std::make_unique<Contexts>()) {
    auto runtime = engine::Runtime::Create(options);
    if (!runtime)
        throw std::runtime_error("the engine did not start: " + runtime.error().message);
    runtime_ = std::move(runtime.value());
}

// The world goes before the contexts its behaviours may still reach.
RuntimeSession::~RuntimeSession() {
    // Resetting it here, before the members are destroyed, keeps that order however the members
    // are declared.
    runtime_.reset();
}

bool IsAdvertsMode(std::string_view mode) {
    return mode == "watch" || mode == "close" || mode == "fail" || mode == "none";
}

// Climbs from the object to its root and puts each parent's name in front: a Button in a Panel in
// a Canvas gives "Canvas/Panel/Button".
std::string PathOf(const engine::SceneObject& object) {
    std::string path = object.name();
    for (const engine::SceneObject* o = object.parentObject(); o != nullptr; o = o->parentObject())
        path = fmt::format("{}/{}", o->name(), path);
    return path;
}

// The listener is in place before the first Boot and stays through restarts, so messages logged
// while booting and shutting down count too. It holds a pointer to this driver, which is why the
// destructor must remove it.
Driver::Driver(RunSettings settings, BootFn boot) : settings_(std::move(settings)), boot_(std::move(boot)) {
    logListener_ = engine::Log::AddListener([this](engine::LogLevel level, std::string_view) {
        if (level == engine::LogLevel::Error || level == engine::LogLevel::Exception)
            ++errors_;
        else if (level == engine::LogLevel::Warning)
            ++warnings_;
    });
}

// The game shuts down first: the runtime still writes into the data folder then, and what it logs
// is still counted. Only a folder that Boot made itself is deleted, never one given in the
// settings, and a failed deletion is ignored because a destructor must not throw.
Driver::~Driver() {
    ShutDown();
    engine::Log::RemoveListener(logListener_);
    if (ownsDataFolder_) {
        std::error_code ignored;
        std::filesystem::remove_all(settings_.dataFolder, ignored);
    }
}

bool Driver::Fail(int line, const std::string& message) {
    failures_.push_back(line > 0 ? fmt::format("line {}: {}", line, message) : message);
    return false;
}

bool Driver::Boot() {
    if (!IsAdvertsMode(settings_.adverts))
        return Fail(0, fmt::format("unknown adverts mode '{}'; use watch, close, fail or none", settings_.adverts));
    try {
        // The new folder is stored in the settings, so a later Boot by DoRestart finds it filled
        // in and goes on with the same saved data instead of starting afresh.
        if (settings_.dataFolder.empty()) {
            settings_.dataFolder = MakeTemporaryFolder();
            ownsDataFolder_ = true;
        }
        if (!settings_.shotsFolder.empty())
            std::filesystem::create_directories(settings_.shotsFolder);
    } catch (const std::exception& error) {
        return Fail(0, error.what());
    }
    engine::RuntimeOptions options;
    options.headless = true;
    options.seed = settings_.seed;
    options.dataFolder = settings_.dataFolder;
    options.window.size = {settings_.width, settings_.height};
    options.assetsFolder = settings_.assetsFolder;
    try {
        game_ = boot_(options, settings_);
    } catch (const std::exception& error) {
        game_.reset();
        return Fail(0, fmt::format("the game did not boot: {}", error.what()));
    }
    // The boot function may also report failure by returning nothing, without throwing.
    if (!game_)
        return Fail(0, "the game did not boot");
    if (!settings_.audioWav.empty()) {
        try {
            // The capture is made once and outlives a restart. Each boot brings a new runtime, so
            // it has to be attached to that runtime's audio every time.
            if (!wav_)
                wav_ = std::make_unique<WavCapture>(settings_.audioWav);
        } catch (const std::exception& error) {
            return Fail(0, error.what());
        }
        wav_->Attach(game_->runtime().audio());
    }
    return true;
}

engine::Runtime* Driver::runtime() {
    return game_ ? &game_->runtime() : nullptr;
}

// The driver's own presenter was built on the runtime and goes before it. The finger's state is
// cleared because the next runtime starts with no finger down. Calling this again without a game
// does no harm, as happens when the destructor follows a restart that did not boot.
void Driver::ShutDown() {
    presenter_.reset();
    if (game_)
        game_->Shutdown();
    game_.reset();
    pressed_ = false;
    holdingStick_ = false;
}

// The game is checked before each frame, and without one no frame is counted. The caps on waiting
// and steering are measured in frames_, so frames run past this method would not count towards
// them.
void Driver::RunFrames(int frames) {
    for (int i = 0; i < frames && game_; ++i) {
        game_->RunFrame();
        ++frames_;
    }
}

// Press and release each get a frame of their own, so the game runs once with the finger down and
// once with it up. The game must be running; callers check that. The result is always true, which
// lets callers join it to a point lookup with &&.
bool Driver::TapPointAt(engine::Vec2 point) {
    auto* finger = game_->runtime().simulatedInput();
    finger->Press(point);
    RunFrames(1);
    finger->Release();
    RunFrames(1);
    pressed_ = false;
    holdingStick_ = false;
    finger_ = point;
    return true;
}

// Finds where a finger must land to tap the named object. A panel element is taken at the middle
// of its bounds and must be on top there; an object without a UiRect is simply projected through
// the camera, with no test for what covers it. On failure the error says which of these conditions
// was not met.
std::optional<engine::Vec2> Driver::ScreenPointOf(const std::string& name, std::string& error) {
    engine::SceneObject* object = game_->runtime().world().FindObject(name);
    if (object == nullptr || !object->activeInHierarchy()) {
        error = fmt::format("no active object named '{}'", name);
        return std::nullopt;
    }
    if (auto* rect = object->GetBehaviour<engine::UiRect>()) {
        // Objects made since the last frame have no layout yet; laying out again is plain arithmetic.
        game_->runtime().ui().Layout(game_->runtime().screenSize());
        engine::Canvas* canvas = rect->canvas();
        if (canvas == nullptr) {
            error = fmt::format("'{}' is not on a canvas", name);
            return std::nullopt;
        }
        const engine::Rect bounds = rect->CanvasBounds();
        const engine::Vec2 centre{bounds.x + bounds.width * 0.5f, bounds.y + bounds.height * 0.5f};
        engine::Vec2 point = canvas->CanvasToScreen(centre);
        // A panel in the world is tapped where the camera shows it.
        if (canvas->mode == engine::Canvas::Mode::World) {
            const std::optional<engine::Vec2> shown = game_->WorldToScreen(canvas->CanvasToWorld(centre));
            if (!shown) {
                error = fmt::format("'{}' is on a panel in the world that no camera shows", name);
                return std::nullopt;
            }
            point = *shown;
        }
        // Only what a finger would reach counts: the object itself or something of its own must be on top there.
        const engine::Graphic* hit = game_->runtime().ui().Raycast(point);
        if (hit == nullptr || !IsUnder(&hit->object(), *object)) {
            error = fmt::format("'{}' is covered at ({:.0f}, {:.0f}) by {}", name, point.x, point.y,
                                hit ? "'" + hit->object().name() + "'" : std::string("nothing that takes touches"));
            return std::nullopt;
        }
        return point;
    }
    // The object's own position is used, not the middle of its shape.
    if (auto screen = game_->WorldToScreen(object->transform().position()))
        return screen;
    error = fmt::format("'{}' is a world object and no camera shows it", name);
    return std::nullopt;
}

// Returns the finger's offset from the stick's centre, at full reach. Angles run from the world's
// z axis towards x: a target along x with yaw 0 gives 90 degrees and the offset (reach, 0); with a
// yaw of 90 the same target gives 0 degrees and (0, reach).
engine::Vec2 Driver::StickOffsetTowards(engine::Vec3 hero, engine::Vec3 target) {
    // The stick turns the hero to its own angle plus the camera's yaw it keeps (the joystick's offset angle), so the
    // way to lean is the world's way less that yaw. Steering by the way the screen shows it would bend with the
    // camera's pitch and lens, and every change of framing would change where the hero walks.
    const engine::Vec3 offset = target - hero;
    // With the hero on the target there is no direction. The angle would come out as 0 less the
    // yaw and push the stick fully over, so it stays centred instead.
    if (glm::length(engine::Vec2{offset.x, offset.z}) < 1e-6f)
        return engine::Vec2(0.0f);
    float yaw = 0.0f;
    // Without a joystick that carries an offset angle the yaw stays 0; if several carry one, the
    // last counts.
    for (GameEntity joystick : Members(game_->contexts().game, GameMatcher::Joystick))
        if (joystick.hasJoystickOffsetAngle())
            yaw = joystick.joystickOffsetAngle().value;
    const float angle = std::atan2(offset.x, offset.z) - glm::radians(yaw);
    return engine::Vec2{std::sin(angle), std::cos(angle)} * game_->joystickReach(game_->runtime().screenSize());
}

// Asks for the hero's position on each call, so calling it frame after frame corrects the course
// as the hero moves. Without a hero it returns false, runs no frame and leaves the finger as it
// was.
bool Driver::HoldStickTowards(engine::Vec3 target) {
    if (!game_)
        return false;
    const auto hero = game_->heroPosition();
    if (!hero)
        return false;
    return HoldStickAlong(*hero, target);
}

// Only the ground direction between the two points matters; their distance does not change how far
// the stick leans. A lean of 0.5 moves the finger half the reach. The finger stays down
// afterwards, so whoever steers must call LiftFinger in the end.
bool Driver::HoldStickAlong(engine::Vec3 from, engine::Vec3 to, float lean) {
    if (!game_)
        return false;
    auto* finger = game_->runtime().simulatedInput();
    const engine::Vec2 centre = game_->joystickCentre(game_->runtime().screenSize());
    // Taking hold costs one frame on top of the one that leans, so the first call runs two frames
    // and later ones run one.
    if (!holdingStick_) {
        // The finger may be down somewhere else after a press step; it has to let go before it can
        // land on the stick.
        if (pressed_)
            finger->Release();
        // The stick takes hold where the finger lands, so it lands on the centre and then leans.
        finger->Press(centre);
        RunFrames(1);
        holdingStick_ = true;
        pressed_ = true;
    }
    finger_ = centre + StickOffsetTowards(from, to) * lean;
    finger->MoveTo(finger_);
    RunFrames(1);
    return true;
}

// With the finger already up, no frame runs. Otherwise one frame follows the release so that the
// game takes notice of it before the next touch.
void Driver::LiftFinger() {
    if (!game_ || !pressed_) {
        holdingStick_ = false;
        return;
    }
    game_->runtime().simulatedInput()->Release();
    pressed_ = false;
    holdingStick_ = false;
    RunFrames(1);
}

bool Driver::TapNamed(const std::string& name, std::string& error) {
    if (!game_) {
        error = "the game is not running";
        return false;
    }
    // The finger is lifted before the lookup, because lifting may run a frame and that frame can
    // move or cover the object.
    LiftFinger();
    auto point = ScreenPointOf(name, error);
    return point && TapPointAt(*point);
}

// Taps whatever lies at the point, without checking that something there takes touches. Without a
// game it does nothing.
void Driver::TapAt(engine::Vec2 point) {
    if (!game_)
        return;
    LiftFinger();
    TapPointAt(point);
}

// Gives the middle of an element on a screen canvas, whether or not something covers it or it is
// hidden. Elements on world panels and objects without a canvas give nothing.
std::optional<engine::Vec2> Driver::ScreenCentre(const engine::SceneObject& object) {
    if (!game_)
        return std::nullopt;
    auto* rect = object.GetBehaviour<engine::UiRect>();
    engine::Canvas* canvas = rect ? rect->canvas() : nullptr;
    if (canvas == nullptr || canvas->mode == engine::Canvas::Mode::World)
        return std::nullopt;
    game_->runtime().ui().Layout(game_->runtime().screenSize());
    const engine::Rect bounds = rect->CanvasBounds();
    return canvas->CanvasToScreen({bounds.x + bounds.width * 0.5f, bounds.y + bounds.height * 0.5f});
}

// Lists, by path, what a finger could tap right now. Each handler must pass the cheap checks first
// and then the same ray test that ScreenPointOf uses, at the middle of its bounds; a target whose
// middle is covered is left out even if an edge shows.
std::vector<std::string> Driver::TappableButtons() {
    std::vector<std::string> names;
    if (!game_)
        return names;
    engine::Runtime& runtime = game_->runtime();
    runtime.ui().Layout(runtime.screenSize());
    // Whatever answers a tap counts: the engine's buttons and the game's own tap targets such as the attack pad.
    std::vector<engine::IPointerClickHandler*> handlers;
    runtime.world().FindBehaviours(handlers);
    // The canvases are put in order once and handed to every ray below.
    const std::vector<engine::Canvas*> canvases = engine::CanvasesInDrawingOrder(runtime.world());
    for (engine::IPointerClickHandler* handler : handlers) {
        // The click interface is separate from Behaviour, so a cast across is needed to reach the
        // object.
        auto* behaviour = dynamic_cast<engine::Behaviour*>(handler);
        if (behaviour == nullptr)
            continue;
        // A handler that is no UiButton passes this check; only a button can be switched off here.
        if (auto* button = engine::BehaviourAs<engine::UiButton>(behaviour);
            button != nullptr && !button->IsInteractable())
            continue;
        engine::SceneObject& object = behaviour->object();
        // Nothing under a hidden object takes a hit, so the costly ray is spared for the ones that show.
        if (!object.activeInHierarchy())
            continue;
        auto* rect = object.GetBehaviour<engine::UiRect>();
        engine::Canvas* canvas = rect ? rect->canvas() : nullptr;
        if (canvas == nullptr || canvas->mode == engine::Canvas::Mode::World)
            continue;
        const engine::Rect bounds = rect->CanvasBounds();
        const engine::Vec2 point =
            canvas->CanvasToScreen({bounds.x + bounds.width * 0.5f, bounds.y + bounds.height * 0.5f});
        // A panel slid off the screen still answers a tap there, but no finger reaches it.
        const engine::Vec2 screen = runtime.screenSize();
        if (point.x < 0 || point.y < 0 || point.x > screen.x || point.y > screen.y)
            continue;
        const engine::Graphic* hit = runtime.ui().Raycast(point, canvases);
        if (hit != nullptr && IsUnder(&hit->object(), object)) {
            std::string path = PathOf(object);
            // Two handlers on one object, or siblings of the same name, share a path, and it is
            // listed once.
            if (std::find(names.begin(), names.end(), path) == names.end())
                names.push_back(std::move(path));
        }
    }
    return names;
}

// Leans the stick towards the target frame by frame until the hero is within the radius, the hero
// disappears or a limit is reached. Only the first counts as success.
bool Driver::DoSteer(const Steer& steer, std::string& error) {
    if (!game_->heroPosition()) {
        error = "steer: not available (there is no hero yet)";
        return false;
    }
    const double start = Now(game_->runtime().clock());
    bool reached = false;
    // A paused game never moves on in game time, so frames are capped too.
    const std::int64_t lastFrame = frames_ + static_cast<std::int64_t>(kSteerLimitSeconds * 60.0 * 4.0);
    // The frame cap is 60 * 60 * 4 = 14400, four times what the time limit takes at 60 frames a
    // second.
    while (Now(game_->runtime().clock()) - start < kSteerLimitSeconds && frames_ < lastFrame) {
        const auto hero = game_->heroPosition();
        if (!hero)
            break;
        const engine::Vec3 offset = steer.target - *hero;
        // Height is left out of the distance: from the origin, a target at (3, 10, 4) is 5 m away.
        if (glm::length(engine::Vec2(offset.x, offset.z)) <= steer.radius) {
            reached = true;
            break;
        }
        HoldStickTowards(steer.target);
    }
    // The finger comes up on failure as well, so the next step does not start with the hero still
    // walking.
    LiftFinger();
    if (!reached) {
        error = fmt::format("steer: the hero did not get within {} m of ({}, {}, {})", steer.radius, steer.target.x,
                            steer.target.y, steer.target.z);
        return false;
    }
    return true;
}

// Picks the one entity that holds the selector component, then compares one field of another of
// its components with the script's value. Names are resolved to slots first, so a misspelt
// component is reported as such and not as a missing entity.
bool Driver::DoExpect(const Expect& expect, std::string& error) {
    Contexts& contexts = game_->contexts();
    engine::ecs::Context* context = FindContext(contexts, expect.context);
    if (context == nullptr) {
        error = fmt::format("no context named '{}'", expect.context);
        return false;
    }
    const int selector = SlotNamed(*context, expect.selector);
    const int slot = SlotNamed(*context, expect.component);
    if (selector < 0 || slot < 0) {
        error = fmt::format("the {} context has no component '{}'", expect.context,
                            selector < 0 ? expect.selector : expect.component);
        return false;
    }
    std::vector<engine::ecs::EntityId> entities, selected;
    context->LiveEntities(entities);
    for (engine::ecs::EntityId e : entities)
        if (context->Has(e, selector))
            selected.push_back(e);
    // None or several would leave open which entity is meant, so both fail and the message gives
    // the number found.
    if (selected.size() != 1) {
        error = fmt::format("{} entities of the {} context hold {}; expected exactly one", selected.size(),
                            expect.context, expect.selector);
        return false;
    }
    if (!context->Has(selected[0], slot)) {
        error = fmt::format("the {} entity has no {}", expect.selector, expect.component);
        return false;
    }
    const Json json = ContextJson(contexts, *context, {.keepObjectIds = true});
    const std::uint64_t index = context->CreationIndex(selected[0]);
    // The JSON lists entities by creation index, not by id, so the index ties the selected entity
    // to its entry.
    Json components;
    for (const Json& entity : json["entities"])
        if (entity["index"].get<std::uint64_t>() == index)
            components = entity["components"];
    // The component is looked up by its slot's short name, since the script may have written the
    // full class name.
    const std::string name = context->info().slots[slot].name;
    if (!components.contains(name) || !components[name].is_object() || !components[name].contains(expect.field)) {
        error = fmt::format("{} has no plain field '{}'", expect.component, expect.field);
        return false;
    }
    const Json& actual = components[name][expect.field];
    bool holds = false;
    // Here the value could not be compared at all and Compare has already filled in the reason. A
    // comparison that merely does not hold gets its message below, with the actual value.
    if (!Compare(actual, expect.op, expect.value, holds, error))
        return false;
    if (!holds)
        error = fmt::format("expected {}.{} {} {}, got {}", expect.component, expect.field, expect.op, expect.value,
                            actual.dump());
    return holds;
}

bool Driver::DoDump(const Dump& dump, std::string& error) {
    // No context name means no single context was asked for, so there is nothing to look up.
    if (!dump.context.empty() && FindContext(game_->contexts(), dump.context) == nullptr) {
        error = fmt::format("no context named '{}'", dump.context);
        return false;
    }
    std::ofstream out(dump.file);
    out << EntitiesJson(game_->contexts(), dump.context, {.keepObjectIds = true}).dump(2) << '\n';
    // Tested after writing, so a file that could not be opened is caught here too.
    if (!out) {
        error = fmt::format("cannot write '{}'", dump.file);
        return false;
    }
    return true;
}

bool Driver::DoShot(const Shot& shot, std::string& error) {
    // Without a shots folder drawing is off and a shot is skipped, so the same script runs either way.
    if (settings_.shotsFolder.empty())
        return true;
    try {
        // A game with its own presenter draws with that one. Otherwise the driver makes one at the
        // first shot and keeps it for later shots until ShutDown.
        engine::Presenter* presenter = game_->presenter();
        if (presenter == nullptr) {
            if (!presenter_)
                presenter_ = std::make_unique<engine::Presenter>(game_->runtime(), true);
            presenter = presenter_.get();
        }
        presenter->SaveScreenshot(game_->runtime().screenSize(), static_cast<float>(Now(game_->runtime().clock())),
                                  settings_.shotsFolder / (shot.name + ".png"));
        return true;
    } catch (const std::exception& drawing) {
        error = fmt::format("shot {}: {}", shot.name, drawing.what());
        return false;
    }
}

bool Driver::DoRestart(const Restart& restart, std::string& error) {
    // The runtime writes the calendar into the data folder as it shuts down, so moving it first carries the time
    // away into the next boot.
    game_->runtime().simulatedDates()->Advance(restart.secondsAway);
    ShutDown();
    // Boot records its own failure, and Run would record the returned error again. The entry is
    // therefore taken back out: with 2 failures before, Boot adds a third, it becomes the error,
    // the list shrinks to 2, and Run adds it once with the script's line number.
    const std::size_t before = failures_.size();
    if (!Boot()) {
        error = failures_.back();
        failures_.resize(before);
        return false;
    }
    return true;
}

// Carries out one step and records at most one failure, with its line. Branches that cannot fail
// fall through to the final true; the others fill in the error and return false.
bool Driver::Run(const Step& step, int line) {
    if (!game_)
        return Fail(line, "the game is not running");
    std::string error;
    bool done = std::visit(
        [&](const auto& s) -> bool {
            using S = std::decay_t<decltype(s)>;
            if constexpr (std::is_same_v<S, WaitFrames>) {
                RunFrames(s.frames);
            } else if constexpr (std::is_same_v<S, WaitSeconds>) {
                const double until = Now(game_->runtime().clock()) + s.seconds;
                // A paused game (time scale 0) would never get there; give up after the same span in frames.
                const std::int64_t limit = frames_ + static_cast<std::int64_t>(std::ceil(s.seconds * 60.0)) * 100 + 1;
                // Frame times are added up in floating point, so a sum that falls a hair short of
                // the goal must not cost an extra frame; hence the 1e-9. The cap for a wait of 2 s
                // is 120 * 100 + 1 = 12001 frames from the start.
                while (game_ && Now(game_->runtime().clock()) + 1e-9 < until && frames_ < limit)
                    RunFrames(1);
                if (game_ && Now(game_->runtime().clock()) + 1e-9 < until) {
                    error = fmt::format("wait {}s: game time did not move on (paused?)", s.seconds);
                    return false;
                }
            } else if constexpr (std::is_same_v<S, TapPoint>) {
                return TapPointAt(s.point);
            } else if constexpr (std::is_same_v<S, TapObject>) {
                auto point = ScreenPointOf(s.name, error);
                return point && TapPointAt(*point);
            } else if constexpr (std::is_same_v<S, Press>) {
                game_->runtime().simulatedInput()->Press(s.point);
                pressed_ = true;
                // A scripted press is not a hold on the stick, even if it lands there; a later
                // steer lets go and takes hold anew.
                holdingStick_ = false;
                finger_ = s.point;
                RunFrames(1);
            } else if constexpr (std::is_same_v<S, Drag>) {
                if (!pressed_) {
                    error = "drag: the finger is not down (press first)";
                    return false;
                }
                // The start is kept fixed while the finger moves in equal parts: from x = 0 to 100
                // in 4 frames it passes 25, 50, 75 and 100.
                const engine::Vec2 from = finger_;
                for (int i = 1; i <= s.frames; ++i) {
                    game_->runtime().simulatedInput()->MoveTo(from +
                                                              (s.point - from) * (static_cast<float>(i) / s.frames));
                    RunFrames(1);
                }
                finger_ = s.point;
            } else if constexpr (std::is_same_v<S, Release>) {
                // A steer or a tap leaves the finger up, so a release after one of them fails
                // here.
                if (!pressed_) {
                    error = "release: the finger is not down";
                    return false;
                }
                game_->runtime().simulatedInput()->Release();
                pressed_ = false;
                holdingStick_ = false;
                RunFrames(1);
            } else if constexpr (std::is_same_v<S, Steer>) {
                return DoSteer(s, error);
            } else if constexpr (std::is_same_v<S, Expect>) {
                return DoExpect(s, error);
            } else if constexpr (std::is_same_v<S, Dump>) {
                return DoDump(s, error);
            } else if constexpr (std::is_same_v<S, Shot>) {
                return DoShot(s, error);
            } else if constexpr (std::is_same_v<S, Restart>) {
                return DoRestart(s, error);
            }
            return true;
        },
        step);
    if (!done)
        return Fail(line, error);
    return true;
}

// Parses and runs a single step given as text. A parse failure is recorded with the text itself,
// as there is no line number to point to.
bool Driver::Do(std::string_view line) {
    Step step;
    std::string error;
    if (!ParseStep(line, step, error))
        return Fail(0, fmt::format("'{}': {}", line, error));
    return Run(step);
}

bool Driver::RunScript(const Script& script) {
    // A script with any parse error runs no step at all; its errors become the failures.
    if (!script.ok()) {
        for (const ScriptError& error : script.errors)
            failures_.push_back(error.message);
        return false;
    }
    bool allDone = true;
    for (const ScriptLine& line : script.lines) {
        // Run stands first in the &&, so a failed step does not keep the later ones from running,
        // while one failure is enough to make the result false.
        allDone = Run(line.step, line.number) && allDone;
        if (!game_)
            break;  // a restart that did not boot ends the run
    }
    return allDone;
}

// An error in the game's log spoils the run even if every step passed. Warnings are counted but do
// not.
bool Driver::ok() const {
    return failures_.empty() && errors_ == 0;
}

// Gives one line for each failure and a last one for logged errors; the text is empty exactly when
// ok() is true.
std::string Driver::failureText() const {
    std::string text;
    for (const std::string& failure : failures_)
        text += failure + "\n";
    if (errors_ > 0)
        text += fmt::format("{} error(s) logged\n", errors_.load());
    return text;
}

// Without a running game there is no state, and the hash is an empty text.
std::string Driver::stateHash() {
    return game_ ? StateHash(game_->contexts()) : std::string();
}

Json Driver::Summary() {
    Json failures = Json::array();
    for (const std::string& failure : failures_)
        failures.push_back(failure);
    Json summary{{"ok", ok()},        {"errors", errors_.load()},  {"warnings", warnings_.load()},
                 {"frames", frames_}, {"state_hash", stateHash()}, {"failures", std::move(failures)}};
    // The limiter's figures are read from the live mixer, so the audio part is left out once the
    // game is gone.
    if (wav_ && game_) {
        const engine::Mixer::LimiterStats limiter = game_->runtime().audio().mixer().limiterStats();
        // Before any frame is mixed the share is 0 rather than a division by zero; 50 limited
        // frames of 1000 give 0.05.
        const double share = limiter.frames == 0
                                 ? 0.0
                                 : static_cast<double>(limiter.limitedFrames) / static_cast<double>(limiter.frames);
        summary["audio"] = Json{{"seconds", wav_->seconds()},
                                {"limited_share", share},
                                {"limiter_min_gain", limiter.minGain},
                                {"peak_sum", limiter.peakSum}};
    }
    return summary;
}

}  // namespace playtest

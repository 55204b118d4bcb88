#include "driver/tour/picture_subject.h"

#include <fmt/format.h>

#include <algorithm>
#include <string_view>

#include "core/views/ui_screen.h"
#include "driver/tour/model_in_front.h"
#include "engine/camera/camera.h"
#include "engine/particles/particle_effect.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/model_asset.h"
#include "engine/render/render_camera.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/world.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/hud_clearance.h"
#include "engine/ui/ui_event_system.h"
#include "engine/ui/ui_rect.h"
#include "game/levels/camera/game_camera_view.h"
#include "meta/scene/camera/meta_camera_views.h"
#include "meta/scene/interface/meta_interface_views.h"
#include "services/advertising/fake_adv_canvas.h"
#include "ui/screens/ui_game_screen.h"
#include "ui/screens/ui_loading_screen.h"

namespace playtest::tour {

namespace {

// Less of a pixel than this over an edge is not off the screen, nor a meeting of two rectangles.
constexpr float kSlack = 1.0f;
// Fewer pixels across than this, either way, and a model of the world does not read as anything on a phone.
constexpr float kFewestPixels = 4.0f;

// More than a third of a subject of the world under the HUD's panels and the player looks at the panels, not at it.
constexpr float kMostUnderHud = 1.0f / 3.0f;

engine::Rect Around(const engine::Vec2* points, std::size_t count) {
    engine::Vec2 lo = points[0], hi = points[0];
    for (std::size_t i = 1; i < count; ++i) {
        lo = glm::min(lo, points[i]);
        hi = glm::max(hi, points[i]);
    }
    return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

bool Meet(const engine::Rect& a, const engine::Rect& b) {
    return a.x + kSlack < b.x + b.width && b.x + kSlack < a.x + a.width && a.y + kSlack < b.y + b.height &&
           b.y + kSlack < a.y + a.height;
}

// A screen canvas's rectangle of an object on it, in pixels; nothing off any screen canvas.
std::optional<engine::Rect> OnScreenCanvas(const engine::SceneObject& object) {
    const auto* rect = object.GetBehaviour<engine::UiRect>();
    const engine::Canvas* canvas = rect != nullptr ? rect->canvas() : nullptr;
    if (canvas == nullptr || canvas->mode == engine::Canvas::Mode::World)
        return std::nullopt;
    const engine::Rect bounds = rect->CanvasBounds();
    const engine::Vec2 corners[] = {canvas->CanvasToScreen({bounds.x, bounds.y}),
                                    canvas->CanvasToScreen({bounds.x + bounds.width, bounds.y + bounds.height})};
    return Around(corners, 2);
}

void Include(std::optional<engine::Bounds>& box, engine::Vec3 lo, engine::Vec3 hi) {
    if (!box) {
        box = engine::Bounds{(lo + hi) * 0.5f, (hi - lo) * 0.5f};
    } else {
        box->Encapsulate(lo);
        box->Encapsulate(hi);
    }
}

// The box around what the object and those below it draw: their models as they stand at rest and the live
// particles of their effects; nothing when none draws, as an effect that has stopped or not begun.
void DrawnBox(const engine::SceneObject& object, std::optional<engine::Bounds>& box) {
    if (!object.activeInHierarchy())
        return;
    if (const auto* renderer = object.GetBehaviour<engine::render::MeshRenderer>();
        renderer != nullptr && renderer->enabled() && renderer->hasMesh()) {
        const engine::Bounds local = renderer->model() ? renderer->model()->bounds() : renderer->mesh()->bounds();
        const engine::Bounds placed = engine::render::TransformBounds(local, object.transform().localToWorld());
        Include(box, placed.min(), placed.max());
    }
    if (const auto* effect = object.GetBehaviour<engine::ParticleEffect>(); effect != nullptr && effect->enabled())
        for (const engine::ParticleVertex& particle : effect->vertices()) {
            const engine::Vec3 half{particle.size * 0.5f};
            Include(box, particle.position - half, particle.position + half);
        }
    for (int i = 0; i < object.transform().childCount(); ++i)
        DrawnBox(object.transform().child(i).object(), box);
}

bool EndsWith(std::string_view name, std::string_view end) {
    return name.size() > end.size() && name.ends_with(end);
}

// What an interface object is, as a cover of the play: nothing for an object that covers nothing of its own.
std::optional<std::string> CoverKind(const engine::SceneObject& object) {
    if (object.GetBehaviour<Adapters::AdMediation::FakeAdvCanvas>() != nullptr)
        return "the advert's stand-in";
    if (object.GetBehaviour<UILoadingScreen>() != nullptr || object.GetBehaviour<MetaLoadingScreen>() != nullptr)
        return "the loading screen";
    const std::string& name = object.name();
    if (object.GetBehaviour<UIGameScreen>() != nullptr)
        return std::nullopt;
    if (object.GetBehaviour<UIScreen>() != nullptr || EndsWith(name, "Window") || EndsWith(name, "Screen") ||
        EndsWith(name, "Message") || EndsWith(name, "Vendor"))
        return fmt::format("the window {}", name);
    return std::nullopt;
}

// The first cover below `object` (itself included) that shows over `subject`, outermost first.
std::optional<std::string> CoverOver(const engine::SceneObject& object, const engine::Rect& subject,
                                     const PictureSubject& picture) {
    if (!object.activeInHierarchy() || engine::EffectiveGroupState(object).alpha < 0.01f)
        return std::nullopt;
    // A window the picture is of covers what it likes, and so does all it holds.
    if (std::ranges::find(picture.windows, object.name()) != picture.windows.end())
        return std::nullopt;
    if (const auto kind = CoverKind(object)) {
        const auto rect = OnScreenCanvas(object);
        if (rect && Meet(*rect, subject))
            return kind;
    }
    for (int i = 0; i < object.transform().childCount(); ++i)
        if (auto found = CoverOver(object.transform().child(i).object(), subject, picture))
            return found;
    return std::nullopt;
}

// A button of the HUD over the middle of a subject of the world hides it: the player sees the button there,
// not the thing; one that only clips an edge leaves the subject in sight. Windows are not the HUD: they cover
// the subject whole or are what the picture is of.
std::optional<std::string> HudButtonOver(const engine::SceneObject& object, engine::Vec2 middle,
                                         const PictureSubject& picture, bool inVillage) {
    if (!object.activeInHierarchy() || engine::EffectiveGroupState(object).alpha < 0.01f)
        return std::nullopt;
    // The village is drawn over the game, whose HUD it hides.
    if (inVillage && object.GetBehaviour<UIGameScreen>() != nullptr)
        return std::nullopt;
    if (std::ranges::find(picture.windows, object.name()) != picture.windows.end() || CoverKind(object))
        return std::nullopt;
    if (object.GetBehaviour<engine::UiButton>() != nullptr)
        if (const auto rect = OnScreenCanvas(object); rect && rect->Contains(middle))
            return fmt::format("the HUD's button {}", object.name());
    for (int i = 0; i < object.transform().childCount(); ++i)
        if (auto found = HudButtonOver(object.transform().child(i).object(), middle, picture, inVillage))
            return found;
    return std::nullopt;
}

}  // namespace

std::optional<engine::Rect> ScreenRectOf(const engine::SceneObject& object, const engine::Camera& camera) {
    const auto* rect = object.GetBehaviour<engine::UiRect>();
    const engine::Canvas* canvas = rect != nullptr ? rect->canvas() : nullptr;
    std::vector<engine::Vec3> corners;
    if (canvas != nullptr && canvas->mode != engine::Canvas::Mode::World)
        return OnScreenCanvas(object);
    if (canvas != nullptr) {
        const engine::Rect bounds = rect->CanvasBounds();
        for (const engine::Vec2 at : {engine::Vec2{bounds.x, bounds.y}, engine::Vec2{bounds.x + bounds.width, bounds.y},
                                      engine::Vec2{bounds.x, bounds.y + bounds.height},
                                      engine::Vec2{bounds.x + bounds.width, bounds.y + bounds.height}})
            corners.push_back(canvas->CanvasToWorld(at));
    } else {
        std::optional<engine::Bounds> box;
        DrawnBox(object, box);
        if (!box)
            return std::nullopt;
        const engine::Vec3 lo = box->min(), hi = box->max();
        for (int i = 0; i < 8; ++i)
            corners.push_back({(i & 1) != 0 ? hi.x : lo.x, (i & 2) != 0 ? hi.y : lo.y, (i & 4) != 0 ? hi.z : lo.z});
    }
    std::vector<engine::Vec2> onScreen;
    for (const engine::Vec3 corner : corners) {
        const engine::Vec3 at = camera.WorldToScreenPoint(corner);
        if (at.z <= 0)
            return std::nullopt;
        onScreen.emplace_back(at.x, at.y);
    }
    return Around(onScreen.data(), onScreen.size());
}

float ShareUnderHud(const engine::World& world, const engine::Rect& subject) {
    const auto* ui = world.TryService<engine::UiEventSystem>();
    const float area = subject.width * subject.height;
    if (ui == nullptr || area <= 0.0f)
        return 0.0f;
    // The pieces of the subject that each element covers. Elements overlap (a badge on its button, a pill on its
    // counter), so the covered area is that of the pieces' union, taken cell by cell of the grid their edges draw.
    std::vector<engine::Rect> pieces;
    std::vector<float> xs{subject.x, subject.x + subject.width}, ys{subject.y, subject.y + subject.height};
    for (const engine::Rect& element : engine::HudRects(*ui)) {
        const float left = std::max(subject.x, element.x),
                    right = std::min(subject.x + subject.width, element.x + element.width);
        const float low = std::max(subject.y, element.y),
                    high = std::min(subject.y + subject.height, element.y + element.height);
        if (right <= left || high <= low)
            continue;
        pieces.push_back({left, low, right - left, high - low});
        xs.insert(xs.end(), {left, right});
        ys.insert(ys.end(), {low, high});
    }
    std::sort(xs.begin(), xs.end());
    std::sort(ys.begin(), ys.end());
    float covered = 0.0f;
    for (std::size_t i = 0; i + 1 < xs.size(); ++i)
        for (std::size_t j = 0; j + 1 < ys.size(); ++j) {
            const engine::Vec2 middle{(xs[i] + xs[i + 1]) * 0.5f, (ys[j] + ys[j + 1]) * 0.5f};
            const bool under = std::any_of(pieces.begin(), pieces.end(), [&](const engine::Rect& r) {
                return middle.x > r.x && middle.x < r.x + r.width && middle.y > r.y && middle.y < r.y + r.height;
            });
            if (under)
                covered += (xs[i + 1] - xs[i]) * (ys[j + 1] - ys[j]);
        }
    return std::min(covered / area, 1.0f);
}

const engine::Camera* PictureCamera(const engine::World& world) {
    if (const engine::Camera* village = MetaGameCamera::Camera(world);
        village != nullptr && village->object().activeInHierarchy())
        return village;
    return GameCameraView::Camera(world);
}

std::optional<std::string> OutOfSight(const engine::World& world, const engine::Camera* camera, engine::Vec2 screenSize,
                                      const PictureSubject& subject) {
    if (subject.object == nullptr)
        return fmt::format("{} is not in the scene", subject.what);
    if (!subject.object->activeInHierarchy())
        return fmt::format("{} is hidden", subject.what);
    const bool ofTheWorld = !OnScreenCanvas(*subject.object);
    if (engine::EffectiveGroupState(*subject.object).alpha < 0.01f)
        return fmt::format("{} is not drawn: it is faded out", subject.what);
    if (ofTheWorld && subject.object->GetBehaviour<engine::UiRect>() == nullptr) {
        std::optional<engine::Bounds> drawn;
        DrawnBox(*subject.object, drawn);
        if (!drawn)
            return fmt::format("{} is not drawn", subject.what);
    }
    std::optional<engine::Rect> rect;
    if (camera != nullptr)
        rect = ScreenRectOf(*subject.object, *camera);
    else
        rect = OnScreenCanvas(*subject.object);
    if (!rect)
        return fmt::format("{} has no place on the screen", subject.what);
    // A model scaled down to nothing (an animal mid-teleport, a building not yet risen) is active and inside the
    // view, yet nothing of it shows.
    if (ofTheWorld && (rect->width < kFewestPixels || rect->height < kFewestPixels))
        return fmt::format("{} is too small to see ({:.0f}x{:.0f})", subject.what, rect->width, rect->height);
    if (rect->x < -kSlack || rect->y < -kSlack || rect->x + rect->width > screenSize.x + kSlack ||
        rect->y + rect->height > screenSize.y + kSlack)
        return fmt::format("{} is not inside the view (at {:.0f},{:.0f} size {:.0f}x{:.0f} of {:.0f}x{:.0f})",
                           subject.what, rect->x, rect->y, rect->width, rect->height, screenSize.x, screenSize.y);
    for (const engine::Canvas* canvas : engine::CanvasesInDrawingOrder(world)) {
        if (canvas->mode == engine::Canvas::Mode::World)
            continue;
        if (const auto cover = CoverOver(canvas->object(), *rect, subject))
            return fmt::format("{} is under {}", subject.what, *cover);
    }
    if (ofTheWorld) {
        const engine::Camera* village = MetaGameCamera::Camera(world);
        const bool inVillage = village != nullptr && village == camera;
        const engine::Vec2 middle{rect->x + rect->width * 0.5f, rect->y + rect->height * 0.5f};
        for (const engine::Canvas* canvas : engine::CanvasesInDrawingOrder(world))
            if (canvas->mode != engine::Canvas::Mode::World)
                if (const auto button = HudButtonOver(canvas->object(), middle, subject, inVillage))
                    return fmt::format("{} is hidden by {}", subject.what, *button);
        // The village hides the game's HUD, and a window the picture is of sets it aside.
        if (!inVillage && subject.windows.empty())
            if (const float share = ShareUnderHud(world, *rect); share > kMostUnderHud)
                return fmt::format("{} is under the HUD's panels ({:.0f}% of it)", subject.what, share * 100.0f);
        if (camera != nullptr && subject.object->GetBehaviour<engine::UiRect>() == nullptr)
            if (const auto cover = ModelInFront(world, *camera, *subject.object, *rect))
                return fmt::format("{} is mostly hidden behind {}", subject.what, *cover);
    }
    return std::nullopt;
}

}  // namespace playtest::tour

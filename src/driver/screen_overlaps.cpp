#include "driver/screen_overlaps.h"

#include <fmt/format.h>

#include <algorithm>
#include <optional>
#include <utility>

#include "driver/driver.h"
#include "engine/app/runtime.h"
#include "engine/camera/camera.h"
#include "engine/camera/camera_manager.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/hud_clearance.h"
#include "engine/ui/hud_rail.h"
#include "engine/ui/ui_event_system.h"
#include "engine/ui/ui_rect.h"
#include "game/levels/flag/winner_flag_view.h"
#include "game/units/villagers/locked_villager_view.h"
#include "ui/hud/player_hud.h"

namespace playtest {

namespace {

struct Shown {
    std::string name;
    engine::Rect rect;
    const engine::SceneObject* object = nullptr;
    std::vector<engine::Rect> parts;  // of an element of the display: each picture and text it draws
    bool flat = false;                // a world panel lying on the ground
    float clearance = 0.0f;           // of a marker: the room, in screen pixels, it keeps off the display
};

std::string Where(const engine::Rect& r) {
    return fmt::format("({:.0f}, {:.0f}) to ({:.0f}, {:.0f})", r.x, r.y, r.x + r.width, r.y + r.height);
}

// The room, in screen pixels, that a marker keeps off the display.
float MarkerClearance(const engine::SceneObject& marker) {
    const auto* rect = marker.GetBehaviour<engine::UiRect>();
    const engine::Canvas* canvas = rect != nullptr ? rect->canvas() : nullptr;
    return canvas != nullptr ? engine::kMarkerClearance * canvas->scaleFactor() : 0.0f;
}

// The screen rectangle of what an element of a screen canvas draws (a marker, the hero's bar), if it shows.
std::optional<engine::Rect> ShownScreenRect(const engine::SceneObject* element) {
    if (element == nullptr || !element->activeInHierarchy() || engine::EffectiveGroupState(*element).alpha <= 0.01f)
        return std::nullopt;
    const auto* rect = element->GetBehaviour<engine::UiRect>();
    const engine::Canvas* canvas = rect != nullptr ? rect->canvas() : nullptr;
    if (canvas == nullptr || canvas->mode == engine::Canvas::Mode::World || !canvas->isActiveAndEnabled())
        return std::nullopt;
    if (const engine::Rect own = rect->CanvasBounds(); own.width < 1.0f || own.height < 1.0f)
        return std::nullopt;  // scaled away
    const engine::Rect bounds = engine::DrawnCanvasBounds(*rect);
    return canvas->CanvasRectToScreen(bounds);
}

bool Below(const engine::SceneObject& inner, const engine::SceneObject& outer) {
    for (const engine::SceneTransform* t = inner.transform().parent(); t != nullptr; t = t->parent())
        if (&t->object() == &outer)
            return true;
    return false;
}

bool RailUnder(const engine::SceneObject& segment, const engine::SceneObject& element) {
    const engine::SceneTransform* rail = segment.transform().parent();
    const auto* backing = rail != nullptr ? rail->object().GetBehaviour<engine::HudRail>() : nullptr;
    return backing != nullptr && backing->Backs(element);
}

std::optional<engine::Rect> Intersection(const engine::Rect& a, const engine::Rect& b) {
    const float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    const float x1 = std::min(a.x + a.width, b.x + b.width), y1 = std::min(a.y + a.height, b.y + b.height);
    if (x0 >= x1 || y0 >= y1)
        return std::nullopt;
    return engine::Rect{x0, y0, x1 - x0, y1 - y0};
}

// The drawn boxes of the display's elements that show, in screen pixels.
std::vector<Shown> HudShown(engine::Runtime& runtime) {
    std::vector<Shown> hud;
    // Under a window's cover none of the display is drawn.
    if (runtime.ui().hudCovered())
        return hud;
    std::vector<engine::HudElement*> elements;
    runtime.ui().HudElements(elements);
    for (const engine::HudElement* element : elements) {
        const engine::SceneObject& object = element->object();
        const auto* rect = object.GetBehaviour<engine::UiRect>();
        const engine::Canvas* canvas = rect != nullptr ? rect->canvas() : nullptr;
        if (canvas == nullptr || canvas->mode == engine::Canvas::Mode::World ||
            engine::EffectiveGroupState(object).alpha <= 0.01f)
            continue;
        Shown shown{PathOf(object), canvas->CanvasRectToScreen(engine::DrawnCanvasBounds(*rect)), &object, {}};
        // Two pictures that all but touch read as one: each keeps half of this gap, in its canvas's units, free.
        constexpr float kGap = 8.0f;
        for (const engine::Rect& part : engine::DrawnCanvasRects(*rect))
            shown.parts.push_back(canvas->CanvasRectToScreen(
                {part.x - kGap * 0.5f, part.y - kGap * 0.5f, part.width + kGap, part.height + kGap}));
        hud.push_back(std::move(shown));
    }
    return hud;
}

}  // namespace

std::vector<std::string> HudOverlaps(engine::Runtime& runtime) {
    const engine::Vec2 size = runtime.screenSize();
    runtime.ui().Layout(size);
    const engine::Rect screen{0, 0, size.x, size.y};
    const std::vector<Shown> hud = HudShown(runtime);
    std::vector<std::string> found;
    for (std::size_t i = 0; i < hud.size(); ++i)
        for (std::size_t j = i + 1; j < hud.size(); ++j) {
            const Shown& a = hud[i];
            const Shown& b = hud[j];
            // A part of an element may stand over the element; and what is parked off the screen shows nothing.
            if (Below(*a.object, *b.object) || Below(*b.object, *a.object))
                continue;
            if (!engine::Overlaps(a.rect, screen) || !engine::Overlaps(b.rect, screen))
                continue;
            // A rail lies under the buttons it backs on purpose.
            if (RailUnder(*a.object, *b.object) || RailUnder(*b.object, *a.object))
                continue;
            bool meet = false;
            for (const engine::Rect& pa : a.parts)
                for (const engine::Rect& pb : b.parts)
                    if (const std::optional<engine::Rect> both = Intersection(pa, pb))
                        meet = meet || engine::Overlaps(*both, screen);
            if (meet)
                found.push_back(
                    fmt::format("{} at {} runs into {} at {}", a.name, Where(a.rect), b.name, Where(b.rect)));
        }
    return found;
}

std::vector<std::string> UnderHud(engine::Runtime& runtime, const std::vector<FollowedPoint>& points) {
    std::vector<std::string> found;
    const engine::Camera* camera = engine::ScreenCamera(runtime.cameras());
    if (camera == nullptr)
        return {"no camera draws the world"};
    runtime.ui().Layout(runtime.screenSize());
    const std::vector<Shown> hud = HudShown(runtime);
    for (const FollowedPoint& point : points) {
        const engine::Vec3 screen = camera->WorldToScreenPoint(point.at);
        if (screen.z <= 0.0f)
            continue;  // behind the camera: not drawn at all
        for (const Shown& element : hud)
            if (engine::Inside(engine::Rect{screen.x, screen.y, 0.0f, 0.0f}, element.rect))
                found.push_back(fmt::format("{} at ({:.0f}, {:.0f}) is under {} at {}", point.what, screen.x, screen.y,
                                            element.name, Where(element.rect)));
    }
    return found;
}

std::vector<std::string> ScreenOverlaps(engine::Runtime& runtime) {
    std::vector<std::string> found = HudOverlaps(runtime);
    const engine::Vec2 size = runtime.screenSize();
    const engine::Rect screen{0, 0, size.x, size.y};
    engine::World& world = runtime.world();
    const std::vector<Shown> hud = HudShown(runtime);

    std::vector<Shown> shown;
    if (const engine::Camera* camera = engine::ScreenCamera(runtime.cameras())) {
        std::vector<engine::Canvas*> canvases;
        world.FindBehaviours<engine::Canvas>(canvases);
        for (const engine::Canvas* canvas : canvases) {
            // The village's signs are never hidden, so they are held to the same: whole on the screen, off the display.
            if (canvas->mode != engine::Canvas::Mode::World || !canvas->isActiveAndEnabled() ||
                canvas->coveredByHud() || !camera->cullingMask.Contains(canvas->object().layer()))
                continue;
            const std::optional<engine::Rect> rect = engine::WorldCanvasScreenRect(*canvas, *camera);
            if (!rect)
                continue;
            const std::string name = "the world label " + PathOf(canvas->object());
            if (const float tall = engine::TallestWorldText(*canvas); tall > engine::kTallestWorldLabelText)
                found.push_back(fmt::format("{} at {} writes {:.1f} m tall, past the {:.1f} m of every label", name,
                                            Where(*rect), tall, engine::kTallestWorldLabelText));
            shown.push_back(
                {name, *rect, canvas->keepClearOfHud ? nullptr : &canvas->object(), {}, engine::LiesFlat(*canvas)});
        }
    }
    const std::size_t labels = shown.size();
    // Two labels standing over each other print one number over the other; a ring lying on the ground is meant
    // to be under what stands on it.
    for (std::size_t a = 0; a < labels; ++a)
        for (std::size_t b = a + 1; b < labels; ++b)
            if (!shown[a].flat && !shown[b].flat && engine::Overlaps(shown[a].rect, shown[b].rect))
                found.push_back(fmt::format("{} at {} prints over {} at {}", shown[a].name, Where(shown[a].rect),
                                            shown[b].name, Where(shown[b].rect)));
    // The hero's bar and a companion's beside it read as one long bar where they meet; a few canvas units apart,
    // each reads as its own.
    if (const auto* hero = world.FindBehaviour<UIPlayerHUD>())
        for (const engine::CanvasGroup* pad : {hero->_padCanvasGroup.get(), hero->_armorPadCanvasGroup.get()}) {
            const std::optional<engine::Rect> bar = ShownScreenRect(pad != nullptr ? &pad->object() : nullptr);
            if (!bar)
                continue;
            constexpr float kApart = 4.0f;
            const float room = kApart * 0.5f * pad->object().GetBehaviour<engine::UiRect>()->canvas()->scaleFactor();
            const engine::Rect near{bar->x - room, bar->y - room, bar->width + 2 * room, bar->height + 2 * room};
            // Over a panel wider than itself, lying round him, the bar is meant to be where it is.
            for (std::size_t l = 0; l < labels; ++l)
                if (engine::Overlaps(near, shown[l].rect) && !engine::Inside(*bar, shown[l].rect))
                    found.push_back(fmt::format("the hero's health bar at {} runs into {} at {}", Where(*bar),
                                                shown[l].name, Where(shown[l].rect)));
        }
    std::vector<WinnerFlagView*> flags;
    world.FindBehaviours(flags);
    for (const WinnerFlagView* flag : flags)
        if (const auto rect = ShownScreenRect(flag->uiMarkerGO.get()))
            shown.push_back({"the flag's marker " + PathOf(*flag->uiMarkerGO.get()),
                             *rect,
                             nullptr,
                             {},
                             false,
                             MarkerClearance(*flag->uiMarkerGO.get())});
    std::vector<LockedVillagerView*> villagers;
    world.FindBehaviours(villagers);
    for (const LockedVillagerView* villager : villagers) {
        const engine::SceneTransform* point = villager->villagerUIPoint.get();
        if (const auto rect = ShownScreenRect(point != nullptr ? &point->object() : nullptr))
            shown.push_back({"the villager's marker " + PathOf(point->object()),
                             *rect,
                             nullptr,
                             {},
                             false,
                             MarkerClearance(point->object())});
    }

    // A marker over a label hides the label's number; the labels themselves may stand together, as a price on its pad.
    for (std::size_t m = labels; m < shown.size(); ++m)
        for (std::size_t l = 0; l < labels; ++l)
            if (engine::Overlaps(shown[m].rect, shown[l].rect))
                found.push_back(fmt::format("{} at {} covers {} at {}", shown[m].name, Where(shown[m].rect),
                                            shown[l].name, Where(shown[l].rect)));
    for (const Shown& item : shown) {
        // Wholly off the screen nothing of it shows.
        if (!engine::Overlaps(item.rect, screen))
            continue;
        if (!engine::Inside(item.rect, screen))
            found.push_back(fmt::format("{} at {} crosses the edge of the {:.0f} x {:.0f} screen", item.name,
                                        Where(item.rect), size.x, size.y));
        for (const Shown& element : hud) {
            // A sign is drawn with its own screen's interface (the village's), not the game's left behind it.
            if ((item.object == nullptr || item.object->layer() == element.object->layer()) &&
                engine::Overlaps(item.rect, element.rect))
                found.push_back(fmt::format("{} at {} runs into {} at {}", item.name, Where(item.rect), element.name,
                                            Where(element.rect)));
            // A marker that crowds a button reads as one with it; a pixel is left for rounding, and a button
            // parked off the screen is not there to crowd.
            else if (const float room = item.clearance - 1.0f; room > 0.0f && engine::Overlaps(element.rect, screen)) {
                const engine::Rect near{element.rect.x - room, element.rect.y - room, element.rect.width + 2 * room,
                                        element.rect.height + 2 * room};
                if (engine::Overlaps(item.rect, near))
                    found.push_back(fmt::format("{} at {} crowds {} at {}, nearer than {:.0f} pixels", item.name,
                                                Where(item.rect), element.name, Where(element.rect), item.clearance));
            }
        }
    }
    return found;
}

}  // namespace playtest

/*
 * Turns the active canvases into one mesh by walking each canvas's object tree depth first,
 * parents before children. At each object the walk folds group alpha, button look and mask into a
 * paint state, emits the object's graphics through the painter, then hands the state down. The
 * state travels by value, so a change reaches descendants but not siblings, while the painter and
 * the scratch list of graphics are shared by the whole walk. Rects are read as last laid out, so
 * layout has to come first.
 */
#include "engine/ui/ui_draw.h"

#include <algorithm>

#include "engine/render/material.h"
#include "engine/scene/world.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/hud_clearance.h"
#include "engine/ui/image_geometry.h"
#include "engine/ui/ui_event_system.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_painter.h"
#include "engine/ui/ui_rect.h"
#include "engine/ui/ui_sprites.h"

namespace engine {

namespace {

// Works out p * scale + pivot * (1 - scale), which leaves the pivot where it is. With pivot.x 100
// and scale 0.93 the shift is 7, so x 100 stays at 100 and x 200 moves to 193. glm indexes by
// column, so m[2] holds the shift.
glm::mat3 ScaleAbout(Vec2 pivot, float scale) {
    glm::mat3 m(1.0f);
    m[0][0] = m[1][1] = scale;
    m[2][0] = pivot.x * (1 - scale);
    m[2][1] = pivot.y * (1 - scale);
    return m;
}

// Rects that do not meet give zero size, never a negative one: spans 0 to 10 and 20 to 30 give x
// 20 and width 0.
Rect Intersect(Rect a, Rect b) {
    float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    float x1 = std::min(a.x + a.width, b.x + b.width), y1 = std::min(a.y + a.height, b.y + b.height);
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

// Made anew for each canvas. It keeps references to the painter, canvas and look, so they must
// outlive it.
class Walk {
public:
    Walk(UiPainter& painter, const Canvas& canvas, const UiLook& look, const UiEventSystem* ui, bool hudCovered)
        : painter_(painter), canvas_(canvas), look_(look), ui_(ui), hudCovered_(hudCovered) {}

    // An early return drops the object with everything under it. isRoot is true just for the
    // canvas's own object, whose Canvas would otherwise end the walk as a nested one.
    void Visit(const SceneObject& object, PaintState state, bool isRoot) {
        if (!object.activeInHierarchy())
            return;
        // One pass over the behaviours finds what the walk cares about.
        const UiRect* rect = nullptr;
        const CanvasGroup* group = nullptr;
        const UiButton* button = nullptr;
        const RectMask* mask = nullptr;
        // The list is refilled at each object, so it must be done with before the children are
        // visited.
        graphics_.clear();
        for (const auto& behaviour : object.behaviours()) {
            const Behaviour* b = behaviour.get();
            // Every graphic on the object is kept, but of the other kinds the first one found
            // counts.
            if (auto* g = BehaviourAs<Graphic>(b))
                graphics_.push_back(g);
            else if (auto* r = BehaviourAs<UiRect>(b); r != nullptr && rect == nullptr)
                rect = r;
            else if (auto* c = BehaviourAs<CanvasGroup>(b); c != nullptr && group == nullptr)
                group = c;
            else if (auto* u = BehaviourAs<UiButton>(b); u != nullptr && button == nullptr)
                button = u;
            else if (auto* m = BehaviourAs<RectMask>(b); m != nullptr && mask == nullptr)
                mask = m;
            else if (!isRoot && BehaviourAs<Canvas>(b) != nullptr)
                return;  // a nested canvas draws in its own turn
            else if (const auto* element = BehaviourAs<HudElement>(b);
                     element != nullptr && element->railBacked &&
                     (hudCovered_ || (ui_ != nullptr && ui_->HiddenBesidePanel(*element))))
                return;  // the display hides under the window that shows; a window's own buttons stay on it
        }
        // Nested groups multiply: 0.5 inside 0.5 draws at 0.25.
        if (group != nullptr && group->enabled())
            state.alpha *= group->alpha;
        if (state.alpha <= 0)
            return;
        bool held = false;
        if (button != nullptr && button->isActiveAndEnabled()) {
            if (!button->IsInteractable()) {
                // These go into the state itself, so captions and icons under the button grey with
                // it.
                state.greyscale = look_.disabledGreyscale;
                state.tint *= look_.disabledShade;
                state.alpha *= look_.disabledAlpha;
            } else if (button->pressed() && rect != nullptr) {
                held = true;
                // The local origin as it is drawn now, with the scaling of any held button above
                // already in it. The new scale is applied after that scaling, so its pivot has to
                // be in the same adjusted space.
                Vec2 pivot = Vec2(state.canvasAdjust * rect->toCanvas() * glm::vec3(0, 0, 1));
                state.canvasAdjust = ScaleAbout(pivot, look_.pressedScale) * state.canvasAdjust;
            }
        }
        if (held && rect != nullptr)
            PaintPressGlow(*rect, state);
        if (rect != nullptr)
            for (const Graphic* graphic : graphics_)
                if (graphic->isActiveAndEnabled()) {
                    // A fresh copy for each graphic keeps one graphic's greyscale material from
                    // greying the next, and the press shade from reaching the children.
                    PaintState own = state;
                    // Only the held face darkens: its caption and icon stay bright, so the press never reads as
                    // a button switched off.
                    own.pressed = held;
                    if (held)
                        own.tint *= look_.pressedShade;
                    // Such a material overrides a disabled button's partial greyscale with the
                    // full one.
                    if (const render::Material* material = graphic->material.get();
                        material != nullptr && material->greyscale())
                        own.greyscale = 1;
                    painter_.Begin(canvas_, *rect, own);
                    graphic->Populate(painter_);
                }
        // Set after the object's own graphics are drawn, so a mask clips its descendants and not
        // itself.
        if (mask != nullptr && mask->enabled() && rect != nullptr && canvas_.mode != Canvas::Mode::World) {
            Vec2 corners[4];
            rect->CanvasCorners(corners);
            Vec2 lo(1e30f), hi(-1e30f);
            for (Vec2 c : corners) {
                // The corners pass through the press scaling, so the clip shrinks with a held
                // button. A turned rect clips to the upright box around it.
                Vec2 screen = canvas_.CanvasToScreen(Vec2(state.canvasAdjust * glm::vec3(c, 1)));
                lo = glm::min(lo, screen);
                hi = glm::max(hi, screen);
            }
            Rect clip{lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
            // A nested mask can only narrow the clip: 0 to 100 with 50 to 150 leaves 50 to 100.
            state.clip = state.clipped ? Intersect(state.clip, clip) : clip;
            state.clipped = true;
        }
        const SceneTransform& t = object.transform();
        for (int i = 0; i < t.childCount(); ++i)
            Visit(t.child(i).object(), state, false);
    }

private:
    // A held button with a sunk-in face also stands in a rim of light, so the press reads from across the screen
    // and not only as a darker face. Drawn under the face, as the face is sized, and not darkened with it.
    void PaintPressGlow(const UiRect& rect, const PaintState& state) {
        const UiSpriteSet* sprites = painter_.sprites();
        const Sprite* glow = sprites != nullptr ? sprites->Find("press_glow") : nullptr;
        if (glow == nullptr)
            return;
        for (const Graphic* graphic : graphics_) {
            const auto* image = BehaviourAs<UiImage>(graphic);
            const Sprite* face = image != nullptr ? image->sprite.get() : nullptr;
            // Only a sliced image whose sprite has a "_pressed" partner in the set counts as a
            // sunk-in face. A graphic that is not an image has a null face and stops at the first
            // test.
            if (face == nullptr || image->type != UiImage::Type::Sliced || !graphic->isActiveAndEnabled() ||
                sprites->Find(face->name() + "_pressed") == nullptr)
                continue;
            const SpriteBorder b = glow->border();
            // At 100 pixels per unit and a multiplier of 2, a sprite pixel is 0.5 units. The floor
            // keeps a zero multiplier from dividing by zero.
            const float unitsPerPixel =
                100.0f / (glow->pixelsPerUnit() * std::max(image->pixelsPerUnitMultiplier, 1e-3f));
            // The glow is the face's sprite grown by its border's difference on every side.
            const float grow = (b.left - face->border().left) * unitsPerPixel;
            Rect local = rect.localRect();
            // With left borders of 40 and 24 pixels at 0.5 units each, grow is 8, so a 200 by 100
            // face gets a 216 by 116 glow.
            local = {local.x - grow, local.y - grow, local.width + 2 * grow, local.height + 2 * grow};
            std::vector<UiQuad> quads;
            AddSlicedQuads(
                local, Vec4(b.left, b.bottom, b.right, b.top) * unitsPerPixel,
                {b.left / glow->size().x, b.bottom / glow->size().y, b.right / glow->size().x, b.top / glow->size().y},
                true, quads);
            painter_.Begin(canvas_, rect, state);
            for (const UiQuad& quad : quads)
                painter_.AddSprite(glow, quad, look_.pressedGlow);
            // The first matching face gets the glow, so a button with several has one rim.
            return;
        }
    }

    UiPainter& painter_;
    const Canvas& canvas_;
    const UiLook& look_;
    // Null when the world has no such service; then no element is hidden.
    const UiEventSystem* ui_;
    bool hudCovered_;
    std::vector<const Graphic*> graphics_;  // of the object being visited
};

}  // namespace

void BuildUiMesh(const World& world, UiFont* font, const UiSpriteSet* sprites, UiMesh& mesh, const UiLook& look,
                 const UiFontLookup& fonts) {
    mesh.Clear();
    UiPainter painter(mesh, font, sprites);
    painter.SetFontLookup(fonts);
    const auto* ui = world.TryService<UiEventSystem>();
    // Asked once for the whole build, so all canvases agree on whether the display is covered.
    const bool hudCovered = ui != nullptr && ui->hudCovered();
    for (Canvas* canvas : CanvasesInDrawingOrder(world)) {
        if (!canvas->isActiveAndEnabled())
            continue;
        // A window over the screen hides the world's labels too, so no price or sign peeks out round its edges.
        if (canvas->mode == Canvas::Mode::World &&
            (hudCovered || canvas->coveredByHud() || !look.worldCanvasLayers.Contains(canvas->object().layer())))
            continue;
        Walk walk(painter, *canvas, look, ui, hudCovered);
        // Each canvas starts from a default state, so no alpha, clip or scale carries over from
        // the one before.
        walk.Visit(canvas->object(), PaintState{}, true);
    }
}

}  // namespace engine

#pragma once
// Turns the quads of one graphic into mesh vertices: from the element's own space through its canvas to screen
// pixels (or world units on a world canvas), with the tint, group alpha, pressed scale and clip of where the walk
// stands. Quads wholly outside the clip are dropped; batches break only where the sheet, font or clip changes.

#include <glm/mat3x3.hpp>

#include "engine/core/geometry.h"
#include "engine/ui/image_geometry.h"
#include "engine/ui/ui_font.h"
#include "engine/ui/ui_mesh.h"

namespace engine {

class Canvas;
class Sprite;
class UiFont;
class UiRect;
class UiSpriteSet;

// What the drawing walk inherits from the elements above.
struct PaintState {
    glm::mat3 canvasAdjust{1.0f};  // applied in canvas units after the element's layout (pressed buttons shrink)
    float alpha = 1.0f;            // group alpha
    Vec3 tint{1.0f};               // pressed buttons darken
    float greyscale = 0.0f;        // disabled buttons lose their colour
    bool pressed = false;          // the graphics of a held button itself (not its children) show it sunk in
    bool clipped = false;
    Rect clip;  // screen pixels
};

class UiPainter {
public:
    UiPainter(UiMesh& mesh, UiFont* font, const UiSpriteSet* sprites) : mesh_(mesh), font_(font), sprites_(sprites) {}

    UiFont* font() const { return font_; }
    // A font named by a text; nullptr when none is known by that name.
    UiFont* NamedFont(std::string_view name) const { return fonts_ ? fonts_(name) : nullptr; }
    void SetFontLookup(UiFontLookup fonts) { fonts_ = std::move(fonts); }
    const UiSpriteSet* sprites() const { return sprites_; }

    // Where the walk stands: the canvas being drawn, the element and the inherited state.
    void Begin(const Canvas& canvas, const UiRect& rect, const PaintState& state);
    const UiRect& rect() const { return *rect_; }
    const PaintState& state() const { return state_; }

    // A sprite quad: texture coordinates are fractions of the sprite (the white sprite when null).
    void AddSprite(const Sprite* sprite, const UiQuad& quad, Color color);
    // A quad of a camera's picture (see Camera::SetTargetTexture): texture coordinates are fractions of it.
    void AddPicture(int picture, const UiQuad& quad, Color color);
    // A glyph quad: texture coordinates are already the font's.
    void AddGlyph(UiFont& font, const UiQuad& quad, Color fill, Color outline);

    // Element space to output space, for callers that place things themselves.
    Vec3 ToOutput(Vec2 local) const;
    Vec2 ToCanvas(Vec2 local) const;

private:
    void Emit(const SpriteSheet* sheet, UiFont* font, const Vec2 (&position)[4], const Vec2 (&uv)[4], Color color,
              Color outline, bool glyph, int picture = 0);

    UiMesh& mesh_;
    UiFont* font_;
    UiFontLookup fonts_;
    const UiSpriteSet* sprites_;
    const Canvas* canvas_ = nullptr;
    bool overModels_ = false;  // what the canvas being drawn gives UiBatch::overModels
    const UiRect* rect_ = nullptr;
    PaintState state_;
    glm::mat3 toCanvas_{1.0f};
};

}  // namespace engine

#pragma once
// A text label: marked-up text (see text_markup.h) laid out in its rectangle with the game's outlined bold look.
// With best fit the text shrinks until it fits the rectangle, so nothing leaves its box. Labels let touches
// through to what lies below (raycastTarget starts false), so a label on a button does not hide the button.

#include <string>

#include "engine/ui/graphic.h"
#include "engine/ui/text_layout.h"

namespace engine {

class UiFont;

class UiText final : public Graphic {
public:
    UiText() { raycastTarget = false; }

    std::string text;
    float fontSize = 48;
    TextAlign align = TextAlign::Center;
    TextVerticalAlign verticalAlign = TextVerticalAlign::Middle;
    bool wrap = true;
    bool bestFit = false;
    float minSize = 12;
    float lineSpacing = 1.0f;
    bool outline = true;
    Color outlineColor{0.12f, 0.1f, 0.2f, 1.0f};
    // A soft drop shadow under the letters, offset in canvas units.
    bool shadow = false;
    Vec2 shadowOffset{0.0f, -6.0f};
    Color shadowColor{0.0f, 0.0f, 0.05f, 0.35f};
    // The font; when none is set the one named by `fontName` (a file among the game's fonts), else the painter's.
    UiFont* font = nullptr;
    std::string fontName;

    void Bind(FieldBinder& binder) override;
    TextSettings settings() const;
    // Lays the text out in its rectangle as it would be drawn.
    TextLayoutResult Layout(UiFont& withFont) const;
    void Populate(UiPainter& painter) const override;

private:
    // The last layout, reused while the text, its box, settings and font stay the same (best fit is costly).
    const TextLayoutResult& CachedLayout(UiFont& withFont, Rect box) const;
    struct Cache {
        std::string text;
        Rect box;
        TextSettings settings;
        UiFont* font = nullptr;
        TextLayoutResult result;
        bool valid = false;
    };
    mutable Cache cache_;
};

}  // namespace engine

/*
 * Turns a label's fields into glyph quads for the painter. Populate picks a font, takes the layout
 * for the label's rectangle from a one-entry cache and hands each glyph over in up to three
 * passes. settings() gathers the fields that shape the layout and is also part of the cache key,
 * so a new field that affects layout has to be copied there.
 */
#include "engine/ui/ui_text.h"

#include "engine/ui/ui_painter.h"
#include "engine/ui/ui_rect.h"

namespace engine {

void UiText::Bind(FieldBinder& b) {
    Graphic::Bind(b);
    b.Field("text", text);
    b.Field("fontSize", fontSize);
    b.Field("align", align);
    b.Field("verticalAlign", verticalAlign);
    b.Field("wrap", wrap);
    b.Field("bestFit", bestFit);
    b.Field("minSize", minSize);
    b.Field("lineSpacing", lineSpacing);
    b.Field("outline", outline);
    b.Field("outlineColor", outlineColor);
    b.Field("shadow", shadow);
    b.Field("shadowOffset", shadowOffset);
    b.Field("shadowColor", shadowColor);
    b.Field("font", fontName);
}

TextSettings UiText::settings() const {
    TextSettings s;
    s.fontSize = fontSize;
    s.color = color;
    s.align = align;
    s.verticalAlign = verticalAlign;
    s.wrap = wrap;
    s.bestFit = bestFit;
    s.minSize = minSize;
    s.lineSpacing = lineSpacing;
    return s;
}

// Lays out afresh without touching the cache; a label with no rectangle gets an empty box.
TextLayoutResult UiText::Layout(UiFont& withFont) const {
    UiRect* r = rect();
    Rect box = r != nullptr ? r->localRect() : Rect{};
    return LayoutText(withFont, text, box, settings());
}

// Comparing the whole key lets callers write the public fields directly, with no dirty flag to
// set. The font is compared by address. A later call may overwrite the result behind the returned
// reference.
const TextLayoutResult& UiText::CachedLayout(UiFont& withFont, Rect box) const {
    TextSettings now = settings();
    if (!cache_.valid || cache_.font != &withFont || cache_.box != box || cache_.settings != now ||
        cache_.text != text) {
        cache_.result = LayoutText(withFont, text, box, now);
        cache_.text = text;
        cache_.box = box;
        cache_.settings = now;
        cache_.font = &withFont;
        cache_.valid = true;
    }
    return cache_.result;
}

void UiText::Populate(UiPainter& painter) const {
    UiFont* f = font;
    if (f == nullptr && !fontName.empty())
        f = painter.NamedFont(fontName);
    if (f == nullptr)
        f = painter.font();
    if (f == nullptr || text.empty())
        return;
    const TextLayoutResult& laid = CachedLayout(*f, painter.rect().localRect());
    // Outlines go down first and fills over them, so a letter's outline never covers its neighbour.
    Color none{0, 0, 0, 0};
    if (shadow)
        for (const LaidGlyph& glyph : laid.glyphs) {
            UiQuad q = glyph.quad;
            for (Vec2& p : q.position)
                p += shadowOffset;
            Color c = shadowColor;
            // The shadow fades with its letter: at the default 0.35, a glyph of alpha 0.5 casts
            // 0.175.
            c.a *= glyph.color.a;
            // An outlined letter casts its shadow through the outline colour, a plain one through
            // the fill.
            painter.AddGlyph(*f, q, outline ? none : c, outline ? c : none);
        }
    if (outline)
        for (const LaidGlyph& glyph : laid.glyphs) {
            Color e = outlineColor;
            e.a *= glyph.color.a;
            painter.AddGlyph(*f, glyph.quad, none, e);
        }
    for (const LaidGlyph& glyph : laid.glyphs)
        painter.AddGlyph(*f, glyph.quad, glyph.color, none);
}

}  // namespace engine

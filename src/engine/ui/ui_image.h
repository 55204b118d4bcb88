#pragma once
// An image: a sprite drawn in its rectangle, tinted by its colour. Simple images stretch (or keep the sprite's
// aspect), sliced images keep their 9-slice corners, filled images show a part of the sprite for bars and timers.
// A straight fill of a sliced sprite keeps the slices (a bar's rounded start) and cuts them at the fill.
// Without a sprite an image is a plain rectangle of its colour.

#include <span>

#include "engine/core/object.h"
#include "engine/ui/graphic.h"
#include "engine/ui/image_geometry.h"

namespace engine {

class Sprite;

class UiImage final : public Graphic {
public:
    enum class Type { Simple, Sliced, Filled };

    Ref<Sprite> sprite;
    Type type = Type::Simple;
    bool preserveAspect = false;
    bool fillCenter = true;
    // Scales a sliced image's borders: 2 makes the corners twice as large.
    float pixelsPerUnitMultiplier = 1.0f;
    FillMethod fillMethod = FillMethod::Horizontal;
    int fillOrigin = 0;  // see AddFilledQuads
    bool fillClockwise = true;

    void Bind(FieldBinder& binder) override;
    float fillAmount() const { return fillAmount_; }
    void SetFillAmount(float amount);

    // The quads of the image in its own space, texture coordinates as fractions of the sprite.
    void BuildQuads(Rect local, std::vector<UiQuad>& out) const;
    void Populate(UiPainter& painter) const override;

private:
    void AddSliced(Rect local, const Sprite& s, std::vector<UiQuad>& out) const;
    float fillAmount_ = 1.0f;
};

inline std::span<const EnumName> EnumNames(UiImage::Type) {
    static constexpr EnumName names[] = {{"Simple", 0}, {"Sliced", 1}, {"Filled", 2}};
    return names;
}

}  // namespace engine

#pragma once
// A raw image: shows what a camera drawing into a picture saw (see Camera::SetTargetTexture), stretched over its
// rectangle and tinted by its colour. Picture 0 shows nothing.

#include "engine/ui/graphic.h"

namespace engine {

class UiRawImage final : public Graphic {
public:
    int picture = 0;

    void Bind(FieldBinder& binder) override;
    void Populate(UiPainter& painter) const override;
};

}  // namespace engine

#pragma once
// A window's panel kept clear of the pieces of the screen that stay in sight round it (counters, a way back).
//
// Promises: from the frame the window is switched on, and once a frame while it shows, the panel stands where its
// own anchors and position put it, or, where that box would meet one of `clearOf` (or come within `gap` of it), at
// the nearest place that meets none of them and stays whole on the screen (PlaceClear). The box is the panel's
// rectangle with the rectangles of its shown children (the title and badge over its edge), as laid out: the panel's
// own scale and turn are left out, so a window that grows in as it opens grows in its final place. A tall screen
// with room above and below keeps the panel where it was authored; where nothing clears, it stays there too. The
// panel's parent must not be scaled or turned.

#include <vector>

#include "engine/core/geometry.h"
#include "engine/core/object.h"
#include "engine/scene/behaviour.h"

namespace engine {

class UiRect;

class PanelClearance final : public Behaviour {
public:
    Ref<UiRect> panel;
    std::vector<Ref<UiRect>> clearOf;
    float gap = 0.0f;  // in canvas units

    void Bind(FieldBinder& binder) override;

protected:
    unsigned hooks() const override { return kLateUpdate; }
    void OnEnable() override { Place(); }
    void LateUpdate() override { Place(); }

private:
    void Place();

    bool homeKnown_ = false;
    Vec2 home_{0.0f};  // the panel's anchored position as authored
    bool boxKnown_ = false;
    Rect box_{};  // the last box measured, in the panel's own space
    std::vector<Rect> keepOut_;
};

}  // namespace engine

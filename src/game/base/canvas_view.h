#pragma once
// Stands on a world panel's canvas in scene data. The panel is a world canvas, drawn with the rest of the scene by
// the camera that draws it, so the canvas needs nothing kept here.

#include "engine/scene/behaviour.h"

class CanvasView final : public engine::Behaviour {
protected:
    unsigned hooks() const override { return kNone; }
};

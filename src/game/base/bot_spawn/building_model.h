#pragma once
// Puts one of the base's box models on its scene object when it wakes: the model named in the template, drawn with
// its own pattern atlas and an optional tint. A missing model is a content fault and stops the object's set-up.

#include <string>

#include "engine/core/geometry.h"
#include "engine/scene/behaviour.h"

class BuildingModel final : public engine::Behaviour {
public:
    std::string model;
    engine::Color tint{1, 1, 1, 1};
    bool castShadows = true;

    void Bind(engine::FieldBinder& binder) override;

protected:
    void Awake() override;
    unsigned hooks() const override { return kNone; }
};

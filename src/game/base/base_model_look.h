#pragma once
// Gives its object the look of a box model from the models folder ("coin_gold" is models/coin_gold.model): the
// base's buildings, pads and coins are drawn this way. The model is read when the object first wakes.

#include <string>

#include "engine/scene/behaviour.h"

class BaseModelLook final : public engine::Behaviour {
public:
    std::string model;
    // Whether the model darkens the ground under it.
    bool castShadows = true;
    // How opaque the model stands at first; below 1 it blends with what is behind it, and a fade can bring it up.
    float alpha = 1.0f;

    void Bind(engine::FieldBinder& binder) override;

protected:
    void Awake() override;
    unsigned hooks() const override { return kNone; }
};

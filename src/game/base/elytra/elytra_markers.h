#pragma once
// Markers of the strike's models: the glider on the airport's pedestal, the bomb's body and the point the glider
// steers after. They carry no behaviour of their own.

#include "engine/scene/behaviour.h"

class ElytraPedestalModelView final : public engine::Behaviour {
protected:
    unsigned hooks() const override { return kNone; }
};

class FireworkModelView final : public engine::Behaviour {
protected:
    unsigned hooks() const override { return kNone; }
};

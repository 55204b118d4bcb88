#pragma once
// A config: designer-set values read from one JSON record under Configs/, bound by its own Bind. Configs are
// read-only once loaded. Each class names itself (kClassName) for the messages that a missing config gives.

#include "engine/scene/field_binder.h"

class Config {
public:
    virtual ~Config() = default;
    virtual void Bind(engine::FieldBinder& binder) = 0;
};

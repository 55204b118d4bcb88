#pragma once
// The boot scene's one line of text: the loading animation and, when the boot cannot go on, why.

#include <string>

#include "engine/scene/behaviour.h"

class BootLabel final : public engine::Behaviour {
public:
    std::string text;
    void Bind(engine::FieldBinder& b) override { b.Field("text", text); }

protected:
    unsigned hooks() const override { return kNone; }
};

#pragma once
// Sits beside a particle effect and tells its subscribers when the effect has stopped.

#include <functional>
#include <map>

#include "engine/scene/behaviour.h"

class ParticleSystemCallbackHolder : public engine::Behaviour {
public:
    using Handler = std::function<void()>;

    // Returns the token that removes the handler again.
    int AddCallback(Handler handler);
    void RemoveCallback(int token);
    bool hasCallbacks() const { return !callbacks_.empty(); }

    // Runs the handlers present at that moment, in the order they were added. The particle effect on the same
    // object calls it when it has stopped.
    void OnParticleSystemStopped();

protected:
    void Awake() override;
    unsigned hooks() const override { return kNone; }

private:
    std::map<int, Handler> callbacks_;
    int nextToken_ = 1;
};

// Has no behaviour at run time; scenes carry it for the editor's hot keys.
class HotKeyInspectorHelper : public engine::Behaviour {
protected:
    unsigned hooks() const override { return kNone; }
};

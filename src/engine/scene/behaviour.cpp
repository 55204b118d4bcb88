#include "engine/scene/behaviour.h"

#include "engine/scene/world.h"

namespace engine {

Behaviour::~Behaviour() {
    if (object_ != nullptr)
        object_->world().Unregister(*this);
}

void Behaviour::SetEnabled(bool enabled) {
    if (enabled_ == enabled)
        return;
    enabled_ = enabled;
    if (object_ == nullptr || !object_->activeInHierarchy())
        return;
    if (enabled)
        world().WakeAndEnable(*this);
    else
        world().DisableIfEnabled(*this);
}

void Behaviour::DestroySelf() {
    world().Destroy(*this);
}

}  // namespace engine

#include "engine/scene/behaviour.h"

#include <stdexcept>

#include "engine/scene/coroutine_scheduler.h"
#include "engine/scene/world.h"

namespace engine {

Behaviour::~Behaviour() {
    if (object_ != nullptr) {
        object_->world().coroutines_->StopAll(*this);
        object_->world().Unregister(*this);
    }
}

CoroutineId Behaviour::StartCoroutine(Coroutine routine) {
    if (object_ == nullptr)
        throw std::logic_error("a coroutine needs a behaviour attached to an object");
    return world().coroutines_->Start(*this, std::move(routine));
}

void Behaviour::StopCoroutine(CoroutineId id) {
    if (object_ != nullptr)
        world().coroutines_->Stop(id);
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

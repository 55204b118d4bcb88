/*
 * Pairs a listener's anchor with its interface pointer, refusing the null that MakeListener's
 * failed dynamic_cast yields.
 */
#include "engine/ecs/listeners.h"

#include "engine/ecs/errors.h"

namespace engine::ecs {

ErasedListener MakeErasedListener(const engine::Object* object, void* target) {
    if (object == nullptr)
        throw EcsError("a component listener must be an engine object (a view)");
    return {object->anchor(), target};
}

}  // namespace engine::ecs

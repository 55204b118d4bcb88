/*
 * Turns a type's runtime name into readable text through the engine's demangler.
 */
#include "core/tools/object_pool.h"

#include "engine/core/type_name.h"

namespace GameLogic::detail {

std::string TypeName(const std::type_info& type) {
    return engine::DemangledName(type.name());
}

}  // namespace GameLogic::detail

#pragma once
// Names of the systems in a list, for checks and diagnostics: a named system gives its own name, any other its
// class name without namespaces or template arguments.

#include <string>
#include <string_view>
#include <vector>

#include "engine/ecs/systems.h"

namespace engine::ecs {

std::string SystemName(const ISystem& system);

// The names of a list's direct members, in running order.
std::vector<std::string> MemberNames(const Systems& list);

// The first list of that name, searched depth first from (and including) the root; null when there is none.
const Systems* FindList(const Systems& root, std::string_view name);

}  // namespace engine::ecs

#pragma once
#include <string>

#include "model.h"

namespace codegen {
// Writes the accessor layer under outDir/ecs/generated; raises DeclarationError for a declaration it cannot use.
void Generate(const Model& model, const std::string& outDir);
}  // namespace codegen

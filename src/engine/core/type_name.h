#pragma once
// Readable names of C++ types, for messages and lists that name a class.

#include <string>

namespace engine {

// The demangled form of a name as typeid gives it ("engine::Vec3"); the name itself when it cannot be read.
std::string DemangledName(const char* mangled);

}  // namespace engine

#pragma once
// A linked GL ES 3.0 program with its uniform locations looked up once by name.
//
// Promise: construction either yields a usable program or throws RenderError with the compiler's log and the
// shader's name.

#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/render/gl_handle.h"

namespace engine::render {

class Shader {
public:
    Shader(std::string name, std::string_view vertexSource, std::string_view fragmentSource);

    void Use() const;
    // -1 when the program has no such active uniform (GL ignores writes to -1).
    int Uniform(const char* name) const;
    unsigned int program() const { return program_.get(); }
    const std::string& name() const { return name_; }

private:
    std::string name_;
    GlProgram program_;
    mutable std::unordered_map<std::string, int> locations_;
};

}  // namespace engine::render

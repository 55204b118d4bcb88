/*
 * Builds a GL program from two sources and remembers its uniform locations. The constructor
 * compiles both stages, links them and drops the stage objects, throwing with the driver's log at
 * the first step that fails. Uniform then asks GL once per name and answers later calls from the
 * map.
 */
#include "engine/render/shader.h"

#include <fmt/format.h>

#include <vector>

#include "engine/render/gl.h"
#include "engine/render/render_error.h"

namespace engine::render {

namespace {

GLuint CompileStage(const std::string& name, GLenum stage, std::string_view source) {
    GLuint shader = glCreateShader(stage);
    const char* text = source.data();
    // The length is passed explicitly because a string_view need not end in a null character.
    auto length = static_cast<GLint>(source.size());
    glShaderSource(shader, 1, &text, &length);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok == GL_FALSE) {
        GLint logLength = 0;
        glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &logLength);
        // At least one zeroed byte keeps log.data() a valid empty string when the driver reports a
        // log length of 0.
        std::vector<char> log(static_cast<size_t>(std::max(logLength, 1)));
        glGetShaderInfoLog(shader, logLength, nullptr, log.data());
        glDeleteShader(shader);
        throw RenderError(fmt::format("shader '{}' ({} stage) does not compile: {}", name,
                                      stage == GL_VERTEX_SHADER ? "vertex" : "fragment", log.data()));
    }
    return shader;
}

}  // namespace

Shader::Shader(std::string name, std::string_view vertexSource, std::string_view fragmentSource)
    : name_(std::move(name)) {
    GLuint vertex = CompileStage(name_, GL_VERTEX_SHADER, vertexSource);
    GLuint fragment = 0;
    try {
        fragment = CompileStage(name_, GL_FRAGMENT_SHADER, fragmentSource);
    } catch (...) {
        // The vertex stage is a bare GL name that no destructor frees, so it is deleted here
        // before the error goes on.
        glDeleteShader(vertex);
        throw;
    }
    program_ = GlProgram(glCreateProgram());
    glAttachShader(program_.get(), vertex);
    glAttachShader(program_.get(), fragment);
    glLinkProgram(program_.get());
    // GL only marks an attached shader for deletion, so the stages last as long as the program
    // needs them.
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    GLint ok = 0;
    glGetProgramiv(program_.get(), GL_LINK_STATUS, &ok);
    if (ok == GL_FALSE) {
        GLint logLength = 0;
        glGetProgramiv(program_.get(), GL_INFO_LOG_LENGTH, &logLength);
        std::vector<char> log(static_cast<size_t>(std::max(logLength, 1)));
        glGetProgramInfoLog(program_.get(), logLength, nullptr, log.data());
        throw RenderError(fmt::format("shader '{}' does not link: {}", name_, log.data()));
    }
}

void Shader::Use() const {
    glUseProgram(program_.get());
}

int Shader::Uniform(const char* name) const {
    auto found = locations_.find(name);
    if (found != locations_.end())
        return found->second;
    int location = glGetUniformLocation(program_.get(), name);
    // A missing uniform's -1 is stored too, so asking for it again costs no GL call.
    locations_.emplace(name, location);
    return location;
}

}  // namespace engine::render

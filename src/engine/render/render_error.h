#pragma once
// The error every renderer failure raises: a context that cannot be made, a shader that does not compile, a bad
// model file. The message says what failed and, for files, where.

#include <stdexcept>

namespace engine::render {

class RenderError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace engine::render

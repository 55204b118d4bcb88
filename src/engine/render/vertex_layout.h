#pragma once
// Vertex arrays: one vertex buffer and one index buffer with the attributes of an interleaved vertex type.

#include <cstddef>
#include <initializer_list>

#include "engine/render/gl_handle.h"

namespace engine::render {

struct VertexAttribute {
    int components;
    unsigned int type;  // GL_FLOAT or GL_UNSIGNED_BYTE
    bool normalized;
    std::size_t offset;
};

// Makes the three objects and leaves the vertex array bound, with both buffers bound to it, so the caller can
// fill them; attribute i goes to location i. Needs a current GL context.
void BuildVertexArray(GlVertexArray& vao, GlBuffer& vertices, GlBuffer& indices, std::size_t stride,
                      std::initializer_list<VertexAttribute> attributes);

}  // namespace engine::render

/*
 * Creates a vertex array with its vertex and index buffers and records in it how an interleaved
 * vertex is read.
 */
#include "engine/render/vertex_layout.h"

#include "engine/render/gl.h"

namespace engine::render {

void BuildVertexArray(GlVertexArray& vao, GlBuffer& vertices, GlBuffer& indices, std::size_t stride,
                      std::initializer_list<VertexAttribute> attributes) {
    GLuint names[2];
    glGenVertexArrays(1, names);
    vao = GlVertexArray(names[0]);
    glGenBuffers(2, names);
    vertices = GlBuffer(names[0]);
    indices = GlBuffer(names[1]);
    // Bound before the rest, since the index buffer binding is stored in the bound vertex array;
    // each glVertexAttribPointer call below likewise takes the buffer bound to GL_ARRAY_BUFFER at
    // that moment.
    glBindVertexArray(vao.get());
    glBindBuffer(GL_ARRAY_BUFFER, vertices.get());
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indices.get());
    GLuint location = 0;
    for (const VertexAttribute& a : attributes) {
        glEnableVertexAttribArray(location);
        glVertexAttribPointer(location, a.components, a.type, a.normalized ? GL_TRUE : GL_FALSE,
                              static_cast<GLsizei>(stride), reinterpret_cast<const void*>(a.offset));
        ++location;
    }
}

}  // namespace engine::render

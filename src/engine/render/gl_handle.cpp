/*
 * Wraps the glDelete* calls in plain functions that the handle template can take as its deleters,
 * so a header that holds GL handles does not need to include GL.
 */
#include "engine/render/gl_handle.h"

#include "engine/render/gl.h"

namespace engine::render {

void DeleteGlBuffer(unsigned int name) {
    glDeleteBuffers(1, &name);
}
void DeleteGlVertexArray(unsigned int name) {
    glDeleteVertexArrays(1, &name);
}
void DeleteGlTexture(unsigned int name) {
    glDeleteTextures(1, &name);
}
void DeleteGlFramebuffer(unsigned int name) {
    glDeleteFramebuffers(1, &name);
}
void DeleteGlRenderbuffer(unsigned int name) {
    glDeleteRenderbuffers(1, &name);
}
void DeleteGlProgram(unsigned int name) {
    glDeleteProgram(name);
}

}  // namespace engine::render

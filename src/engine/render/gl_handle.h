/*
 * Ties the life of a GL object to a C++ object: the deleter is part of the handle's type, so a
 * texture handle cannot be assigned to a buffer handle. Name 0 means nothing is held, and a handle
 * in that state calls no GL.
 */
#pragma once
// A move-only owner of one GL object name. The deleter runs with the context that made it still current.

#include <utility>

namespace engine::render {

template <void (*Delete)(unsigned int)>
class GlHandle {
public:
    GlHandle() = default;
    explicit GlHandle(unsigned int name) : name_(name) {}
    // The source is left at 0, so its destructor does not delete the name that has moved here.
    GlHandle(GlHandle&& other) noexcept : name_(std::exchange(other.name_, 0)) {}
    GlHandle& operator=(GlHandle&& other) noexcept {
        // Without this check a self-move would delete the object it is meant to keep.
        if (this != &other) {
            reset();
            name_ = std::exchange(other.name_, 0);
        }
        return *this;
    }
    GlHandle(const GlHandle&) = delete;
    GlHandle& operator=(const GlHandle&) = delete;
    ~GlHandle() { reset(); }

    unsigned int get() const { return name_; }
    explicit operator bool() const { return name_ != 0; }
    void reset() {
        if (name_ != 0)
            Delete(name_);
        name_ = 0;
    }

private:
    unsigned int name_ = 0;
};

void DeleteGlBuffer(unsigned int name);
void DeleteGlVertexArray(unsigned int name);
void DeleteGlTexture(unsigned int name);
void DeleteGlFramebuffer(unsigned int name);
void DeleteGlRenderbuffer(unsigned int name);
void DeleteGlProgram(unsigned int name);

using GlBuffer = GlHandle<DeleteGlBuffer>;
using GlVertexArray = GlHandle<DeleteGlVertexArray>;
using GlTexture = GlHandle<DeleteGlTexture>;
using GlFramebuffer = GlHandle<DeleteGlFramebuffer>;
using GlRenderbuffer = GlHandle<DeleteGlRenderbuffer>;
using GlProgram = GlHandle<DeleteGlProgram>;

}  // namespace engine::render

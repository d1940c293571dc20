/*
 * Remembers the GL state last set and skips calls that would change nothing. This works only while
 * program, texture, blend and attribute changes go through here, or invalidate is called
 * afterwards. The record is one static shared by all callers and describes a single context.
 */
#include "engine/render/GLStateCache.h"

#include <GLES2/gl2.h>

namespace engine {
namespace {

// Differs from the values callers pass in practice, so the first call after a reset reaches GL.
constexpr unsigned kUnknown = 0xFFFFFFFFu;
constexpr uint32_t kMaxAttribs = 8;

struct CachedState {
    unsigned program = kUnknown;
    unsigned texture = kUnknown;
    uint32_t blendSrc = kUnknown;
    uint32_t blendDst = kUnknown;
    uint32_t attribMask = kUnknown;
    uint32_t generation = 1;
};

CachedState& state() {
    static CachedState cached;
    return cached;
}

}  // namespace

void GLStateCache::useProgram(unsigned program) {
    if (state().program == program) return;
    state().program = program;
    glUseProgram(program);
}

void GLStateCache::bindTexture2D(unsigned texture) {
    if (state().texture == texture) return;
    state().texture = texture;
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, texture);
}

void GLStateCache::blendFunc(uint32_t src, uint32_t dst) {
    if (state().blendSrc == src && state().blendDst == dst) return;
    state().blendSrc = src;
    state().blendDst = dst;
    glBlendFunc(src, dst);
}

void GLStateCache::enableVertexAttribs(uint32_t mask) {
    uint32_t& current = state().attribMask;
    for (uint32_t location = 0; location < kMaxAttribs; ++location) {
        const uint32_t bit = 1u << location;
        const bool wanted = (mask & bit) != 0;
        const bool known = current != kUnknown;
        // Going from mask 011 to 101 skips location 0, disables 1 and enables 2. With an unknown
        // mask all eight locations are set explicitly.
        if (known && wanted == ((current & bit) != 0)) continue;
        if (wanted) {
            glEnableVertexAttribArray(location);
        } else {
            glDisableVertexAttribArray(location);
        }
    }
    current = mask;
}

void GLStateCache::deleteTexture(unsigned texture) {
    if (texture == 0) return;
    // GL may hand the freed name to a new texture; with the old record kept, binding that one
    // would be skipped.
    if (state().texture == texture) state().texture = kUnknown;
    glDeleteTextures(1, &texture);
}

void GLStateCache::deleteProgram(unsigned program) {
    if (program == 0) return;
    if (state().program == program) state().program = kUnknown;
    glDeleteProgram(program);
}

void GLStateCache::invalidate() {
    // The generation is read before the reset, which would put it back to 1. No GL call is made,
    // so this works after the context is gone.
    const uint32_t next = state().generation + 1;
    state() = CachedState{};
    // Wrapping past the maximum gives 1, so 0 is never a valid generation.
    state().generation = next == 0 ? 1 : next;
}

uint32_t GLStateCache::contextGeneration() { return state().generation; }

}  // namespace engine

#pragma once

#include <cstdint>

namespace engine {

// Remembers the GL state the engine last set (program, bound texture, blend
// function, enabled vertex attributes) so redundant GL calls are skipped.
// After the GL context is lost every cached value is wrong: invalidate()
// forgets them all and bumps the context generation, which tells the owners
// of GL objects (shaders, buffers, textures) to recreate theirs.
class GLStateCache {
public:
    static void useProgram(unsigned program);
    static void bindTexture2D(unsigned texture);
    static void blendFunc(uint32_t src, uint32_t dst);
    // Enables exactly the vertex attribute locations whose bits are set.
    static void enableVertexAttribs(uint32_t mask);
    // Deletes a texture of the current context and forgets it if bound.
    static void deleteTexture(unsigned texture);
    static void deleteProgram(unsigned program);

    static void invalidate();
    // Starts at 1 and grows by one at every invalidate(); 0 is never used, so
    // an owner that stored 0 knows it has never created its objects.
    static uint32_t contextGeneration();
};

}  // namespace engine

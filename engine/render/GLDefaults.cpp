/*
 * Sets the GL state that drawing starts from and remembers the clear colour outside GL, so that
 * applying the defaults in a new context brings back the last colour set.
 */
#include "engine/render/GLDefaults.h"

#include <GLES2/gl2.h>

#include "engine/render/GLStateCache.h"

namespace engine {
namespace {

struct ClearColor {
    float r = 0, g = 0, b = 0, a = 1;
};

ClearColor& clearColor() {
    static ClearColor colour;
    return colour;
}

}  // namespace

void applyGLDefaultValues() {
    glEnable(GL_BLEND);
    GLStateCache::blendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDisable(GL_SCISSOR_TEST);
    // Rows are tightly packed: with GL's default of 4, a row of 3 one-byte pixels would be taken
    // as 4 bytes long.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    const ClearColor& c = clearColor();
    glClearColor(c.r, c.g, c.b, c.a);
}

void setGLClearColor(float r, float g, float b, float a) {
    clearColor() = ClearColor{r, g, b, a};
    glClearColor(r, g, b, a);
}

}  // namespace engine

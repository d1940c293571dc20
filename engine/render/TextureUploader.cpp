/*
 * Turns a Texture2D into a GL name on demand and keeps those names matched to the current GL
 * context. checkContext() has to run before glNameFor() in a frame, or names from a lost context
 * would be handed out. Handles sit in the shared textures, so their generation is tracked once per
 * process, while each uploader tracks the generation of its own white texture.
 */
#include "engine/render/TextureUploader.h"

#include <GLES2/gl2.h>

#include "engine/base/Log.h"
#include "engine/render/GLStateCache.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"

namespace engine {

unsigned TextureUploader::upload(const uint8_t* rgba, int width, int height) {
    unsigned name = 0;
    glGenTextures(1, &name);
    // The new texture stays bound on return. Binding through GLStateCache keeps its record in step
    // with GL.
    GLStateCache::bindTexture2D(name);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // GL's default minifying filter expects mipmaps; with only level 0 uploaded, the texture would
    // be incomplete and sample as black.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    return name;
}

namespace {
// The context generation the cached textures' handles belong to. Process
// wide: every renderer shares the texture cache.
uint32_t& handlesGeneration() {
    static uint32_t generation = 0;
    return generation;
}
}  // namespace

void TextureUploader::checkContext() {
    const uint32_t current = GLStateCache::contextGeneration();
    if (handlesGeneration() != current) {
        // Generation 0 means no context was recorded yet, so there are no old handles to forget.
        // With two uploaders, the first to see a new generation resets the shared handles; the
        // second finds them current and leaves fresh uploads alone.
        if (handlesGeneration() != 0) {
            // The names died with the old context: never delete them, forget them.
            TextureCache::getInstance()->reloadAllTextures();
        }
        handlesGeneration() = current;
    }
    // Checked apart from the shared handles, since another uploader may already have updated
    // those.
    if (generation_ != current) {
        white_ = 0;
        generation_ = current;
    }
}

unsigned TextureUploader::glNameFor(Texture2D* texture) {
    if (texture == nullptr) {
        if (white_ == 0) {
            const uint8_t white[4] = {255, 255, 255, 255};
            white_ = upload(white, 1, 1);
        }
        return white_;
    }
    if (texture->getRendererHandle() != 0) return texture->getRendererHandle();
    const int width = texture->getPixelsWide();
    const int height = texture->getPixelsHigh();
    const auto& pixels = texture->getPixels();
    // Such a texture keeps handle 0, so it comes back through this test on each draw.
    if (width <= 0 || height <= 0 || pixels.size() < static_cast<size_t>(width) * height * 4) {
        // Once per texture, not once per frame.
        if (unusable_.insert(texture->getPath()).second) {
            log("TextureUploader: texture %s has no pixels; drawn white", texture->getPath().c_str());
        }
        return glNameFor(nullptr);
    }
    // `pixels` refers to the texture's own buffer, which releasePixels() may empty, so the upload
    // has to be complete before that call.
    texture->setRendererHandle(upload(pixels.data(), width, height));
    // The driver holds its own copy now.
    texture->releasePixels();
    ++uploads_;
    return texture->getRendererHandle();
}

}  // namespace engine

/*
 * Resolves the texture named by a particle definition into a texture and the pixel area to draw
 * from it. The name is checked first, then three places are tried in order, and the first one that
 * has the name decides the outcome.
 */
#include "engine/particles/ParticleTexture.h"

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/ui/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"

namespace engine {
namespace {

// Uses the whole picture as the source area; on failure the texture is left null.
bool useFile(const std::string& file, RefPtr<Texture2D>& texture, TexturedQuadSource& source) {
    texture = TextureCache::getInstance()->addImage(file);  // logs when it is not a picture
    if (!texture) return false;
    source = TexturedQuadSource{};
    source.pixels =
        Rect(0, 0, static_cast<float>(texture->getPixelsWide()), static_cast<float>(texture->getPixelsHigh()));
    return true;
}

}  // namespace

bool findParticleTexture(const std::string& plistFile, const std::string& textureName, RefPtr<Texture2D>& texture,
                         TexturedQuadSource& source) {
    if (!FileUtils::isContainedResourceName(textureName)) {
        log("particle %s: texture name \"%s\" leaves the resources folder", plistFile.c_str(), textureName.c_str());
        return false;
    }
    FileUtils* files = FileUtils::getInstance();
    // directoryOf() keeps the slash, so "fx/burst.plist" and "star.png" give "fx/star.png".
    const std::string besideDefinition = FileUtils::directoryOf(plistFile) + textureName;
    if (files->isFileExist(besideDefinition)) {
        // A file found here but not loadable ends the search; the sprite frames are not tried
        // after it.
        return useFile(besideDefinition, texture, source);
    }
    if (SpriteFrame* frame = SpriteFrameCache::getInstance()->getSpriteFrameByName(textureName)) {
        texture = frame->getTexture();
        texture->startDecoding();
        source = TexturedQuadSource{};
        source.pixels = frame->getRect();
        source.rotated = frame->isRotated();
        return true;
    }
    if (files->isFileExist(textureName)) return useFile(textureName, texture, source);
    log("particle %s: texture \"%s\" not found", plistFile.c_str(), textureName.c_str());
    return false;
}

}  // namespace engine

/*
 * Makes skins from sprite frames or image files and computes their geometry around the bone's
 * origin. Each factory ends in createWithSpriteFrame, the one place that turns a null frame into a
 * null skin.
 */
#include "engine/armature/Skin.h"

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/ui/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"
#include "engine/ui/TexturedQuad.h"

namespace engine {

// Dereferences frame unchecked, so callers must rule out null first.
Skin::Skin(SpriteFrame* frame) : frame_(frame) { frame->getTexture()->startDecoding(); }

Skin* Skin::createWithSpriteFrame(SpriteFrame* frame) {
    if (!frame) return nullptr;
    return initAndAutorelease(new Skin(frame), nothingToInit);
}

Skin* Skin::createWithSpriteFrameName(const std::string& frameName) {
    SpriteFrame* frame = SpriteFrameCache::getInstance()->getSpriteFrameByName(frameName);
    if (!frame) log("skin: no sprite frame named \"%s\"", frameName.c_str());
    return createWithSpriteFrame(frame);
}

Skin* Skin::create(const std::string& name) {
    if (SpriteFrame* frame = SpriteFrameCache::getInstance()->getSpriteFrameByName(name)) {
        return createWithSpriteFrame(frame);
    }
    // Only a name about to be used as a file path needs this check; a cached sprite frame has
    // already returned above.
    if (!FileUtils::isContainedResourceName(name)) {
        log("skin: \"%s\" is neither a sprite frame nor a resource name", name.c_str());
        return nullptr;
    }
    // TextureCache logs when the file is missing or not a picture.
    Texture2D* texture = TextureCache::getInstance()->addImage(name);
    if (!texture) return nullptr;
    const Size size = texture->getContentSize();
    // The rectangle covers the whole texture, so a plain image acts as a frame of its full size.
    return createWithSpriteFrame(SpriteFrame::createWithTexture(texture, Rect(0, 0, size.width, size.height)));
}

// An untrimmed size of 100 x 60 gives a box from (-50, -30) to (50, 30).
Rect Skin::getLocalBox() const {
    const Size& size = frame_->getOriginalSize();
    return Rect(-size.width * 0.5f, -size.height * 0.5f, size.width, size.height);
}

V3F_C4B_T2F_Quad Skin::makeQuad(const AffineTransform& boneToWorld, Color4B color) const {
    // The trimmed picture sits at its offset from the centre of the untrimmed frame.
    const Rect& pixels = frame_->getRect();
    const Vec2& offset = frame_->getOffset();
    // A 40 x 20 picture at offset (10, -5) starts at (-10, -15). Rotation in the texture does not
    // change this area; it is passed on in source.
    const Rect area(offset.x - pixels.size.width * 0.5f, offset.y - pixels.size.height * 0.5f, pixels.size.width,
                    pixels.size.height);
    TexturedQuadSource source;
    source.pixels = pixels;
    source.rotated = frame_->isRotated();
    return makeTexturedQuad(*frame_->getTexture(), source, area, boneToWorld, color);
}

}  // namespace engine

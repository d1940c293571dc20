/*
 * Shows a picture by holding a texture, an upright pixel rectangle in it and, for sprite frames,
 * the trim data. The create functions that take a picture pass a new object to an init method;
 * these end, through setSpriteFrame or setTextureRect, in the same stored state, which draw later
 * turns into one quad with makeQuad. A null frame or texture stops an init method before it
 * changes anything, so a new sprite just stays empty.
 */
#include "engine/ui/Sprite.h"

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/Renderer.h"
#include "engine/ui/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"
#include "engine/ui/TexturedQuad.h"

namespace engine {

// Construction never fails: a missing picture leaves an empty sprite, so a
// screen with a missing asset still runs (the log names the asset).
Sprite* Sprite::create() { return initAndAutorelease(new Sprite()); }

Sprite* Sprite::create(const std::string& name) {
    return initAndAutorelease(new Sprite(), [&](Sprite* s) {
        // The result is dropped and the callback reports success, so a failed load still gives a
        // sprite.
        s->initWithFile(name);
        return true;
    });
}

Sprite* Sprite::createWithSpriteFrame(SpriteFrame* frame) {
    return initAndAutorelease(new Sprite(), [&](Sprite* s) {
        s->initWithSpriteFrame(frame);
        return true;
    });
}

Sprite* Sprite::createWithSpriteFrameName(const std::string& frameName) {
    SpriteFrame* frame = SpriteFrameCache::getInstance()->getSpriteFrameByName(frameName);
    if (frame == nullptr) {
        log("Sprite: no sprite frame named \"%s\"", frameName.c_str());
    }
    // A null frame is passed on: initWithSpriteFrame refuses it and the sprite stays empty.
    return createWithSpriteFrame(frame);
}

Sprite* Sprite::createWithTexture(Texture2D* texture) {
    Rect whole = texture != nullptr ? Rect(Vec2::ZERO, texture->getContentSize()) : Rect::ZERO;
    return createWithTexture(texture, whole);
}

Sprite* Sprite::createWithTexture(Texture2D* texture, const Rect& rect) {
    return initAndAutorelease(new Sprite(), [&](Sprite* s) {
        s->initWithTexture(texture, rect);
        return true;
    });
}

// The initWith methods do not call init, so the anchor is set here to hold for each way of
// creation.
Sprite::Sprite() { setAnchorPoint(Vec2::ANCHOR_MIDDLE); }

bool Sprite::init() { return Node::init(); }

bool Sprite::initWithFile(const std::string& name) {
    // Frame names win over files: a frame named like a picture file hides that file.
    SpriteFrame* frame = SpriteFrameCache::getInstance()->getSpriteFrameByName(name);
    if (frame != nullptr) {
        return initWithSpriteFrame(frame);
    }
    // A picture already loaded is used without asking the disk again.
    Texture2D* texture = TextureCache::getInstance()->getTextureForKey(name);
    if (texture == nullptr) {
        if (!FileUtils::getInstance()->isFileExist(name)) {
            log("Sprite: \"%s\" is neither a sprite frame nor a picture file", name.c_str());
            return false;
        }
        texture = TextureCache::getInstance()->addImage(name);
    }
    if (texture == nullptr) {
        return false;
    }
    return initWithTexture(texture, Rect(Vec2::ZERO, texture->getContentSize()));
}

bool Sprite::initWithSpriteFrame(SpriteFrame* frame) {
    if (frame == nullptr) return false;
    setSpriteFrame(frame);
    return true;
}

bool Sprite::initWithTexture(Texture2D* texture, const Rect& rect) {
    if (texture == nullptr) return false;
    texture_ = texture;
    // A sheet added by SpriteFrameCache puts off decoding until it is used, so the code that sets
    // texture_ also makes this call.
    texture->startDecoding();
    setTextureRect(rect);
    return true;
}

void Sprite::setSpriteFrame(SpriteFrame* frame) {
    if (frame == nullptr) return;
    frame_ = frame;
    texture_ = frame->getTexture();
    texture_->startDecoding();
    frameOffset_ = frame->getOffset();
    setTextureRect(frame->getRect(), frame->isRotated(), frame->getOriginalSize());
}

void Sprite::setSpriteFrame(const std::string& frameName) {
    SpriteFrame* frame = SpriteFrameCache::getInstance()->getSpriteFrameByName(frameName);
    if (frame == nullptr) {
        log("Sprite: no sprite frame named \"%s\"", frameName.c_str());
        return;
    }
    setSpriteFrame(frame);
}

void Sprite::setTexture(Texture2D* texture) {
    // The old frame's offset would otherwise shift the new texture, and getSpriteFrame would
    // return a frame that is no longer shown.
    frame_.reset();
    frameOffset_ = Vec2::ZERO;
    texture_ = texture;
    if (texture != nullptr) texture->startDecoding();
    setTextureRect(texture != nullptr ? Rect(Vec2::ZERO, texture->getContentSize()) : Rect::ZERO);
}

void Sprite::setTextureRect(const Rect& rect) { setTextureRect(rect, false, rect.size); }

void Sprite::setTextureRect(const Rect& rect, bool rotated, const Size& untrimmedSize) {
    rect_ = rect;
    rotated_ = rotated;
    // The node takes the untrimmed size, so frames with the same original size keep the same box
    // however much each was trimmed.
    setContentSize(untrimmedSize);
}

V3F_C4B_T2F_Quad Sprite::makeQuad(const AffineTransform& nodeToWorld) const {
    // The trimmed picture sits in the untrimmed box, moved by the frame offset
    // (mirrored with the picture).
    const Size& content = getContentSize();
    Vec2 offset(flipX_ ? -frameOffset_.x : frameOffset_.x, flipY_ ? -frameOffset_.y : frameOffset_.y);
    // Content 100 x 80, rectangle 60 x 40 and offset (5, -3) put the lower left corner at (20 + 5,
    // 20 - 3) = (25, 17); with flipX_ set, x is 20 - 5 = 15.
    Vec2 origin((content.width - rect_.size.width) * 0.5f + offset.x,
                (content.height - rect_.size.height) * 0.5f + offset.y);
    TexturedQuadSource source{rect_, rotated_, flipX_, flipY_};
    Color4B color = vertexColor(getDisplayedColor(), getDisplayedOpacity(), texture_->hasPremultipliedAlpha());
    return makeTexturedQuad(*texture_, source, Rect(origin, rect_.size), nodeToWorld, color);
}

void Sprite::draw(Renderer& renderer, const AffineTransform& nodeToWorld) {
    // The texture test must come before makeQuad, which dereferences texture_.
    if (!texture_ || rect_.size.width <= 0 || rect_.size.height <= 0) return;
    V3F_C4B_T2F_Quad quad = makeQuad(nodeToWorld);
    renderer.drawQuads(this, texture_.get(), &quad, 1, blend_);
}

}  // namespace engine

/*
 * Fills a new sprite frame with the texture and geometry as given; SpriteFrameCache tests a list's
 * rectangles against the picture before it calls create.
 */
#include "engine/ui/SpriteFrame.h"

namespace engine {

SpriteFrame* SpriteFrame::create(Texture2D* texture, const Rect& rect, bool rotated, const Vec2& offset,
                                 const Size& originalSize) {
    return initAndAutorelease(new SpriteFrame(), [&](SpriteFrame* frame) {
        frame->texture_ = texture;
        frame->rect_ = rect;
        frame->rotated_ = rotated;
        frame->offset_ = offset;
        frame->originalSize_ = originalSize;
        return true;
    });
}

SpriteFrame* SpriteFrame::createWithTexture(Texture2D* texture, const Rect& rect) {
    // Zero offset and equal sizes leave no margin around the picture.
    return create(texture, rect, false, Vec2::ZERO, rect.size);
}

}  // namespace engine

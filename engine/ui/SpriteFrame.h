#pragma once
// One picture inside a texture: its pixel rectangle in the sheet, whether
// it was packed turned 90 degrees clockwise, and how the trimmed rectangle
// sits inside the untrimmed original.
#include "engine/base/Rect.h"
#include "engine/base/Ref.h"
#include "engine/base/RefPtr.h"
#include "engine/render/Texture2D.h"

namespace engine {

class SpriteFrame : public Ref {
public:
    // `rect`: pixels, origin top-left of the texture, y down; its size is the
    // trimmed picture upright (a rotated frame covers height x width pixels
    // of the sheet). `offset`: centre of the trimmed rectangle relative to
    // the centre of the original, y up. `originalSize`: the untrimmed size.
    static SpriteFrame* create(Texture2D* texture, const Rect& rect, bool rotated, const Vec2& offset,
                               const Size& originalSize);
    // The whole rectangle, upright and untrimmed.
    static SpriteFrame* createWithTexture(Texture2D* texture, const Rect& rect);

    Texture2D* getTexture() const { return texture_.get(); }
    const Rect& getRect() const { return rect_; }
    bool isRotated() const { return rotated_; }
    const Vec2& getOffset() const { return offset_; }
    const Size& getOriginalSize() const { return originalSize_; }

private:
    SpriteFrame() = default;

    RefPtr<Texture2D> texture_;
    Rect rect_;
    bool rotated_ = false;
    Vec2 offset_;
    Size originalSize_;
};

}  // namespace engine

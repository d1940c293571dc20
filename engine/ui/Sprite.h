#pragma once
// A node that shows one picture: a sprite frame, or a rectangle of a
// texture. Anchor (0.5, 0.5); content size = the frame's untrimmed size.
#include <string>

#include "engine/base/RefPtr.h"
#include "engine/render/BlendFunc.h"
#include "engine/render/Quad.h"
#include "engine/scene/Node.h"
#include "engine/ui/SpriteFrame.h"
#include "engine/render/Texture2D.h"

namespace engine {

class Sprite : public Node {
public:
    // An empty sprite that draws nothing.
    static Sprite* create();
    // `name` is looked up as a sprite frame first, then as a picture file
    // under the resources root. When neither exists the sprite is empty
    // (draws nothing, size 0) and one log line names the missing picture.
    static Sprite* create(const std::string& name);
    static Sprite* createWithSpriteFrame(SpriteFrame* frame);
    // Empty sprite plus a log line when no frame has that name.
    static Sprite* createWithSpriteFrameName(const std::string& frameName);
    // The whole texture.
    static Sprite* createWithTexture(Texture2D* texture);
    static Sprite* createWithTexture(Texture2D* texture, const Rect& rect);

    bool init() override;
    bool initWithFile(const std::string& name);
    bool initWithSpriteFrame(SpriteFrame* frame);
    bool initWithTexture(Texture2D* texture, const Rect& rect);

    void setSpriteFrame(SpriteFrame* frame);
    void setDisplayFrame(SpriteFrame* frame) { setSpriteFrame(frame); }
    void setSpriteFrame(const std::string& frameName);
    // The frame last set (null when made from a texture or file).
    SpriteFrame* getSpriteFrame() const { return frame_.get(); }
    SpriteFrame* displayFrame() const { return frame_.get(); }
    bool isFrameDisplayed(const SpriteFrame* frame) const { return frame != nullptr && frame == frame_.get(); }

    Texture2D* getTexture() const { return texture_.get(); }
    // Sets the texture and shows all of it.
    void setTexture(Texture2D* texture);
    // Pixel rectangle of the texture (origin top-left), upright; the content
    // size becomes the rectangle's size.
    void setTextureRect(const Rect& rect);
    void setTextureRect(const Rect& rect, bool rotated, const Size& untrimmedSize);
    const Rect& getTextureRect() const { return rect_; }
    bool isTextureRectRotated() const { return rotated_; }

    void setFlipX(bool flip) { flipX_ = flip; }
    void setFlipY(bool flip) { flipY_ = flip; }
    bool isFlipX() const { return flipX_; }
    bool isFlipY() const { return flipY_; }

    void setBlendFunc(BlendFunc blend) { blend_ = blend; }
    BlendFunc getBlendFunc() const { return blend_; }

    // The quad this sprite would draw under `nodeToWorld` (for tests and
    // batching nodes).
    V3F_C4B_T2F_Quad makeQuad(const AffineTransform& nodeToWorld) const;
    void draw(Renderer& renderer, const AffineTransform& nodeToWorld) override;

protected:
    Sprite();

private:
    RefPtr<SpriteFrame> frame_;
    RefPtr<Texture2D> texture_;
    Rect rect_;
    bool rotated_ = false;
    Vec2 frameOffset_;
    bool flipX_ = false;
    bool flipY_ = false;
    BlendFunc blend_ = BlendFunc::ALPHA_PREMULTIPLIED;
};

}  // namespace engine

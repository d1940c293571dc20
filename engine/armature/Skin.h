#pragma once

#include <string>

#include "engine/base/AffineTransform.h"
#include "engine/base/Color.h"
#include "engine/base/Rect.h"
#include "engine/base/Ref.h"
#include "engine/base/RefPtr.h"
#include "engine/render/Quad.h"
#include "engine/ui/SpriteFrame.h"

namespace engine {

// An image display of a bone: a sprite frame drawn centred on the bone (anchor 0.5, 0.5
// of the frame's untrimmed size). Not a scene node; the armature draws it.
class Skin : public Ref {
public:
    // Null with one log line when no sprite frame has that name.
    static Skin* createWithSpriteFrameName(const std::string& frameName);
    // A sprite frame by name first, then an image file under the resources root.
    static Skin* create(const std::string& name);
    static Skin* createWithSpriteFrame(SpriteFrame* frame);

    SpriteFrame* getSpriteFrame() const { return frame_.get(); }
    Texture2D* getTexture() const { return frame_->getTexture(); }
    // The untrimmed size, centred on the bone's origin.
    const Size& getContentSize() const { return frame_->getOriginalSize(); }
    Rect getLocalBox() const;
    // The quad that shows the frame through `boneToWorld`.
    V3F_C4B_T2F_Quad makeQuad(const AffineTransform& boneToWorld, Color4B color) const;

private:
    explicit Skin(SpriteFrame* frame);

    RefPtr<SpriteFrame> frame_;
};

}  // namespace engine

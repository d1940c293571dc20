#pragma once

#include <cstddef>

#include "engine/render/Mat4.h"
#include "engine/render/QuadBatch.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextureUploader.h"

namespace engine {

// Draws the scene with OpenGL ES 2.0 in the current context. The visible
// rectangle (design points) is mapped onto the whole frame buffer; quads are
// batched per run of equal texture and blend function (QuadBatch) and drawn
// at endFrame. Survives a context loss: GL objects are recreated when
// GLStateCache's context generation changes.
class GLES2Renderer : public Renderer {
public:
    struct FrameStats {
        size_t drawCalls = 0;
        size_t quads = 0;
        size_t vertices = 0;
        size_t textureUploads = 0;
    };

    GLES2Renderer() = default;

    // Sets the GL viewport to the frame and projects the visible rectangle
    // onto it (a visible side of 0 counts as 1).
    void beginFrame(const Viewport& viewport) override;
    void drawQuads(const Node* node, Texture2D* texture, const V3F_C4B_T2F_Quad* quads, size_t count,
                   BlendFunc blend) override;
    void endFrame() override;
    bool drawsPixels() const override { return true; }

    // Where the frame sits in a larger frame buffer (a desktop window of
    // another shape): its lower-left corner in buffer pixels and the buffer's
    // size. What lies outside the frame is cleared to the border colour at
    // every beginFrame that clears. By default the frame fills the buffer.
    void setFramePlacement(int x, int y, int bufferWidth, int bufferHeight);
    void setBorderColor(float r, float g, float b) { border_[0] = r, border_[1] = g, border_[2] = b; }
    // Whether beginFrame clears the frame buffer first (default yes).
    void setClearsFrame(bool clears) { clearsFrame_ = clears; }

    const FrameStats& lastFrameStats() const { return lastStats_; }
    const Mat4& projection() const { return projection_; }
    int frameWidth() const { return frameWidth_; }
    int frameHeight() const { return frameHeight_; }

private:
    bool hasBorder() const;
    void clearBorderAndFrame();

    QuadBatch batch_;
    TextureUploader textures_;
    Mat4 projection_;
    FrameStats stats_;
    FrameStats lastStats_;
    int frameWidth_ = 0;
    int frameHeight_ = 0;
    int frameX_ = 0, frameY_ = 0;
    int bufferWidth_ = 0, bufferHeight_ = 0;  // 0: the frame's own size
    float border_[3] = {0, 0, 0};
    float visibleX_ = 0, visibleY_ = 0, visibleWidth_ = 1, visibleHeight_ = 1;
    bool clearsFrame_ = true;
};

}  // namespace engine

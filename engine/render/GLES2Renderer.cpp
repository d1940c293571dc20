/*
 * Collects a frame's quads and draws them together at its end. beginFrame takes over the viewport,
 * resets the batch and counters and clears the buffer; drawQuads only queues, and endFrame sets
 * the program and projection, draws the batch and publishes the statistics. setFramePlacement has
 * to come before beginFrame to affect that frame.
 */
#include "engine/render/GLES2Renderer.h"

#include <GLES2/gl2.h>

#include "engine/render/GLProgram.h"
#include "engine/render/ShaderCache.h"

namespace engine {

void GLES2Renderer::setFramePlacement(int x, int y, int bufferWidth, int bufferHeight) {
    frameX_ = x;
    frameY_ = y;
    bufferWidth_ = bufferWidth;
    bufferHeight_ = bufferHeight;
}

bool GLES2Renderer::hasBorder() const {
    if (bufferWidth_ <= 0 || bufferHeight_ <= 0) return false;
    // An 800x600 frame at x = 100 in a 1000x600 buffer has a border; at 0,0 in an 800x600 buffer
    // it has none.
    return frameX_ != 0 || frameY_ != 0 || bufferWidth_ != frameWidth_ || bufferHeight_ != frameHeight_;
}

void GLES2Renderer::clearBorderAndFrame() {
    if (!hasBorder()) {
        glClear(GL_COLOR_BUFFER_BIT);
        return;
    }
    // The whole buffer in the border colour, then the frame alone (the
    // scissor limits a clear; the viewport does not) in the scene's colour.
    GLfloat sceneColour[4];
    // The scene's clear colour is kept in GL state, not in this class, so it is read back before
    // the border colour replaces it.
    glGetFloatv(GL_COLOR_CLEAR_VALUE, sceneColour);
    glClearColor(border_[0], border_[1], border_[2], 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    glClearColor(sceneColour[0], sceneColour[1], sceneColour[2], sceneColour[3]);
    glEnable(GL_SCISSOR_TEST);
    glScissor(frameX_, frameY_, frameWidth_, frameHeight_);
    glClear(GL_COLOR_BUFFER_BIT);
    // Left on, the scissor would also clip later drawing and the next frame's border clear.
    glDisable(GL_SCISSOR_TEST);
}

void GLES2Renderer::beginFrame(const Viewport& viewport) {
    frameWidth_ = static_cast<int>(viewport.frameSize.width);
    frameHeight_ = static_cast<int>(viewport.frameSize.height);
    visibleX_ = viewport.visible.origin.x;
    visibleY_ = viewport.visible.origin.y;
    // A zero side would give the orthographic projection a zero range to divide by.
    visibleWidth_ = viewport.visible.size.width > 0 ? viewport.visible.size.width : 1;
    visibleHeight_ = viewport.visible.size.height > 0 ? viewport.visible.size.height : 1;
    textures_.checkContext();
    textures_.resetUploadCount();
    batch_.clear();
    stats_ = FrameStats{};
    projection_ = Mat4::ortho(visibleX_, visibleX_ + visibleWidth_, visibleY_, visibleY_ + visibleHeight_);
    glViewport(frameX_, frameY_, frameWidth_, frameHeight_);
    if (clearsFrame_) clearBorderAndFrame();
}

void GLES2Renderer::drawQuads(const Node* /*node*/, Texture2D* texture, const V3F_C4B_T2F_Quad* quads, size_t count,
                              BlendFunc blend) {
    if (count == 0) return;
    // The texture's GL name is resolved while queuing, so the batch holds names and not Texture2D
    // pointers.
    batch_.add(textures_.glNameFor(texture), blend, quads, count);
}

void GLES2Renderer::endFrame() {
    const GLProgram* program = ShaderCache::getInstance()->getBuiltProgram(ShaderCache::kPositionTextureColor);
    // With no ready program the quads are discarded, though still counted, and drawCalls stays 0.
    if (program != nullptr && program->isReady()) {
        program->use();
        program->setMvp(projection_);
        stats_.drawCalls = batch_.draw();
    }
    // The count must be read before the batch is cleared below.
    stats_.quads = batch_.quadCount();
    stats_.vertices = stats_.quads * 4;
    stats_.textureUploads = textures_.uploadsSinceReset();
    // A separate copy lets lastFrameStats keep describing the finished frame while the next one is
    // being collected.
    lastStats_ = stats_;
    batch_.clear();
}

}  // namespace engine

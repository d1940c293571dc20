#pragma once
// A renderer that draws nothing and records what each frame would draw, so
// tests can check visibility and draw order without a GPU.
#include <cstddef>
#include <vector>

#include "engine/render/Renderer.h"

namespace engine {

class NullRenderer : public Renderer {
public:
    struct DrawRecord {
        const Node* node;
        Texture2D* texture;
        size_t quadCount;
        BlendFunc blend;
        size_t order;      // position in the frame, from 0
        size_t firstQuad;  // index into quads() of the frame
    };

    // The viewport is kept (lastViewport) but nothing is drawn.
    void beginFrame(const Viewport& viewport) override;
    // Without a viewport, for tests that draw nodes by hand.
    void beginFrame() { beginFrame(Viewport{}); }
    void drawQuads(const Node* node, Texture2D* texture, const V3F_C4B_T2F_Quad* quads, size_t count,
                   BlendFunc blend) override;
    void endFrame() override;
    bool drawsPixels() const override { return false; }

    // The last completed frame (empty before the first one).
    const std::vector<DrawRecord>& lastFrame() const { return lastFrame_; }
    const std::vector<V3F_C4B_T2F_Quad>& lastFrameQuads() const { return lastQuads_; }
    size_t framesRecorded() const { return framesRecorded_; }
    const Viewport& lastViewport() const { return viewport_; }

    // Helpers for tests: whether / where a node drew in the last frame.
    bool drew(const Node* node) const;
    // Order of the node's first submission in the last frame, or -1.
    long orderOf(const Node* node) const;
    void clear();

private:
    Viewport viewport_;
    std::vector<DrawRecord> current_, lastFrame_;
    std::vector<V3F_C4B_T2F_Quad> currentQuads_, lastQuads_;
    size_t framesRecorded_ = 0;
};

}  // namespace engine

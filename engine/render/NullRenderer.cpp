/*
 * Submissions go into one pair of vectors, and endFrame swaps it with the pair that drew and
 * orderOf search, so queries keep answering from the last completed frame while the next is
 * recorded.
 */
#include "engine/render/NullRenderer.h"

namespace engine {

void NullRenderer::beginFrame(const Viewport& viewport) {
    viewport_ = viewport;
    current_.clear();
    currentQuads_.clear();
}

void NullRenderer::drawQuads(const Node* node, Texture2D* texture, const V3F_C4B_T2F_Quad* quads, size_t count,
                             BlendFunc blend) {
    // Both sizes are taken before appending: after one call with 3 quads, the next gets order 1
    // and firstQuad 3.
    current_.push_back(DrawRecord{node, texture, count, blend, current_.size(), currentQuads_.size()});
    if (quads) currentQuads_.insert(currentQuads_.end(), quads, quads + count);
}

void NullRenderer::endFrame() {
    lastFrame_.swap(current_);
    lastQuads_.swap(currentQuads_);
    current_.clear();
    currentQuads_.clear();
    ++framesRecorded_;
}

bool NullRenderer::drew(const Node* node) const { return orderOf(node) >= 0; }

long NullRenderer::orderOf(const Node* node) const {
    for (const DrawRecord& record : lastFrame_)
        if (record.node == node) return static_cast<long>(record.order);
    return -1;
}

void NullRenderer::clear() {
    current_.clear();
    lastFrame_.clear();
    currentQuads_.clear();
    lastQuads_.clear();
    framesRecorded_ = 0;
}

}  // namespace engine

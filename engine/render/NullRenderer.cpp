#include "engine/render/NullRenderer.h"

namespace engine {

void NullRenderer::beginFrame(const Viewport& viewport) {
    _viewport = viewport;
    _current.clear();
    _currentQuads.clear();
}

void NullRenderer::drawQuads(const Node* node, Texture2D* texture, const V3F_C4B_T2F_Quad* quads, size_t count,
                             BlendFunc blend) {
    _current.push_back(DrawRecord{node, texture, count, blend, _current.size(), _currentQuads.size()});
    if (quads) _currentQuads.insert(_currentQuads.end(), quads, quads + count);
}

void NullRenderer::endFrame() {
    _lastFrame.swap(_current);
    _lastQuads.swap(_currentQuads);
    _current.clear();
    _currentQuads.clear();
    ++_framesRecorded;
}

bool NullRenderer::drew(const Node* node) const { return orderOf(node) >= 0; }

long NullRenderer::orderOf(const Node* node) const {
    for (const DrawRecord& record : _lastFrame)
        if (record.node == node) return static_cast<long>(record.order);
    return -1;
}

void NullRenderer::clear() {
    _current.clear();
    _lastFrame.clear();
    _currentQuads.clear();
    _lastQuads.clear();
    _framesRecorded = 0;
}

}  // namespace engine

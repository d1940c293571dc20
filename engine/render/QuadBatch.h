#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/render/BlendFunc.h"
#include "engine/render/Quad.h"

namespace engine {

class GLProgram;

// Collects a frame's quads in submission order and draws them with one GL
// draw call per run of consecutive quads that share texture and blend
// function. The vertices go to the GPU in one upload per frame; a static
// index buffer turns each quad into two triangles.
class QuadBatch {
public:
    struct Run {
        unsigned texture;
        BlendFunc blend;
        size_t firstQuad;
        size_t quadCount;
    };

    // 16-bit indices address 65536 vertices; a longer run is split.
    static constexpr size_t kMaxQuadsPerDraw = 16383;

    QuadBatch() = default;
    QuadBatch(const QuadBatch&) = delete;
    QuadBatch& operator=(const QuadBatch&) = delete;

    void clear();
    void add(unsigned texture, BlendFunc blend, const V3F_C4B_T2F_Quad* quads, size_t count);
    // Draws every run with the bound program; returns the draw calls made.
    size_t draw();
    // Drops the GL buffers without deleting them (their context is gone).
    void forgetGLObjects();

    const std::vector<Run>& runs() const { return runs_; }
    size_t quadCount() const { return quads_.size(); }

private:
    void ensureBuffers();

    std::vector<V3F_C4B_T2F_Quad> quads_;
    std::vector<Run> runs_;
    unsigned vertexBuffer_ = 0;
    unsigned indexBuffer_ = 0;
    size_t vertexCapacityBytes_ = 0;
    uint32_t generation_ = 0;
};

}  // namespace engine

/*
 * Gathers quads in one vector and describes them by runs, each a range of that vector with one
 * texture and blend function. draw() makes sure the buffers belong to the current context, uploads
 * the whole vector once, then sets the state for each run and draws it in pieces the 16-bit
 * indices can reach. Neither draw() nor add() empties the batch, so clear() has to come before the
 * next frame's quads. The program must be bound before draw().
 */
#include "engine/render/QuadBatch.h"

#include <GLES2/gl2.h>

#include <algorithm>
#include <cstdint>

#include "engine/render/GLStateCache.h"
#include "engine/render/VertexAttrib.h"

namespace engine {

// Three floats, four colour bytes and two floats: 12 + 4 + 8 = 24. Padding would change the stride
// and the size of each upload.
static_assert(sizeof(V3F_C4B_T2F) == 24, "vertex layout must be tightly packed");

void QuadBatch::clear() {
    quads_.clear();
    runs_.clear();
}

void QuadBatch::add(unsigned texture, BlendFunc blend, const V3F_C4B_T2F_Quad* quads, size_t count) {
    if (quads == nullptr || count == 0) return;
    // Only the last run may grow; joining an earlier one would change the draw order. Adding 2 and
    // then 3 quads of one texture and 1 of another gives runs (first 0, count 5) and (first 5,
    // count 1).
    if (!runs_.empty() && runs_.back().texture == texture && runs_.back().blend == blend) {
        runs_.back().quadCount += count;
    } else {
        runs_.push_back(Run{texture, blend, quads_.size(), count});
    }
    quads_.insert(quads_.end(), quads, quads + count);
}

void QuadBatch::forgetGLObjects() {
    vertexBuffer_ = indexBuffer_ = 0;
    vertexCapacityBytes_ = 0;
    // No context has generation 0, so the next draw() creates new buffers. The zero capacity above
    // makes it allocate storage for them as well.
    generation_ = 0;
}

void QuadBatch::ensureBuffers() {
    if (generation_ == GLStateCache::contextGeneration() && vertexBuffer_ != 0) return;
    forgetGLObjects();
    glGenBuffers(1, &vertexBuffer_);
    glGenBuffers(1, &indexBuffer_);
    // Quad corners are bl, br, tl, tr: triangles (bl, br, tl) and (tr, tl, br).
    std::vector<uint16_t> indices(kMaxQuadsPerDraw * 6);
    // Quad 1 has base 4 and gets the indices 4, 5, 6, 7, 6, 5. The last quad, 16382, has base
    // 65528 and ends at 65531, which still fits 16 bits.
    for (size_t q = 0; q < kMaxQuadsPerDraw; ++q) {
        const auto base = static_cast<uint16_t>(q * 4);
        uint16_t* i = &indices[q * 6];
        i[0] = base;
        i[1] = static_cast<uint16_t>(base + 1);
        i[2] = static_cast<uint16_t>(base + 2);
        i[3] = static_cast<uint16_t>(base + 3);
        i[4] = static_cast<uint16_t>(base + 2);
        i[5] = static_cast<uint16_t>(base + 1);
    }
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(uint16_t)), indices.data(),
                 GL_STATIC_DRAW);
    generation_ = GLStateCache::contextGeneration();
}

size_t QuadBatch::draw() {
    if (quads_.empty()) return 0;
    ensureBuffers();
    const size_t bytes = quads_.size() * sizeof(V3F_C4B_T2F_Quad);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    if (bytes > vertexCapacityBytes_) {
        // Growing at least twofold keeps a slowly growing batch from reallocating at each frame.
        // The null data only reserves storage, which the upload below fills.
        vertexCapacityBytes_ = std::max(bytes, vertexCapacityBytes_ * 2);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertexCapacityBytes_), nullptr, GL_DYNAMIC_DRAW);
    }
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), quads_.data());
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
    GLStateCache::enableVertexAttribs(vertexAttribBit(kVertexAttribPosition) | vertexAttribBit(kVertexAttribColor) |
                                      vertexAttribBit(kVertexAttribTexCoord));

    size_t drawCalls = 0;
    const GLsizei stride = sizeof(V3F_C4B_T2F);
    for (const Run& run : runs_) {
        GLStateCache::bindTexture2D(run.texture);
        GLStateCache::blendFunc(run.blend.src, run.blend.dst);
        // A run of 20000 quads takes two draws, of 16383 and 3617 quads, the second starting 16383
        // quads further into the buffer.
        for (size_t done = 0; done < run.quadCount; done += kMaxQuadsPerDraw) {
            const size_t count = std::min(kMaxQuadsPerDraw, run.quadCount - done);
            // Point the attributes at the run's first vertex so the static
            // indices (which start at 0) address it.
            const uintptr_t offset = (run.firstQuad + done) * sizeof(V3F_C4B_T2F_Quad);
            glVertexAttribPointer(kVertexAttribPosition, 3, GL_FLOAT, GL_FALSE, stride,
                                  reinterpret_cast<const void*>(offset + offsetof(V3F_C4B_T2F, x)));
            glVertexAttribPointer(kVertexAttribColor, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                                  reinterpret_cast<const void*>(offset + offsetof(V3F_C4B_T2F, color)));
            glVertexAttribPointer(kVertexAttribTexCoord, 2, GL_FLOAT, GL_FALSE, stride,
                                  reinterpret_cast<const void*>(offset + offsetof(V3F_C4B_T2F, u)));
            glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(count * 6), GL_UNSIGNED_SHORT, nullptr);
            ++drawCalls;
        }
    }
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    return drawCalls;
}

}  // namespace engine

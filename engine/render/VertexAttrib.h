#pragma once

#include <cstdint>

namespace engine {

// Fixed attribute locations shared by every engine shader, so one vertex
// layout works with all of them.
enum VertexAttrib : uint32_t {
    kVertexAttribPosition = 0,
    kVertexAttribColor = 1,
    kVertexAttribTexCoord = 2,
};

constexpr uint32_t vertexAttribBit(VertexAttrib attrib) { return 1u << attrib; }

}  // namespace engine

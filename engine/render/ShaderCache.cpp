/*
 * Owns the two built-in shader programs and builds them for the current GL context. Beside each
 * program it stores the context generation it was last built in; a mismatch with GLStateCache
 * means the context has changed and the program must be built again. loadDefaultShaders and
 * getBuiltProgram build on such a mismatch, while reloadDefaultShaders builds regardless.
 */
#include "engine/render/ShaderCache.h"

#include "engine/render/GLStateCache.h"

namespace engine {
namespace {

// Quads arrive with colours already multiplied by opacity (and premultiplied
// like their texture), so the fragment colour is simply colour x texel.
const char* const kTexturedVertex = R"(
attribute vec4 a_position;
attribute vec4 a_color;
attribute vec2 a_texCoord;
uniform mat4 u_mvp;
varying lowp vec4 v_color;
varying mediump vec2 v_texCoord;
void main() {
  gl_Position = u_mvp * a_position;
  v_color = a_color;
  v_texCoord = a_texCoord;
}
)";

// Half-opaque red arrives as (0.5, 0, 0, 0.5) and a white texel leaves it so; multiplying by alpha
// here once more would darken it.
const char* const kTexturedFragment = R"(
precision mediump float;
varying lowp vec4 v_color;
varying mediump vec2 v_texCoord;
uniform sampler2D u_texture;
void main() {
  gl_FragColor = v_color * texture2D(u_texture, v_texCoord);
}
)";

const char* const kSolidVertex = R"(
attribute vec4 a_position;
uniform mat4 u_mvp;
void main() {
  gl_Position = u_mvp * a_position;
}
)";

// u_color is straight alpha; the output is premultiplied to match the
// engine's default blend function.
const char* const kSolidFragment = R"(
precision mediump float;
uniform vec4 u_color;
void main() {
  gl_FragColor = vec4(u_color.rgb * u_color.a, u_color.a);
}
)";

}  // namespace

ShaderCache* ShaderCache::getInstance() {
    static ShaderCache cache;
    return &cache;
}

ShaderCache::ShaderCache() {
    programs_.push_back(std::make_unique<GLProgram>(kPositionTextureColor, kTexturedVertex, kTexturedFragment));
    programs_.push_back(std::make_unique<GLProgram>(kPositionUColor, kSolidVertex, kSolidFragment));
    // Generation 0 is never current, so both programs count as not yet built. The two vectors
    // share their indices and must keep the same length.
    builtGenerations_.assign(programs_.size(), 0);
}

void ShaderCache::build(size_t index) {
    // The old GL names are dropped before building, and the generation is noted last, so that
    // later checks skip this program until the context changes.
    programs_[index]->forget();
    programs_[index]->build();
    builtGenerations_[index] = GLStateCache::contextGeneration();
}

void ShaderCache::loadDefaultShaders() {
    for (size_t i = 0; i < programs_.size(); ++i) {
        if (builtGenerations_[i] != GLStateCache::contextGeneration()) build(i);
    }
}

void ShaderCache::reloadDefaultShaders() {
    for (size_t i = 0; i < programs_.size(); ++i) build(i);
}

// Returns the entry as it stands, perhaps not built for this context; getBuiltProgram is the one
// that builds it first. An unknown name gives null in both.
GLProgram* ShaderCache::getProgram(const std::string& name) {
    for (auto& program : programs_) {
        if (program->name() == name) return program.get();
    }
    return nullptr;
}

GLProgram* ShaderCache::getBuiltProgram(const std::string& name) {
    for (size_t i = 0; i < programs_.size(); ++i) {
        if (programs_[i]->name() != name) continue;
        if (builtGenerations_[i] != GLStateCache::contextGeneration()) build(i);
        return programs_[i].get();
    }
    return nullptr;
}

}  // namespace engine

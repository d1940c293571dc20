/*
 * Turns a pair of GLSL sources into a usable program. build first tries a saved binary and
 * otherwise compiles and links; both paths end in adopt, which looks up the uniforms and sets the
 * sampler. Program changes go through GLStateCache so that its record of the current program stays
 * right. Until build succeeds, and again after forget, the id is 0 and isReady is false.
 */
#include "engine/render/GLProgram.h"

#include <GLES2/gl2.h>

#include <utility>
#include <vector>

#include "engine/base/Log.h"
#include "engine/render/GLStateCache.h"
#include "engine/render/ProgramBinaryStore.h"
#include "engine/render/VertexAttrib.h"

namespace engine {
namespace {

std::string infoLog(unsigned object, bool isProgram) {
    GLint length = 0;
    if (isProgram) {
        glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length);
    } else {
        glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
    }
    // The length counts the terminating null, so 1 also means an empty log.
    if (length <= 1) return std::string();
    std::vector<char> text(static_cast<size_t>(length));
    if (isProgram) {
        glGetProgramInfoLog(object, length, nullptr, text.data());
    } else {
        glGetShaderInfoLog(object, length, nullptr, text.data());
    }
    return std::string(text.data());
}

}  // namespace

// Only the source pointers are stored, and build reads them again each time, so the strings must
// outlive the program object.
GLProgram::GLProgram(std::string name, const char* vertexSource, const char* fragmentSource)
    : name_(std::move(name)), vertexSource_(vertexSource), fragmentSource_(fragmentSource) {}

GLProgram::~GLProgram() {
    // Programs live as long as the shader cache, i.e. until exit; deleting
    // them then would need a current context, so the names are only dropped.
    forget();
}

// Gives a shader the caller must delete, or 0 after logging the compiler's message; a failed
// shader is already deleted here.
unsigned GLProgram::compile(unsigned type, const char* source) const {
    const unsigned shader = glCreateShader(type);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok != GL_TRUE) {
        log("GLProgram %s: shader does not compile: %s", name_.c_str(), infoLog(shader, false).c_str());
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

bool GLProgram::build() {
    // The old name is dropped, not deleted, so a rebuild after a context loss cannot hit an object
    // of the new context. A failure further down leaves the program not ready.
    program_ = 0;
    loadedFromBinary_ = false;
    // An empty key skips the binary and goes straight to compiling.
    const std::string key = ProgramBinaryStore::keyFor(vertexSource_, fragmentSource_);
    if (!key.empty()) {
        const unsigned program = glCreateProgram();
        if (ProgramBinaryStore::load(program, name_, key)) {
            loadedFromBinary_ = true;
            adopt(program);
            return true;
        }
        // The object that failed to load is thrown away, and linking below starts with a fresh
        // one.
        glDeleteProgram(program);
    }
    // Both shaders are compiled before either is checked, so one build logs the errors of both.
    const unsigned vertex = compile(GL_VERTEX_SHADER, vertexSource_);
    const unsigned fragment = compile(GL_FRAGMENT_SHADER, fragmentSource_);
    if (vertex == 0 || fragment == 0) {
        if (vertex != 0) glDeleteShader(vertex);
        if (fragment != 0) glDeleteShader(fragment);
        return false;
    }
    const unsigned program = glCreateProgram();
    glAttachShader(program, vertex);
    glAttachShader(program, fragment);
    // Attribute bindings take effect only at linking, so they must precede glLinkProgram. Drawing
    // code relies on these fixed locations and never queries them.
    glBindAttribLocation(program, kVertexAttribPosition, "a_position");
    glBindAttribLocation(program, kVertexAttribColor, "a_color");
    glBindAttribLocation(program, kVertexAttribTexCoord, "a_texCoord");
    glLinkProgram(program);
    // An attached shader is only marked for deletion and goes away with the program, so this holds
    // for a failed link too.
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    GLint ok = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (ok != GL_TRUE) {
        log("GLProgram %s: program does not link: %s", name_.c_str(), infoLog(program, true).c_str());
        glDeleteProgram(program);
        return false;
    }
    ProgramBinaryStore::save(program, name_, key);
    adopt(program);
    return true;
}

void GLProgram::adopt(unsigned program) {
    program_ = program;
    // A uniform the program lacks gives location -1, which the setters test, so one class serves
    // programs with and without a texture or colour.
    mvpLocation_ = glGetUniformLocation(program, "u_mvp");
    textureLocation_ = glGetUniformLocation(program, "u_texture");
    colorLocation_ = glGetUniformLocation(program, "u_color");
    if (textureLocation_ >= 0) {
        // glUniform1i acts on the current program, so this one is made current first and stays so.
        // Unit 0 is the one GLStateCache::bindTexture2D binds to.
        GLStateCache::useProgram(program_);
        glUniform1i(textureLocation_, 0);
    }
}

void GLProgram::forget() {
    program_ = 0;
    mvpLocation_ = textureLocation_ = colorLocation_ = -1;
}

void GLProgram::use() const { GLStateCache::useProgram(program_); }

// Call use() first: the matrix goes to whichever program is current. The same holds for setColor.
void GLProgram::setMvp(const Mat4& mvp) const {
    if (mvpLocation_ >= 0) glUniformMatrix4fv(mvpLocation_, 1, GL_FALSE, mvp.m);
}

void GLProgram::setColor(float r, float g, float b, float a) const {
    if (colorLocation_ >= 0) glUniform4f(colorLocation_, r, g, b, a);
}

}  // namespace engine

#pragma once

#include <string>

#include "engine/render/Mat4.h"

namespace engine {

// One linked GLSL ES 1.00 program with the engine's fixed attribute
// locations and its two common uniforms (u_mvp, u_texture, u_color).
class GLProgram {
public:
    GLProgram(std::string name, const char* vertexSource, const char* fragmentSource);
    ~GLProgram();
    GLProgram(const GLProgram&) = delete;
    GLProgram& operator=(const GLProgram&) = delete;

    // Compiles and links in the current context, or loads the binary a
    // previous build saved (ProgramBinaryStore, when a host enabled it). On
    // failure logs the compiler's message and leaves the program unusable
    // (id 0).
    bool build();
    // The last build() took the saved binary instead of compiling.
    bool wasLoadedFromBinary() const { return loadedFromBinary_; }
    // The context that owned the program is gone: drop the name without
    // deleting it (it may belong to a new object of the new context).
    void forget();

    bool isReady() const { return program_ != 0; }
    unsigned id() const { return program_; }
    const std::string& name() const { return name_; }

    void use() const;
    void setMvp(const Mat4& mvp) const;
    void setColor(float r, float g, float b, float a) const;

private:
    unsigned compile(unsigned type, const char* source) const;
    // Takes the linked program: its uniform locations and texture unit.
    void adopt(unsigned program);

    std::string name_;
    const char* vertexSource_;
    const char* fragmentSource_;
    unsigned program_ = 0;
    int mvpLocation_ = -1;
    int textureLocation_ = -1;
    int colorLocation_ = -1;
    bool loadedFromBinary_ = false;
};

}  // namespace engine

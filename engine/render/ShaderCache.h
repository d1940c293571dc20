#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/GLProgram.h"

namespace engine {

// Owns the engine's default shader programs. Callers keep GLProgram
// pointers: a reload rebuilds the same objects with new GL names.
class ShaderCache {
public:
    static constexpr const char* kPositionTextureColor = "ShaderPositionTextureColor";
    static constexpr const char* kPositionUColor = "ShaderPositionUColor";

    static ShaderCache* getInstance();

    // Builds the default programs in the current context if they are not yet
    // built there (first use, or a context generation has passed).
    void loadDefaultShaders();
    // The context was recreated: the old names are dead, build everything anew.
    void reloadDefaultShaders();

    // nullptr for an unknown name. The program may still be unbuilt; use
    // loadDefaultShaders() first.
    GLProgram* getProgram(const std::string& name);
    // The named program built in the current context (only that one: a
    // frame pays for compiling just the programs it draws with); nullptr for
    // an unknown name.
    GLProgram* getBuiltProgram(const std::string& name);

private:
    ShaderCache();
    void build(size_t index);

    std::vector<std::unique_ptr<GLProgram>> programs_;
    std::vector<uint32_t> builtGenerations_;  // per program; 0 = never built
};

}  // namespace engine

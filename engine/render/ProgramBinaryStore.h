#pragma once
// Linked shader programs kept as the GL driver's own binaries
// (OES_get_program_binary) in files, so that a later start loads them
// instead of compiling GLSL again: on software GL the first compile of a
// process alone costs several milliseconds of the first frame. Off until a
// host names a folder and how to look up GL extension functions. A binary
// the driver refuses (another driver version, a damaged file) only means
// compiling as before, and the file is written anew.
#include <string>

namespace engine {

class ProgramBinaryStore {
public:
    using FunctionLookup = void* (*)(const char* name);

    static void enable(std::string directory, FunctionLookup lookup);
    static void disable();
    static bool isEnabled();

    // What a saved binary depends on, for the current context: the driver,
    // its version and the two sources. "" when the store is off or the
    // context cannot hand out binaries.
    static std::string keyFor(const char* vertexSource, const char* fragmentSource);
    // Loads the binary saved for `name` into `program`; true when the
    // program is linked from it.
    static bool load(unsigned program, const std::string& name, const std::string& key);
    // Saves the linked `program`'s binary for `name`.
    static void save(unsigned program, const std::string& name, const std::string& key);
};

}  // namespace engine

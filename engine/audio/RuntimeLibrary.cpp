/*
 * Opens a shared library, looks up its functions by name and closes it, turning each failure into
 * text that names the file. open must succeed before any lookup can.
 */
#include "engine/audio/RuntimeLibrary.h"

#include <dlfcn.h>

#include <cstdlib>

namespace engine {
namespace {

const char* loaderError() {
    const char* message = dlerror();
    return message ? message : "no message from the loader";
}

}  // namespace

std::string RuntimeLibrary::chosenFile(const char* defaultFile, const char* variable) {
    const char* chosen = std::getenv(variable);
    return chosen && *chosen ? chosen : defaultFile;
}

bool RuntimeLibrary::open(std::string& error) {
    // RTLD_NOW makes unresolved symbols fail here and not at a later call; RTLD_LOCAL keeps the
    // library's names from serving other libraries.
    handle_ = dlopen(file_.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle_) {
        error = "cannot load " + file_ + ": " + loaderError();
        return false;
    }
    return true;
}

void* RuntimeLibrary::address(const char* name, std::string& error) {
    dlerror();  // a null symbol is only an error when dlerror() says so
    void* found = handle_ ? dlsym(handle_, name) : nullptr;
    if (!found) {
        error = file_ + " lacks " + name + ": " + loaderError();
    }
    return found;
}

void RuntimeLibrary::close() {
    if (handle_) {
        dlclose(handle_);
        // A second close then does nothing. No destructor closes the handle, so a library that
        // loaded well stays open after this object is gone.
        handle_ = nullptr;
    }
}

}  // namespace engine

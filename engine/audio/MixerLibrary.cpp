/*
 * Looks up the SDL2_mixer and SDL functions by name at run time and hands them out as one table.
 * The first call to load runs loadLibrary, which fills the slots one by one through resolve; the
 * outcome stays in a static for later calls. A caller gets the table only when every slot was
 * filled, and otherwise the reason as text.
 */
#include "engine/audio/MixerLibrary.h"

#include <dlfcn.h>

#include <cstdlib>

namespace engine {
namespace {

// A variable set to an empty string counts as unset, so the default file is opened.
const char* libraryFile() {
    const char* chosen = std::getenv("ORCHARDPOP_LIBSDL2_MIXER");
    return chosen && *chosen ? chosen : MixerLibrary::kDefaultFile;
}

// dlerror() clears the message it returns, so it is read once per failure. Its null is replaced
// because the callers append the result to a std::string.
const char* loaderError() {
    const char* message = dlerror();
    return message ? message : "no message from the loader";
}

// The cast takes its type from the slot, and nothing checks it against the name, so the two must
// be paired correctly at each call.
template <typename Function>
bool resolve(void* handle, const char* name, Function& slot, std::string& error) {
    dlerror();  // a null symbol is only an error when dlerror() says so
    void* address = dlsym(handle, name);
    if (!address) {
        error = std::string(libraryFile()) + " lacks " + name + ": " + loaderError();
        return false;
    }
    slot = reinterpret_cast<Function>(address);
    return true;
}

struct LoadOutcome {
    MixerLibrary library;
    bool loaded = false;
    std::string error;
};

LoadOutcome loadLibrary() {
    LoadOutcome outcome;
    // A complete library is never closed: the mixer may keep threads and
    // codec libraries of its own alive until the process ends.
    void* handle = dlopen(libraryFile(), RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        outcome.error = std::string("cannot load ") + libraryFile() + ": " + loaderError();
        return outcome;
    }
    MixerLibrary& m = outcome.library;
    std::string& e = outcome.error;
    // The && chain stops at the first missing function, so the error names that one. The SDL names
    // resolve through the mixer's handle because dlsym also searches a library's dependencies.
    outcome.loaded =
        resolve(handle, "Mix_Init", m.init, e) && resolve(handle, "Mix_Quit", m.quit, e) &&
        resolve(handle, "Mix_OpenAudio", m.openAudio, e) && resolve(handle, "Mix_CloseAudio", m.closeAudio, e) &&
        resolve(handle, "Mix_AllocateChannels", m.allocateChannels, e) &&
        resolve(handle, "Mix_LoadWAV_RW", m.loadWavRw, e) && resolve(handle, "Mix_FreeChunk", m.freeChunk, e) &&
        resolve(handle, "Mix_PlayChannelTimed", m.playChannelTimed, e) && resolve(handle, "Mix_Volume", m.volume, e) &&
        resolve(handle, "Mix_HaltChannel", m.haltChannel, e) && resolve(handle, "Mix_GetChunk", m.getChunk, e) &&
        resolve(handle, "Mix_LoadMUS", m.loadMusic, e) && resolve(handle, "Mix_FreeMusic", m.freeMusic, e) &&
        resolve(handle, "Mix_PlayMusic", m.playMusic, e) && resolve(handle, "Mix_HaltMusic", m.haltMusic, e) &&
        resolve(handle, "Mix_PauseMusic", m.pauseMusic, e) && resolve(handle, "Mix_ResumeMusic", m.resumeMusic, e) &&
        resolve(handle, "Mix_PausedMusic", m.pausedMusic, e) &&
        resolve(handle, "Mix_PlayingMusic", m.playingMusic, e) &&
        resolve(handle, "Mix_VolumeMusic", m.volumeMusic, e) &&
        resolve(handle, "SDL_InitSubSystem", m.initSubSystem, e) &&
        resolve(handle, "SDL_QuitSubSystem", m.quitSubSystem, e) &&
        resolve(handle, "SDL_RWFromFile", m.rwFromFile, e) && resolve(handle, "SDL_GetError", m.getError, e) &&
        resolve(handle, "SDL_TLSCleanup", m.tlsCleanup, e);
    if (!outcome.loaded) {
        // Slots filled before the failure now point into a closed library; load returns null, so
        // they reach no caller.
        dlclose(handle);
    }
    return outcome;
}

}  // namespace

const MixerLibrary* MixerLibrary::load(std::string& error) {
    // The static is initialised once even when threads arrive together. A failure is kept as well,
    // so later calls report the same reason without trying again.
    static const LoadOutcome outcome = loadLibrary();
    if (!outcome.loaded) {
        error = outcome.error;
        return nullptr;
    }
    return &outcome.library;
}

}  // namespace engine

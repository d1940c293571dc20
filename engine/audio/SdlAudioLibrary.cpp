/*
 * Fills a table of SDL function pointers by looking each one up by name in an opened library. The
 * table is filled in place, one pointer per lookup, and the shared error string carries the reason
 * for a failure.
 */
#include "engine/audio/SdlAudioLibrary.h"

#include "engine/audio/RuntimeLibrary.h"

namespace engine {

const SdlAudioLibrary* SdlAudioLibrary::load(std::string& error) { return loadOnce<SdlAudioLibrary>(error); }

// The && chain stops at the first lookup that fails, so later pointers stay null; use the table
// only after this returned true.
bool SdlAudioLibrary::resolveAll(RuntimeLibrary& library, SdlAudioLibrary& t, std::string& e) {
    return library.resolve("SDL_InitSubSystem", t.initSubSystem, e) &&
           library.resolve("SDL_QuitSubSystem", t.quitSubSystem, e) &&
           library.resolve("SDL_OpenAudioDevice", t.openAudioDevice, e) &&
           library.resolve("SDL_PauseAudioDevice", t.pauseAudioDevice, e) &&
           library.resolve("SDL_LockAudioDevice", t.lockAudioDevice, e) &&
           library.resolve("SDL_UnlockAudioDevice", t.unlockAudioDevice, e) &&
           library.resolve("SDL_CloseAudioDevice", t.closeAudioDevice, e) &&
           library.resolve("SDL_GetError", t.getError, e) && library.resolve("SDL_TLSCleanup", t.tlsCleanup, e);
}

}  // namespace engine

#pragma once
// The SDL audio functions the device calls, looked up at run time (see
// RuntimeLibrary.h). <SDL.h> provides the types; its functions are never
// called directly, so the engine library does not link SDL: a phone has
// none. In the desktop program, which links SDL for its window, the lookup
// finds that same SDL.
#include <SDL.h>

#include <string>

namespace engine {

class RuntimeLibrary;

struct SdlAudioLibrary {
    static constexpr const char* kDefaultFile = "libSDL2-2.0.so.0";
    static constexpr const char* kFileVariable = "ORCHARDPOP_LIBSDL2";

    // Null with the reason (naming the file) when it cannot be used.
    static const SdlAudioLibrary* load(std::string& error);
    static bool resolveAll(RuntimeLibrary& library, SdlAudioLibrary& table, std::string& error);

    decltype(&::SDL_InitSubSystem) initSubSystem = nullptr;
    decltype(&::SDL_QuitSubSystem) quitSubSystem = nullptr;
    decltype(&::SDL_OpenAudioDevice) openAudioDevice = nullptr;
    decltype(&::SDL_PauseAudioDevice) pauseAudioDevice = nullptr;
    decltype(&::SDL_LockAudioDevice) lockAudioDevice = nullptr;
    decltype(&::SDL_UnlockAudioDevice) unlockAudioDevice = nullptr;
    decltype(&::SDL_CloseAudioDevice) closeAudioDevice = nullptr;
    decltype(&::SDL_GetError) getError = nullptr;
    // Frees what SDL keeps for the calling thread (its error text); SDL does
    // that by itself only for threads it started.
    decltype(&::SDL_TLSCleanup) tlsCleanup = nullptr;
};

}  // namespace engine

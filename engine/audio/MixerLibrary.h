#pragma once
// The SDL2_mixer functions the mixer backend calls, looked up at run time.
// Linking the library would load it (and the ~40 codec and synthesiser
// libraries behind it) into every start of the program before main; looked
// up here it loads only when a device is opened, and a missing or broken
// copy turns sound off instead of stopping the program from starting.
//
// <SDL_mixer.h> still provides the types and constants; its functions are
// never called directly. The few SDL functions sound needs are looked up
// through the mixer too (it depends on SDL), so the engine library does not
// link SDL either: a phone has none. In the desktop program, which links SDL
// for its window, they resolve to that same SDL.
#include <SDL.h>
#include <SDL_mixer.h>

#include <string>

namespace engine {

struct MixerLibrary {
    // The file opened unless ORCHARDPOP_LIBSDL2_MIXER names another one.
    static constexpr const char* kDefaultFile = "libSDL2_mixer-2.0.so.0";

    // Loads the library once per process and resolves every function; the
    // outcome is kept, so later calls answer at once. Null when the file
    // cannot be loaded or lacks a function: `error` then names the file (and
    // the function) with the loader's message.
    static const MixerLibrary* load(std::string& error);

    decltype(&::Mix_Init) init = nullptr;
    decltype(&::Mix_Quit) quit = nullptr;
    decltype(&::Mix_OpenAudio) openAudio = nullptr;
    decltype(&::Mix_CloseAudio) closeAudio = nullptr;
    decltype(&::Mix_AllocateChannels) allocateChannels = nullptr;
    decltype(&::Mix_LoadWAV_RW) loadWavRw = nullptr;
    decltype(&::Mix_FreeChunk) freeChunk = nullptr;
    decltype(&::Mix_PlayChannelTimed) playChannelTimed = nullptr;
    decltype(&::Mix_Volume) volume = nullptr;
    decltype(&::Mix_HaltChannel) haltChannel = nullptr;
    decltype(&::Mix_GetChunk) getChunk = nullptr;
    decltype(&::Mix_LoadMUS) loadMusic = nullptr;
    decltype(&::Mix_FreeMusic) freeMusic = nullptr;
    decltype(&::Mix_PlayMusic) playMusic = nullptr;
    decltype(&::Mix_HaltMusic) haltMusic = nullptr;
    decltype(&::Mix_PauseMusic) pauseMusic = nullptr;
    decltype(&::Mix_ResumeMusic) resumeMusic = nullptr;
    decltype(&::Mix_PausedMusic) pausedMusic = nullptr;
    decltype(&::Mix_PlayingMusic) playingMusic = nullptr;
    decltype(&::Mix_VolumeMusic) volumeMusic = nullptr;

    decltype(&::SDL_InitSubSystem) initSubSystem = nullptr;
    decltype(&::SDL_QuitSubSystem) quitSubSystem = nullptr;
    decltype(&::SDL_RWFromFile) rwFromFile = nullptr;
    decltype(&::SDL_GetError) getError = nullptr;
    // Frees what SDL keeps for the calling thread (its error text); SDL does
    // that by itself only for threads it started.
    decltype(&::SDL_TLSCleanup) tlsCleanup = nullptr;

    // The mixer reports its errors through SDL's own error string.
    const char* lastError() const { return getError(); }
};

}  // namespace engine

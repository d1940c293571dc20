#pragma once
// A sound file the game names, loaded apart from the engine's state so a
// worker thread can do it: the path is resolved beforehand on the game
// thread (FileUtils belongs to it; "" when it refused the name and logged
// that), and a failure is kept as text for the game thread to log.
#include <memory>
#include <string>

#include "engine/audio/Mp3Stream.h"
#include "engine/audio/SoundMixer.h"

namespace engine {

// The whole file as the mixer plays it.
struct EffectFile {
    std::string name;
    std::string path;
    std::shared_ptr<const PcmClip> pcm;  // null when it failed
    std::string error;                   // why, or "" when the name was refused

    void decode();
};

// The file's bytes, once they are known to decode.
struct MusicFile {
    std::string name;
    std::string path;
    std::shared_ptr<const EncodedSound> bytes;  // null when it failed
    std::string error;

    void read();
};

// The path FileUtils gives a name, or "" (logged by FileUtils) when it
// refuses it. Game thread only.
std::string resolveSoundPath(const std::string& name);

}  // namespace engine

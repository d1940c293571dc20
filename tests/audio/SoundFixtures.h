#pragma once
// Sound files for the tests: a temporary resources folder, the game's own
// MP3 files copied into it, a sine-tone WAV written byte by byte, and an MP3
// encoded from it by lame.
#include <string>

namespace sound_fixtures {

// A fresh, empty folder under the system's temporary directory.
std::string makeTempDir(const std::string& prefix);

// 16-bit mono PCM at 22050 Hz.
void writeWav(const std::string& path, double seconds);

// Encodes `wavPath` into `mp3Path`; false when lame is missing or fails.
bool encodeMp3(const std::string& wavPath, const std::string& mp3Path);

// The bytes of a file of the game's resources/music (its name alone), or ""
// when it cannot be read.
std::string gameSound(const std::string& name);

void writeBytes(const std::string& path, const std::string& bytes);

}  // namespace sound_fixtures

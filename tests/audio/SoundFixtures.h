#pragma once
// Sound files made by the tests themselves: a temporary resources folder,
// a sine-tone WAV written byte by byte, and an MP3 encoded from it by lame.
#include <string>

namespace sound_fixtures {

// A fresh, empty folder under the system's temporary directory.
std::string makeTempDir(const std::string& prefix);

// 16-bit mono PCM at 22050 Hz.
void writeWav(const std::string& path, double seconds);

// Encodes `wavPath` into `mp3Path`; false when lame is missing or fails.
bool encodeMp3(const std::string& wavPath, const std::string& mp3Path);

void writeBytes(const std::string& path, const std::string& bytes);

}  // namespace sound_fixtures

#pragma once

#include <string>

namespace desktop {

// The window's size between runs, so the game opens as large as the player
// left it: one line "WIDTHxHEIGHT" in window units in the file "window-size"
// under $XDG_CONFIG_HOME/orchardpop/ (else ~/.config/orchardpop/).
std::string windowSizeFile();

// False when there is no file; a file that does not hold a size is ignored
// with one log line.
bool loadWindowSize(const std::string& path, int& width, int& height);
// Written to a temporary file first and renamed over the old one, so a crash
// leaves the old size or the new one, never half a line. False (with one log
// line) when the folder or the file cannot be written.
bool saveWindowSize(const std::string& path, int width, int height);

}  // namespace desktop

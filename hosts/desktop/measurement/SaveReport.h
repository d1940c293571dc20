#pragma once

#include <string>

namespace desktop {

// --report-saves: lines on stdout that tell a test which progress a run
// started from and which saves it made, so that a test that kills the
// program can check that the next start continues from the last save.
//   loaded level=L score=S start=T board=<100 digits, row 0 first>
// once, from the game data manager (call after the application started);
//   saved level=L score=S start=T board=...
// whenever a save's last write (the level-start score) is done, from what
// the store then holds.
void startSaveReport();

// The progress the store holds now, and the progress the game data manager
// holds, in the text of those lines.
std::string storedProgressLine();
std::string loadedProgressLine();

}  // namespace desktop

#pragma once

#include <string>

namespace desktop {

// --report-saves: lines on stdout that tell a test which progress a run
// started from and which saves it began, so that a test that kills the
// program at any moment can check that the next start continues from the
// last save (or, killed during a save, from the one before: a save is
// written whole or not at all).
//   loaded level=L score=S board=<100 digits, row 0 first>
// once, after the application started, from the game data manager;
//   saving level=L score=S board=...
// when a save of the progress begins (its first write: the board's first
// cell), with what the save writes: the game data manager's values.
void startSaveReport();

// The progress the game data manager holds, in the text of those lines.
std::string progressLine();

}  // namespace desktop

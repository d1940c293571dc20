#pragma once
// The codes a classic board reports to its screen (onGuiEvent).
enum GUI_EVENT_TYPE : int {
    GUI_EVENT_SCORE = 0,    // the score changed; value = the new score
    GUI_EVENT_TARGET = 1,   // once at the start; value = the level's target
    GUI_EVENT_UNUSED = 2,   // not sent by the classic board
    GUI_EVENT_REMOVAL = 3,  // a selection or bomb: value = tiles removed, extra = their score
    GUI_EVENT_TIME = 4,     // not sent by the classic board
};

#pragma once
// The offers that come back once per calendar day: the free lucky draw and
// the new-player gift. The main menu re-arms both when it opens on a later
// calendar day than its last opening (a day stamp of local time; a clock
// set back gives no new day).
class DailyOffers {
public:
    struct State {
        int freeDraw = 0;        // 1 = the next lucky draw is free
        bool giftTaken = false;  // today's gift has been taken
    };

    static State onMenuOpened(State state, int daysSinceLastOpening) {
        if (daysSinceLastOpening > 0) {
            state.freeDraw = 1;
            state.giftTaken = false;
        }
        return state;
    }
};

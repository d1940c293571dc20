#pragma once
// Brings the host's rewarded-advert results onto the game thread.
//
// The host may report a result from any thread (an advert network's own,
// the UI thread). Such a result waits and is applied when the next frame
// runs the game thread's queued tasks. A result reported on the game thread
// itself is applied at once, after any result still waiting, so results
// always take effect in the order they arrived and never overlap a screen
// that reads the diamond balance.
//
// The game thread is the thread that asks the host for rewarded adverts
// (loadAwardAd, showAwardAd: every screen that can lead to an advert calls
// them first) and the thread that runs the queued results. Before either
// has happened no advert can have been shown, and a result is applied on
// the thread that reports it.
class AwardAdRelay {
public:
    using Result = void (*)();

    static void deliver(Result apply);
    static void markGameThread();
    static bool isOnGameThread();
};

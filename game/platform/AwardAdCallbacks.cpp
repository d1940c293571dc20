// The host reports the end of a rewarded advert through these two native
// methods of its activity, from whatever thread it likes; AwardAdRelay
// applies the result on the game thread. They live in the game library (the
// shared library carries the whole of it) so that native code can call them
// as well.
#include "game/platform/AwardAdCallbacks.h"

#include "game/platform/AwardAdRelay.h"
#include "game/platform/PlatformInfo.h"

extern "C" JNIEXPORT void JNICALL Java_com_korvane_orchardpop_MyOrchardPop_successAwardAd(JNIEnv* /*env*/,
                                                                                          jobject /*caller*/) {
    AwardAdRelay::deliver(&PlatformInfo::successAwardAd);
}

extern "C" JNIEXPORT void JNICALL Java_com_korvane_orchardpop_MyOrchardPop_failureAwardAd(JNIEnv* /*env*/,
                                                                                          jobject /*caller*/) {
    AwardAdRelay::deliver(&PlatformInfo::failureAwardAd);
}

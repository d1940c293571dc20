// The host reports the end of a rewarded advert through these two native
// methods of its activity, from whatever thread it likes. The result is
// applied on the game thread, in arrival order, before the next frame's
// schedules, so it never overlaps a screen reading the diamond balance.
#include <jni.h>

#include "engine/scene/Director.h"
#include "game/platform/PlatformInfo.h"

extern "C" JNIEXPORT void JNICALL Java_com_korvane_orchardpop_MyOrchardPop_successAwardAd(JNIEnv* /*env*/,
                                                                                          jobject /*caller*/) {
    engine::Director::getInstance()->performOnGameThread([] { PlatformInfo::successAwardAd(); });
}

extern "C" JNIEXPORT void JNICALL Java_com_korvane_orchardpop_MyOrchardPop_failureAwardAd(JNIEnv* /*env*/,
                                                                                          jobject /*caller*/) {
    engine::Director::getInstance()->performOnGameThread([] { PlatformInfo::failureAwardAd(); });
}

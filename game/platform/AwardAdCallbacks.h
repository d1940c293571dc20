#pragma once
// The two native methods of the host activity that report how a rewarded
// advert ended ("successAwardAd" and "failureAwardAd" of MyOrchardPop, no
// arguments, no result). Exported with C linkage from liborchardpop.so; the
// environment and the calling class are not used.
#include <jni.h>

extern "C" {
JNIEXPORT void JNICALL Java_com_korvane_orchardpop_MyOrchardPop_successAwardAd(JNIEnv* env, jobject caller);
JNIEXPORT void JNICALL Java_com_korvane_orchardpop_MyOrchardPop_failureAwardAd(JNIEnv* env, jobject caller);
}

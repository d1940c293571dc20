// The library-load hook: the Java VM that loaded us becomes the engine's,
// and from then on host calls go through JNI.
#include <jni.h>

#include "engine/platform/JniHelper.h"

extern "C" JNIEXPORT jint JNICALL JNI_OnLoad(JavaVM* vm, void* /*reserved*/) {
    engine::JniHelper::setJavaVM(vm);
    return JNI_VERSION_1_4;
}

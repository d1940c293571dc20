// The natives of the engine's Java renderer class,
// com.korvane.engine.EngineRenderer (hosts/java; contract in
// docs/java-host.md). The host calls every one of them on its GL thread,
// which is the game thread.
#include <jni.h>

#include <vector>

#include "engine/app/GLView.h"
#include "engine/app/PhoneSurface.h"
#include "game/app/GameApp.h"

namespace {

using TouchDelivery = void (engine::GLView::*)(int, const int[], const float[], const float[]);

// Touches of a moved or cancelled gesture come as three parallel arrays;
// a shorter array bounds the count.
void deliverTouches(JNIEnv* env, jintArray ids, jfloatArray xs, jfloatArray ys, TouchDelivery deliver) {
    if (!ids || !xs || !ys) return;
    jsize count = env->GetArrayLength(ids);
    if (env->GetArrayLength(xs) < count) count = env->GetArrayLength(xs);
    if (env->GetArrayLength(ys) < count) count = env->GetArrayLength(ys);
    if (count <= 0) return;
    std::vector<jint> idValues(static_cast<size_t>(count));
    std::vector<jfloat> xValues(static_cast<size_t>(count));
    std::vector<jfloat> yValues(static_cast<size_t>(count));
    env->GetIntArrayRegion(ids, 0, count, idValues.data());
    env->GetFloatArrayRegion(xs, 0, count, xValues.data());
    env->GetFloatArrayRegion(ys, 0, count, yValues.data());
    std::vector<int> touchIds(idValues.begin(), idValues.end());
    (engine::GLView::getSharedView()->*deliver)(count, touchIds.data(), xValues.data(), yValues.data());
}

void deliverTouch(jint id, jfloat x, jfloat y, TouchDelivery deliver) {
    const int ids[] = {id};
    const float xs[] = {x};
    const float ys[] = {y};
    (engine::GLView::getSharedView()->*deliver)(1, ids, xs, ys);
}

}  // namespace

extern "C" {

// Every new GL surface. The first starts the game: one GameApp for the
// whole process. Later ones (the host recreated the context) rebuild what
// the lost context held.
JNIEXPORT void JNICALL Java_com_korvane_engine_EngineRenderer_nativeInit(JNIEnv*, jobject, jint w, jint h) {
    if (!engine::PhoneSurface::isFirstSurface()) {
        engine::PhoneSurface::restoreSurface();
        return;
    }
    engine::PhoneSurface::startFirstSurface(w, h);
    static GameApp* application = new GameApp();  // lives for the whole process
    application->run();
}

JNIEXPORT void JNICALL Java_com_korvane_engine_EngineRenderer_nativeRender(JNIEnv*, jobject) {
    engine::PhoneSurface::drawFrame();
}

JNIEXPORT void JNICALL Java_com_korvane_engine_EngineRenderer_nativeTouchesBegin(JNIEnv*, jobject, jint id, jfloat x,
                                                                                 jfloat y) {
    deliverTouch(id, x, y, &engine::GLView::handleTouchesBegin);
}

JNIEXPORT void JNICALL Java_com_korvane_engine_EngineRenderer_nativeTouchesEnd(JNIEnv*, jobject, jint id, jfloat x,
                                                                               jfloat y) {
    deliverTouch(id, x, y, &engine::GLView::handleTouchesEnd);
}

JNIEXPORT void JNICALL Java_com_korvane_engine_EngineRenderer_nativeTouchesMove(JNIEnv* env, jobject, jintArray ids,
                                                                                jfloatArray xs, jfloatArray ys) {
    deliverTouches(env, ids, xs, ys, &engine::GLView::handleTouchesMove);
}

JNIEXPORT void JNICALL Java_com_korvane_engine_EngineRenderer_nativeTouchesCancel(JNIEnv* env, jobject, jintArray ids,
                                                                                  jfloatArray xs, jfloatArray ys) {
    deliverTouches(env, ids, xs, ys, &engine::GLView::handleTouchesCancel);
}

JNIEXPORT void JNICALL Java_com_korvane_engine_EngineRenderer_nativeBackKey(JNIEnv*, jobject) {
    engine::GLView::getSharedView()->handleBackKey();
}

JNIEXPORT void JNICALL Java_com_korvane_engine_EngineRenderer_nativeOnPause(JNIEnv*, jobject) {
    engine::PhoneSurface::pause();
}

JNIEXPORT void JNICALL Java_com_korvane_engine_EngineRenderer_nativeOnResume(JNIEnv*, jobject) {
    engine::PhoneSurface::resume();
}

}  // extern "C"

// Test-only natives of PhoneBootDriver: the GL context a phone's surface
// view would make current on its GL thread (EGL on Mesa, offscreen), and
// read-outs of the game's state. They run inside the JVM next to the real
// liborchardpop.so and link against it, so both share one game and engine.
#include <EGL/egl.h>
#include <EGL/eglext.h>
#include <jni.h>

#include <cstdint>
#include <cstdio>
#include <string>

#include "engine/app/Application.h"
#include "engine/app/GLView.h"
#include "engine/render/GLES2Renderer.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/TouchTargets.h"
#include "game/data/OrchardPopManager.h"
#include "game/data/SecurePrefs.h"
#include "game/screens/MainSceneLayer.h"

namespace {

// The handles start at EGL's null values, which is how the functions below tell what exists.
// dropContext() puts surface and context back to null but keeps the display, so one initialised
// display serves every later context.
struct Context {
    EGLDisplay display = EGL_NO_DISPLAY;
    EGLSurface surface = EGL_NO_SURFACE;
    EGLContext context = EGL_NO_CONTEXT;
};

// Shared by makeContext() and dropContext(). EGL makes a context current on the calling thread, so
// both belong on the thread that draws.
Context s_gl;

// Prefers Mesa's surfaceless platform, which needs no window system, and falls back to the default
// display. The result is already initialised, or EGL_NO_DISPLAY when both ways fail.
EGLDisplay offscreenDisplay() {
    // An extension function has to be looked up at run time, and the lookup may give null.
    auto getPlatformDisplay =
        reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(eglGetProcAddress("eglGetPlatformDisplayEXT"));
    if (getPlatformDisplay) {
        EGLDisplay display = getPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
        // A display that was found but cannot be initialised counts as a miss, and the default
        // display gets its turn.
        if (display != EGL_NO_DISPLAY && eglInitialize(display, nullptr, nullptr)) return display;
    }
    EGLDisplay display = eglGetDisplay(EGL_DEFAULT_DISPLAY);
    return display != EGL_NO_DISPLAY && eglInitialize(display, nullptr, nullptr) ? display : EGL_NO_DISPLAY;
}

// Builds display, config, surface and context in that order, each step needing the one before. The
// new handles overwrite those in s_gl, so dropContext() has to run before a second context is
// made.
bool makeContext(int width, int height) {
    if (s_gl.display == EGL_NO_DISPLAY) s_gl.display = offscreenDisplay();
    if (s_gl.display == EGL_NO_DISPLAY) return false;
    // The chosen config must serve both the pbuffer and an ES 2 context. The colour sizes are
    // minimums, so a deeper config may match as well.
    const EGLint configAttributes[] = {EGL_SURFACE_TYPE,
                                       EGL_PBUFFER_BIT,
                                       EGL_RENDERABLE_TYPE,
                                       EGL_OPENGL_ES2_BIT,
                                       EGL_RED_SIZE,
                                       8,
                                       EGL_GREEN_SIZE,
                                       8,
                                       EGL_BLUE_SIZE,
                                       8,
                                       EGL_ALPHA_SIZE,
                                       8,
                                       EGL_NONE};
    EGLConfig config;
    EGLint configs = 0;
    // eglChooseConfig() also succeeds when nothing matches, so the count is checked too; without
    // that, config would be used unset.
    if (!eglChooseConfig(s_gl.display, configAttributes, &config, 1, &configs) || configs < 1) return false;
    const EGLint surfaceAttributes[] = {EGL_WIDTH, width, EGL_HEIGHT, height, EGL_NONE};
    s_gl.surface = eglCreatePbufferSurface(s_gl.display, config, surfaceAttributes);
    // eglCreateContext() makes a context for the API bound on this thread, so the binding comes
    // first.
    eglBindAPI(EGL_OPENGL_ES_API);
    // Without this attribute EGL would create an ES 1 context.
    const EGLint contextAttributes[] = {EGL_CONTEXT_CLIENT_VERSION, 2, EGL_NONE};
    s_gl.context = eglCreateContext(s_gl.display, config, EGL_NO_CONTEXT, contextAttributes);
    // eglMakeCurrent() is reached only with both handles valid. After a failure, whatever was
    // created stays in s_gl, where dropContext() can release it.
    return s_gl.surface != EGL_NO_SURFACE && s_gl.context != EGL_NO_CONTEXT &&
           eglMakeCurrent(s_gl.display, s_gl.surface, s_gl.surface, s_gl.context);
}

// What the phone does when it loses the surface: the context and every GL
// object in it are gone.
void dropContext() {
    if (s_gl.display == EGL_NO_DISPLAY) return;
    // Unbinding comes first: EGL only marks a current context for deletion, and its GL objects
    // would live on until it is released.
    eglMakeCurrent(s_gl.display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
    if (s_gl.context != EGL_NO_CONTEXT) eglDestroyContext(s_gl.display, s_gl.context);
    if (s_gl.surface != EGL_NO_SURFACE) eglDestroySurface(s_gl.display, s_gl.surface);
    // With both handles null again, a second drop destroys nothing twice.
    s_gl.context = EGL_NO_CONTEXT;
    s_gl.surface = EGL_NO_SURFACE;
}

// Tags of the running scene's children, joined by ','.
std::string sceneTags() {
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    // A missing scene and a scene without children both read "-", so the field in the state line
    // is never empty.
    if (!scene) return "-";
    std::string tags;
    for (engine::Node* child : scene->getChildren()) {
        if (!tags.empty()) tags += ",";
        tags += std::to_string(child->getTag());
    }
    return tags.empty() ? "-" : tags;
}

jstring answer(JNIEnv* env, const std::string& text) { return env->NewStringUTF(text.c_str()); }

// Null when no scene runs, when it has no child tagged 555, or when that child is of another type,
// so it can be asked on any screen.
MainSceneLayer* mainMenu() {
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    return scene ? dynamic_cast<MainSceneLayer*>(scene->getChildByTag(555)) : nullptr;
}

std::string mainMenuState() {
    MainSceneLayer* menu = mainMenu();
    // The -1 values mark a missing layer. A layer whose getMenu() is null also gives menuReady=0,
    // but with its own clock values.
    if (!menu) return "menuReady=0 menuStamina=-1 menuNext=-1";
    return std::string("menuReady=") + (menu->getMenu() ? "1" : "0") +
           " menuStamina=" + std::to_string(menu->getStaminaClock().stamina) +
           " menuNext=" + std::to_string(menu->getStaminaClock().secondsToNext);
}

}  // namespace

extern "C" {

JNIEXPORT jboolean JNICALL Java_PhoneBootDriver_makeContext(JNIEnv*, jclass, jint width, jint height) {
    return makeContext(width, height) ? JNI_TRUE : JNI_FALSE;
}

JNIEXPORT void JNICALL Java_PhoneBootDriver_dropContext(JNIEnv*, jclass) { dropContext(); }

// Returns one line of key=value fields separated by spaces. It takes no lock, so no frame should
// be running on another thread meanwhile.
JNIEXPORT jstring JNICALL Java_PhoneBootDriver_state(JNIEnv* env, jclass) {
    engine::Director* director = engine::Director::getInstance();
    OrchardPopManager* manager = OrchardPopManager::sharedDataSave();
    SecurePrefs* prefs = SecurePrefs::sharedUserDefault();
    // Null for any other renderer type; the two frame counters then read 0.
    auto* renderer = dynamic_cast<engine::GLES2Renderer*>(director->getRenderer());
    char application[32];
    // The address serves as an identity: a different text in a later answer means a different
    // application object.
    std::snprintf(application, sizeof application, "%p", static_cast<void*>(engine::Application::getInstance()));
    // The sizes are floats and are rounded below by adding 0.5 before the cut: 719.9998 gives 720,
    // where a plain cast would give 719.
    const engine::Size win = director->getWinSize();
    // level and score come from the manager in memory, storedLevel and storedScore from the
    // preferences, so a test can see whether progress was saved. Absent keys read 0. The stamps
    // are doubles, cast to whole numbers because to_string() would add six decimals.
    const std::string text =
        std::string("app=") + application + " frames=" + std::to_string(director->getTotalFrames()) +
        " animating=" + std::to_string(director->isAnimating()) + " tags=" + sceneTags() +
        " resLabel=" + std::to_string(manager->getResLabel()) +
        " banner=" + std::to_string(manager->getisBannerAdEnabled()) +
        " winW=" + std::to_string(int(win.width + 0.5f)) + " winH=" + std::to_string(int(win.height + 0.5f)) +
        " drawCalls=" + std::to_string(renderer ? renderer->lastFrameStats().drawCalls : 0) +
        " uploads=" + std::to_string(renderer ? renderer->lastFrameStats().textureUploads : 0) +
        " touches=" + std::to_string(engine::GLView::getSharedView()->activeTouchCount()) +
        " diamonds=" + std::to_string(manager->getNumBombs()) + " energy=" + std::to_string(manager->getEnergyLeft()) +
        " mainlayer=" + std::to_string(manager->getIsMainlayer()) +
        " returnStamp=" + std::to_string(static_cast<int64_t>(prefs->getDoubleForKey("lastreturntimeinseconds", 0))) +
        " clockStamp=" + std::to_string(static_cast<int64_t>(prefs->getDoubleForKey("lasttimeinseconds", 0))) +
        " storedLevel=" + std::to_string(prefs->getIntegerForKey("curlevel", 0)) +
        " storedScore=" + std::to_string(prefs->getIntegerForKey("curScore", 0)) +
        " level=" + std::to_string(manager->getLevel()) + " score=" + std::to_string(manager->getScore()) +
        " classic=" + (director->getRunningScene() && director->getRunningScene()->getChildByTag(666) ? "1" : "0") +
        " " + mainMenuState();
    return answer(env, text);
}

// Progress in memory that only the manager's save writes.
JNIEXPORT void JNICALL Java_PhoneBootDriver_setProgress(JNIEnv*, jclass, jint level, jint score) {
    OrchardPopManager::sharedDataSave()->setLevel(level);
    OrchardPopManager::sharedDataSave()->setScore(score);
}

// The stamina clock a previous run saved just now.
JNIEXPORT void JNICALL Java_PhoneBootDriver_presetStamina(JNIEnv*, jclass, jint stamina, jint secondsToNext) {
    OrchardPopManager* manager = OrchardPopManager::sharedDataSave();
    manager->setEnergyLeft(stamina);
    manager->setTimeRecover(secondsToNext);
    manager->setLastTime();
}

// As if the game had been in the background `seconds` longer.
JNIEXPORT void JNICALL Java_PhoneBootDriver_moveReturnStampBack(JNIEnv*, jclass, jint seconds) {
    SecurePrefs* prefs = SecurePrefs::sharedUserDefault();
    const double stamp = prefs->getDoubleForKey("lastreturntimeinseconds", 0);
    // An earlier stamp makes the time away look longer: 1000 with 300 seconds becomes 700. An
    // absent stamp counts as 0 and ends up negative.
    prefs->setDoubleForKey("lastreturntimeinseconds", stamp - seconds);
}

// The view point (pixels, y down) of the first touch target whose label
// starts with `label`, as "x y"; "" when there is none.
JNIEXPORT jstring JNICALL Java_PhoneBootDriver_targetInView(JNIEnv* env, jclass, jstring label) {
    // These characters belong to the JVM until they are released below, so the function has no
    // return before that point.
    const char* wanted = env->GetStringUTFChars(label, nullptr);
    std::string found;
    for (const engine::TouchTarget& target : engine::collectTouchTargetsOfRunningScene()) {
        // rfind() from position 0 can match only at the start: "play" finds "play2" but not
        // "replay". An empty label matches the first target.
        if (target.label.rfind(wanted, 0) != 0) continue;
        const engine::Vec2 view = engine::Director::getInstance()->convertToUI(target.centre());
        // to_string() writes six decimals, as in "360.000000 640.000000".
        found = std::to_string(view.x) + " " + std::to_string(view.y);
        break;
    }
    env->ReleaseStringUTFChars(label, wanted);
    return answer(env, found);
}

}  // extern "C"

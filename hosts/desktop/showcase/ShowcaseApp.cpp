#include "hosts/desktop/showcase/ShowcaseApp.h"

#include <algorithm>

#include "engine/audio/AudioEngine.h"
#include "engine/scene/Director.h"
#include "game/analytics/kvAnalysis.h"
#include "hosts/desktop/showcase/ShowcaseScene.h"
#include "hosts/desktop/measurement/StartupTrace.h"

namespace desktop {

bool ShowcaseApp::applicationDidFinishLaunching() {
    engine::Director* director = engine::Director::getInstance();
    const engine::Size frame = director->getFrameSize();
    // The game's rule: 640 x 1136 widened to the frame's aspect ratio.
    const float sx = frame.width / 640.0f;
    const float sy = frame.height / 1136.0f;
    const float k = std::max(sx, sy) / std::min(sx, sy);
    director->setDesignResolutionSize(640.0f * k, 1136.0f * k, engine::ResolutionPolicy::NO_BORDER);
    setAnimationInterval(1.0 / 60.0);
    ShowcaseScene::registerAssets();
    traceStartup("assets registered");
    // The analytics client starts as the game's start-up starts it; without a
    // configured server address nothing is sent and the records stay queued.
    kvAnalysis* analytics = kvAnalysis::sharedkvAnalysis();
    analytics->kvConfig();
    analytics->setKvIsdebug("false");
    analytics->setKvLogFlag(false);
    analytics->gameLanched();
    traceStartup("analytics started");
    engine::AudioEngine::getInstance()->playBackgroundMusic("music/1003.mp3", true);
    traceStartup("music started");
    director->runWithScene(ShowcaseScene::scene());
    return true;
}

void ShowcaseApp::applicationDidEnterBackground() {
    engine::Director::getInstance()->stopAnimation();
    engine::AudioEngine::getInstance()->pauseBackgroundMusic();
}

void ShowcaseApp::applicationWillEnterForeground() {
    engine::Director::getInstance()->startAnimation();
    engine::AudioEngine::getInstance()->resumeBackgroundMusic();
}

}  // namespace desktop

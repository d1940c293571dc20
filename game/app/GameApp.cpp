/*
 * Takes the game through launch, suspension and return. The three callbacks share
 * OrchardPopManager: launch puts the screen class and banner flag into it, going to the background
 * stamps the times and saves, and coming back reads the time away from it. The helpers above the
 * class methods run once during launch, before the first scene.
 */
#include "game/app/GameApp.h"

#include "engine/armature/ArmatureDataManager.h"
#include "engine/audio/AudioEngine.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "game/analytics/kvAnalysis.h"
#include "game/app/ScreenLayout.h"
#include "game/data/OrchardPopManager.h"
#include "game/platform/AwardAdRelay.h"
#include "game/screens/MainSceneLayer.h"

namespace {

// The main menu layer's tag on its scene.
constexpr int kMainMenuTag = 555;

// Each project is an image, its plist and a data file. The third differs in format and name: the
// fruit0 atlas belongs to fruit.ExportJson, without the 0.
void registerAnimationProjects() {
    engine::ArmatureDataManager* projects = engine::ArmatureDataManager::getInstance();
    projects->addArmatureFileInfo("Scenes/Scenes1.png", "Scenes/Scenes1.plist", "Scenes/Scenes1.xml");
    projects->addArmatureFileInfo("Scenes/Scenes2.png", "Scenes/Scenes2.plist", "Scenes/Scenes2.xml");
    projects->addArmatureFileInfo("Scenes/fruit0.png", "Scenes/fruit0.plist", "Scenes/fruit.ExportJson");
}

// Loading the sounds at launch spares their first playback the wait for a file.
void preloadSounds() {
    engine::AudioEngine* audio = engine::AudioEngine::getInstance();
    for (const char* effect :
         {"music/coin.mp3", "music/contnuousMatch.mp3", "music/nice.mp3", "music/pretty.mp3", "music/amazing.mp3"}) {
        audio->preloadEffect(effect);
    }
    audio->preloadBackgroundMusic("music/1003.mp3");
    audio->preloadEffect("music/readygo.mp3");
    audio->preloadEffect("music/pang.mp3");
    audio->setEffectsVolume(1.0f);
}

// Without a configured server address the report is not sent and the
// records stay queued for a later start.
void startAnalytics() {
    // The configuration and both setters come before gameLanched, which builds the report at once;
    // later settings would miss it. The log flag set to false also keeps uploadRequest from
    // printing the report's JSON.
    kvAnalysis* analytics = kvAnalysis::sharedkvAnalysis();
    analytics->kvConfig();
    analytics->setKvIsdebug("false");
    analytics->setKvLogFlag(false);
    analytics->gameLanched();
}

}  // namespace

GameApp::~GameApp() = default;

bool GameApp::applicationDidFinishLaunching() {
    // The start runs on the game thread; advert results reported from
    // other threads wait for its next frame.
    AwardAdRelay::markGameThread();
    engine::Director* director = engine::Director::getInstance();
    const engine::Size frame = director->getFrameSize();

    OrchardPopManager* manager = OrchardPopManager::sharedDataSave();
    // A 768 x 1024 frame has ratio 1.33 and so class 1; it gets no banner, because 768 / 5 = 153.6
    // is not below 1024 / 8 = 128.
    manager->setResLabel(ScreenLayout::screenClassForFrame(frame.width, frame.height));
    manager->setisBannerAdEnabled(ScreenLayout::isBannerEnabledForFrame(frame.width, frame.height));
    const engine::Size design = ScreenLayout::designSizeForFrame(frame.width, frame.height);
    director->setDesignResolutionSize(design.width, design.height, engine::ResolutionPolicy::NO_BORDER);
    setAnimationInterval(1.0 / 60.0);

    registerAnimationProjects();
    preloadSounds();
    startAnalytics();

    // The scene is created last, when the layout values, design size, animations and sounds are in
    // place.
    director->runWithScene(MainSceneLayer::scene());
    return true;
}

void GameApp::applicationDidEnterBackground() {
    engine::Director::getInstance()->stopAnimation();
    OrchardPopManager* manager = OrchardPopManager::sharedDataSave();
    if (manager->getIsMainlayer()) manager->setLastReturnTime();
    manager->setLastTime();
    // Both time stamps are set before this call so that the save can include them. The system may
    // end a background process without further notice, so saving cannot wait.
    manager->SaveDataToLocal();
    engine::AudioEngine::getInstance()->pauseBackgroundMusic();
}

void GameApp::applicationWillEnterForeground() {
    engine::Director* director = engine::Director::getInstance();
    director->startAnimation();
    OrchardPopManager* manager = OrchardPopManager::sharedDataSave();
    if (manager->getIsMainlayer()) {
        // The main menu catches up with the stamina clock for the time away.
        const int secondsAway = manager->getReturnTimeInterval();
        engine::Scene* scene = director->getRunningScene();
        // The result is null when no scene runs, no child has the tag, or that child is another
        // type; the time away is then not credited.
        auto* mainMenu = scene ? dynamic_cast<MainSceneLayer*>(scene->getChildByTag(kMainMenuTag)) : nullptr;
        if (mainMenu) mainMenu->comebackTime(secondsAway);
    }
    engine::AudioEngine::getInstance()->resumeBackgroundMusic();
}

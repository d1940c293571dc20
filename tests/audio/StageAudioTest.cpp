// What a test sees through the Stage helpers when a scene makes sounds and
// host calls: both are recorded from the start, even where an audio device
// plays.
#include <gtest/gtest.h>

#include "engine/audio/AudioEngine.h"
#include "engine/platform/HostBridge.h"
#include "engine/scene/Scene.h"
#include "engine/testing/Stage.h"
#include "engine/testing/StageHost.h"

namespace {

// Plays its sounds and asks for an advert when it comes on stage, and a
// sound on its first frame.
class NoisyScene : public engine::Scene {
public:
    static NoisyScene* create() {
        auto* scene = new NoisyScene();
        scene->init();
        scene->autorelease();
        return scene;
    }
    void onEnter() override {
        engine::Scene::onEnter();
        auto* audio = engine::AudioEngine::getInstance();
        audio->playBackgroundMusic("music/1003.mp3", true);
        audio->playEffect("music/readygo.mp3");
        engine::HostBridge::callStaticVoid("com/korvane/orchardpop/MyOrchardPop", "loadAwardAd", "()V");
        scheduleUpdate();
    }
    void update(float) override {
        if (!played_) {
            engine::AudioEngine::getInstance()->playEffect("music/pang.mp3");
            played_ = true;
        }
    }

private:
    bool played_ = false;
};

TEST(StageAudio, SoundsAndHostCallsOfAScene) {
    engine::AudioEngine::destroyInstance();
    engine::testing::Stage stage;
    stage.runScene(NoisyScene::create());
    stage.stepFrames(3);

    EXPECT_EQ(engine::testing::playedEffects(), (std::vector<std::string>{"music/readygo.mp3", "music/pang.mp3"}));
    const auto calls = engine::testing::recordedAudioCalls();
    ASSERT_FALSE(calls.empty());
    EXPECT_EQ(calls.front(), (engine::AudioCall{"playBackgroundMusic", "music/1003.mp3", 1.0f}));
    EXPECT_EQ(engine::testing::recordedHostMethods(), std::vector<std::string>{"loadAwardAd"});
    EXPECT_EQ(engine::AudioEngine::getInstance()->getNullBackend(), nullptr) << "the dummy device is open";

    engine::testing::recordAudioCalls();
    EXPECT_TRUE(engine::testing::recordedAudioCalls().empty()) << "a fresh record on the silent backend";
    engine::AudioEngine::getInstance()->playEffect("music/coin.mp3");
    EXPECT_EQ(engine::testing::playedEffects(), std::vector<std::string>{"music/coin.mp3"});

    // Host calls are recorded from the start of a process; leave it so for
    // whatever runs next in this one.
    engine::testing::recordHostCalls(true);
    engine::AudioEngine::destroyInstance();
}

}  // namespace

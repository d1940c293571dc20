/*
 * Gives a test a fresh engine over a temporary resources root and puts the shared process state
 * back afterwards. The environment and root are set before the engine is first asked for, because
 * getInstance() creates it on demand. The static helpers work on that same shared engine.
 */
#include "AudioFixture.h"

#include <chrono>
#include <cstdlib>
#include <thread>

#include "SoundFixtures.h"
#include "engine/audio/AudioEngine.h"
#include "engine/platform/FileUtils.h"

using engine::AudioEngine;

void AudioFixture::SetUp() {
    AudioEngine::destroyInstance();
    unsetenv("ORCHARDPOP_AUDIO");
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    root_ = sound_fixtures::makeTempDir("orchardpop-audio-");
    ASSERT_FALSE(root_.empty());
    engine::FileUtils::getInstance()->setResourcesRoot(root_);
    copyGameSound("pang.mp3", "pang.mp3");
    previousSink_ = engine::setLogSink([this](const std::string& line) { logLines_.push_back(line); });
}

void AudioFixture::TearDown() {
    AudioEngine::destroyInstance();
    // The sink captures this fixture, so it must be replaced before the fixture goes. Destroying
    // the engine first lets its closing log lines still reach logLines_.
    engine::setLogSink(previousSink_);
    engine::FileUtils::getInstance()->resetResourcesRoot();
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    std::system(("rm -rf '" + root_ + "'").c_str());
}

engine::MixerAudioBackend* AudioFixture::mixer() {
    // The cast gives null when the engine runs on another backend.
    return dynamic_cast<engine::MixerAudioBackend*>(&AudioEngine::getInstance()->backend());
}

void AudioFixture::copyGameSound(const std::string& name, const std::string& as) {
    const std::string bytes = sound_fixtures::gameSound(name);
    ASSERT_FALSE(bytes.empty()) << name << " is not among the game's sounds";
    sound_fixtures::writeBytes(root_ + "/" + as, bytes);
}

bool AudioFixture::updateUntilTakenUp(double seconds) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (std::chrono::steady_clock::now() < end) {
        if (AudioEngine::getInstance()->update()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return false;
}

bool AudioFixture::musicStopsWithin(double seconds) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (std::chrono::steady_clock::now() < end) {
        // Paused music, or music that never started, also counts as stopped here.
        if (!AudioEngine::getInstance()->isBackgroundMusicPlaying()) {
            return true;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return false;
}

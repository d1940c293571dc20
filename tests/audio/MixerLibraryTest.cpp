// A mixer library that is missing or broken turns sound off with one log
// line instead of stopping the program. Each case runs in a fresh process:
// the outcome of loading the library is kept for the whole process.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "AudioFixture.h"
#include "FreshProcess.h"
#include "SoundFixtures.h"
#include "engine/audio/AudioEngine.h"
#include "engine/audio/MixerAudioBackend.h"

using engine::AudioEngine;

namespace {

class MixerLibraryTest : public AudioFixture {};

constexpr const char* kExpectedError = "ORCHARDPOP_TEST_EXPECTED_ERROR";

TEST_F(MixerLibraryTest, AnUnusableLibraryLeavesTheNullBackendAndOneLogLine) {
    if (!fresh_process::isFreshCopy()) {
        const std::string notALibrary = root_ + "/not-a-library.so";
        sound_fixtures::writeBytes(notALibrary, std::string(256, 'x'));
        const struct {
            std::string file;
            std::string error;  // what the log line must say after naming the file
        } cases[] = {
            {root_ + "/no-such-mixer.so", "No such file"},
            {notALibrary, "invalid ELF header"},
            {"libSDL2-2.0.so.0", "lacks Mix_Init"},  // a real library, but not the mixer
        };
        for (const auto& c : cases) {
            SCOPED_TRACE(c.file);
            EXPECT_TRUE(
                fresh_process::runCurrentTest({{"ORCHARDPOP_LIBSDL2_MIXER", c.file}, {kExpectedError, c.error}}));
        }
        return;
    }
    const std::string file = std::getenv("ORCHARDPOP_LIBSDL2_MIXER");
    const std::string error = std::getenv(kExpectedError);

    AudioEngine* audio = AudioEngine::getInstance();
    ASSERT_NE(audio->getNullBackend(), nullptr);
    ASSERT_EQ(logLines_.size(), 1u);
    EXPECT_NE(logLines_[0].find(file), std::string::npos) << logLines_[0];
    EXPECT_NE(logLines_[0].find(error), std::string::npos) << logLines_[0];
    EXPECT_GT(audio->playEffect("pang.wav"), 0u);
    audio->playBackgroundMusic("music.mp3", true);
    EXPECT_TRUE(audio->isBackgroundMusicPlaying());
    EXPECT_EQ(audio->recordedCalls().size(), 2u);
    EXPECT_FALSE(fresh_process::isLibraryMapped("libSDL2_mixer"));

    // A host that deferred the device gets the same fallback when it opens,
    // at once or in the background.
    for (const bool inBackground : {false, true}) {
        SCOPED_TRACE(inBackground ? "in the background" : "at once");
        AudioEngine::destroyInstance();
        logLines_.clear();
        AudioEngine::deferDeviceOpening();
        audio = AudioEngine::getInstance();
        audio->preloadEffect("pang.wav");
        if (inBackground) {
            audio->openDeviceInBackground();
            EXPECT_TRUE(updateUntilTakenUp());
        } else {
            audio->openDeviceNow();
        }
        ASSERT_NE(audio->getNullBackend(), nullptr);
        EXPECT_EQ(audio->getNullBackend()->calls().size(), 1u) << "the preload was replayed onto the null backend";
        ASSERT_EQ(logLines_.size(), 1u);
        EXPECT_NE(logLines_[0].find(error), std::string::npos) << logLines_[0];
    }

    // Callers that open the mixer directly (the asset audit) get the reason.
    std::string reason;
    EXPECT_EQ(engine::MixerAudioBackend::open(reason), nullptr);
    EXPECT_NE(reason.find(file), std::string::npos) << reason;
}

}  // namespace

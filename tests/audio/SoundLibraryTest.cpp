// A sound library (SDL's audio functions, the MP3 decoder) that is missing
// or broken turns sound off with one log line instead of stopping the
// program. Each case runs in a fresh process: the outcome of loading a
// library is kept for the whole process.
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

class SoundLibraryTest : public AudioFixture {};

constexpr const char* kExpectedError = "ORCHARDPOP_TEST_EXPECTED_ERROR";
constexpr const char* kNamedFile = "ORCHARDPOP_TEST_NAMED_FILE";

TEST_F(SoundLibraryTest, AnUnusableLibraryLeavesTheNullBackendAndOneLogLine) {
    if (!fresh_process::isFreshCopy()) {
        const std::string notALibrary = root_ + "/not-a-library.so";
        sound_fixtures::writeBytes(notALibrary, std::string(256, 'x'));
        const struct {
            const char* variable;
            std::string file;
            std::string error;  // what the log line must say after naming the file
        } cases[] = {
            {"ORCHARDPOP_LIBSDL2", root_ + "/no-such-sdl.so", "No such file"},
            {"ORCHARDPOP_LIBSDL2", notALibrary, "invalid ELF header"},
            {"ORCHARDPOP_LIBSDL2", "libmpg123.so.0", "lacks SDL_InitSubSystem"},  // a real library, but not SDL
            {"ORCHARDPOP_LIBMPG123", root_ + "/no-such-decoder.so", "No such file"},
            {"ORCHARDPOP_LIBMPG123", "libm.so.6", "lacks mpg123_init"},
        };
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.variable) + "=" + c.file);
            EXPECT_TRUE(
                fresh_process::runCurrentTest({{c.variable, c.file}, {kNamedFile, c.file}, {kExpectedError, c.error}}));
        }
        return;
    }
    const std::string file = std::getenv(kNamedFile);
    const std::string error = std::getenv(kExpectedError);

    AudioEngine* audio = AudioEngine::getInstance();
    ASSERT_NE(audio->getNullBackend(), nullptr);
    ASSERT_EQ(logLines_.size(), 1u);
    EXPECT_NE(logLines_[0].find(file), std::string::npos) << logLines_[0];
    EXPECT_NE(logLines_[0].find(error), std::string::npos) << logLines_[0];
    EXPECT_GT(audio->playEffect("pang.mp3"), 0u);
    audio->playBackgroundMusic("music.mp3", true);
    EXPECT_TRUE(audio->isBackgroundMusicPlaying());
    EXPECT_EQ(audio->recordedCalls().size(), 2u);

    // A host that deferred the device gets the same fallback when it opens,
    // at once or in the background.
    for (const bool inBackground : {false, true}) {
        SCOPED_TRACE(inBackground ? "in the background" : "at once");
        AudioEngine::destroyInstance();
        logLines_.clear();
        AudioEngine::deferDeviceOpening();
        audio = AudioEngine::getInstance();
        audio->preloadEffect("pang.mp3");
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

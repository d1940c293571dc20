#pragma once
// Every audio test starts with no engine, SDL's dummy driver, a private
// resources root holding the game's shortest effect ("pang.mp3", 0.08 s),
// and its log lines captured; the engine is destroyed again afterwards.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/audio/MixerAudioBackend.h"
#include "engine/base/Log.h"

class AudioFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // The engine's mixer backend (creating the engine), or null.
    static engine::MixerAudioBackend* mixer();
    // Calls the engine's update() every 2 ms, as frames would, until it takes
    // up the device opening in the background; false after `seconds`.
    static bool updateUntilTakenUp(double seconds = 10.0);
    // Waits (bounded) for the music to stop by itself.
    static bool musicStopsWithin(double seconds);
    // Copies a file of the game's resources/music into the root as `as`.
    void copyGameSound(const std::string& name, const std::string& as);

    std::string root_;
    std::vector<std::string> logLines_;
    engine::LogSink previousSink_;
};

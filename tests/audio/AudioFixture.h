#pragma once
// Every audio test starts with no engine, SDL's dummy driver, a private
// resources root holding a short WAV ("pang.wav"), and its log lines
// captured; the engine is destroyed again afterwards.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/audio/MixerAudioBackend.h"
#include "engine/audio/MixerLibrary.h"
#include "engine/base/Log.h"

class AudioFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // The engine's mixer backend (creating the engine), or null.
    static engine::MixerAudioBackend* mixer();
    // The loaded mixer library, to ask the mixer itself what it was told.
    static const engine::MixerLibrary& library();
    // Calls the engine's update() every 2 ms, as frames would, until it takes
    // up the device opening in the background; false after `seconds`.
    static bool updateUntilTakenUp(double seconds = 10.0);
    // Waits (bounded) for the music to stop by itself.
    static bool musicStopsWithin(double seconds);

    std::string root_;
    std::vector<std::string> logLines_;
    engine::LogSink previousSink_;
};

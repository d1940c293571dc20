#pragma once
// Stage helpers for what a scene asks of the device: the sounds it played
// (through the audio engine's recording null backend) and the calls it made
// into the host.
#include <string>
#include <vector>

#include "engine/audio/AudioCall.h"
#include "engine/platform/HostBridge.h"

namespace engine {
namespace testing {

// The audio engine records every call whichever backend plays it; this
// puts it on a fresh null backend (no device, nothing heard) and starts the
// record afresh.
void recordAudioCalls();
std::vector<AudioCall> recordedAudioCalls();
// The file names given to playEffect, in order.
std::vector<std::string> playedEffects();

// Host calls are recorded from the start; this clears the record and
// switches recording on or off.
void recordHostCalls(bool on);
std::vector<HostCall> recordedHostCalls();
// Just the method names, in order.
std::vector<std::string> recordedHostMethods();

}  // namespace testing
}  // namespace engine

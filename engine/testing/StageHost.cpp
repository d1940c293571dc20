/*
 * Gives tests a readable record of sounds and host calls by querying the audio engine singleton
 * and the static recorder of HostBridge. Nothing is stored here, so each query builds its result
 * from the record as it stands at that moment.
 */
#include "engine/testing/StageHost.h"

#include "engine/audio/AudioEngine.h"

namespace engine {
namespace testing {

void recordAudioCalls() { AudioEngine::getInstance()->useNullBackend(); }

std::vector<AudioCall> recordedAudioCalls() { return AudioEngine::getInstance()->recordedCalls(); }

std::vector<std::string> playedEffects() {
    std::vector<std::string> files;
    for (const AudioCall& call : recordedAudioCalls()) {
        // Other audio calls are passed over; an effect played twice is listed twice.
        if (call.name == "playEffect") {
            files.push_back(call.file);
        }
    }
    return files;
}

void recordHostCalls(bool on) {
    // The record is cleared when switching off too, so read it before that.
    HostBridge::clearRecordedCalls();
    HostBridge::setRecording(on);
}

std::vector<HostCall> recordedHostCalls() { return HostBridge::recordedCalls(); }

std::vector<std::string> recordedHostMethods() {
    std::vector<std::string> methods;
    for (const HostCall& call : HostBridge::recordedCalls()) {
        methods.push_back(call.method);
    }
    return methods;
}

}  // namespace testing
}  // namespace engine

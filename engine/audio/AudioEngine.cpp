#include "engine/audio/AudioEngine.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "engine/audio/MixerAudioBackend.h"
#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"

namespace engine {
namespace {

std::unique_ptr<AudioEngine>& instanceSlot() {
    // FileUtils made first is destroyed after the engine, so an engine left
    // to static destruction still joins its worker before the files the
    // worker reads go away.
    FileUtils::getInstance();
    static std::unique_ptr<AudioEngine> instance;
    return instance;
}

bool& deferNextEngine() {
    static bool defer = false;
    return defer;
}

bool nullAudioRequested() {
    const char* choice = std::getenv("ORCHARDPOP_AUDIO");
    return choice && std::strcmp(choice, "null") == 0;
}

float clampVolume(float volume) { return std::clamp(volume, 0.0f, 1.0f); }

}  // namespace

AudioEngine* AudioEngine::getInstance() {
    auto& slot = instanceSlot();
    if (!slot) {
        slot.reset(new AudioEngine(deferNextEngine()));
        // A deferral counts for one engine only; one created after destroyInstance opens its
        // device at once unless asked again.
        deferNextEngine() = false;
    }
    return slot.get();
}

void AudioEngine::destroyInstance() {
    instanceSlot().reset();
    deferNextEngine() = false;
}

void AudioEngine::deferDeviceOpening() {
    if (instanceSlot()) {
        log("AudioEngine: deferDeviceOpening() after the engine started; the device stays as it is");
        return;
    }
    deferNextEngine() = true;
}

AudioEngine::AudioEngine(bool deferDevice) {
    if (deferDevice) {
        auto deferred = std::make_unique<DeferredAudioBackend>();
        DeferredAudioBackend* raw = deferred.get();
        setBackend(std::move(deferred), nullptr);
        deferred_ = raw;
        return;
    }
    openDevice();
}

void AudioEngine::openDevice() {
    if (nullAudioRequested()) {
        useDevice(nullptr, {});
        return;
    }
    std::string error;
    std::unique_ptr<MixerAudioBackend> mixer = MixerAudioBackend::open(error);
    useDevice(std::move(mixer), error);
}

// An empty error with no mixer means that silence was asked for, so the null backend is taken up
// without a log line.
void AudioEngine::useDevice(std::unique_ptr<MixerAudioBackend> mixer, const std::string& error) {
    if (mixer) {
        setBackend(std::move(mixer), nullptr);
        return;
    }
    if (!error.empty()) log("AudioEngine: no audio device (%s); sound is off", error.c_str());
    auto null = std::make_unique<NullAudioBackend>();
    NullAudioBackend* raw = null.get();
    setBackend(std::move(null), raw);
}

void AudioEngine::openDeviceNow() {
    if (!deferred_) {
        return;
    }
    leaveDeferral();
}

void AudioEngine::openDeviceInBackground() {
    // An existing opener_ means an opening is already under way, so a second call starts no second
    // worker.
    if (!deferred_ || opener_) {
        return;
    }
    opener_ = std::make_unique<BackgroundDeviceOpener>();
    if (nullAudioRequested()) {
        return;  // nothing to open: update() takes up the null backend
    }
    opener_->start(*deferred_);
}

bool AudioEngine::update() {
    // An opener that exists but was never started stands for requested null audio. It passes this
    // test at once, and take() then yields no mixer and an empty error.
    if (!opener_ || (opener_->isStarted() && !opener_->isFinished())) {
        return false;
    }
    leaveDeferral();
    return true;
}

void AudioEngine::leaveDeferral() {
    // The stand-in must outlive the switch: it replays onto the new backend.
    std::unique_ptr<AudioBackend> standIn = std::move(backend_);
    // Points into standIn, which now owns the object. It is saved here because deferred_ is
    // cleared before the replay.
    const DeferredAudioBackend* asked = deferred_;
    deferred_ = nullptr;
    if (opener_) {
        std::string error;
        std::unique_ptr<MixerAudioBackend> mixer = opener_->take(error);  // waits for the worker
        // take() has moved the mixer out, so setBackend can drop the opener without closing the
        // new device.
        useDevice(std::move(mixer), error);
    } else {
        openDevice();
    }
    // Goes straight to the backend and not through the engine's own methods, so the replayed calls
    // are not recorded twice.
    asked->replayOnto(*backend_);
}

void AudioEngine::setBackend(std::unique_ptr<AudioBackend> backend, NullAudioBackend* asNull) {
    opener_.reset();   // a device still opening is not wanted any more
    backend_.reset();  // a mixer must close before anything opens again
    backend_ = std::move(backend);
    nullBackend_ = asNull;
    deferred_ = nullptr;
}

// The engine owns the returned backend; the pointer is good until the next switch of backend or
// the engine's end.
NullAudioBackend* AudioEngine::useNullBackend() {
    auto null = std::make_unique<NullAudioBackend>();
    NullAudioBackend* raw = null.get();
    setBackend(std::move(null), raw);
    log_.clear();
    return raw;
}

void AudioEngine::preloadEffect(const std::string& file) {
    log_.record("preloadEffect", file);
    backend_->preloadEffect(file);
}

void AudioEngine::unloadEffect(const std::string& file) {
    log_.record("unloadEffect", file);
    backend_->unloadEffect(file);
}

unsigned AudioEngine::playEffect(const std::string& file) {
    // Recorded before the backend answers, so an effect that returns 0 still shows up in the
    // calls.
    log_.record("playEffect", file);
    return backend_->playEffect(file);
}

void AudioEngine::stopAllEffects() {
    log_.record("stopAllEffects");
    backend_->stopAllEffects();
}

void AudioEngine::setEffectsVolume(float volume) {
    // Clamping comes first so that the getter, the record and the backend agree: 1.5 is stored,
    // recorded and sent as 1.
    effectsVolume_ = clampVolume(volume);
    log_.record("setEffectsVolume", {}, effectsVolume_);
    backend_->setEffectsVolume(effectsVolume_);
}

void AudioEngine::preloadBackgroundMusic(const std::string& file) {
    log_.record("preloadBackgroundMusic", file);
    backend_->preloadBackgroundMusic(file);
}

void AudioEngine::playBackgroundMusic(const std::string& file, bool loop) {
    log_.record("playBackgroundMusic", file, loop ? 1.0f : 0.0f);
    backend_->playBackgroundMusic(file, loop);
}

void AudioEngine::stopBackgroundMusic() {
    log_.record("stopBackgroundMusic");
    backend_->stopBackgroundMusic();
}

void AudioEngine::pauseBackgroundMusic() {
    log_.record("pauseBackgroundMusic");
    backend_->pauseBackgroundMusic();
}

void AudioEngine::resumeBackgroundMusic() {
    log_.record("resumeBackgroundMusic");
    backend_->resumeBackgroundMusic();
}

void AudioEngine::setBackgroundMusicVolume(float volume) {
    musicVolume_ = clampVolume(volume);
    log_.record("setBackgroundMusicVolume", {}, musicVolume_);
    backend_->setBackgroundMusicVolume(musicVolume_);
}

bool AudioEngine::isBackgroundMusicPlaying() const { return backend_->isBackgroundMusicPlaying(); }

std::vector<AudioCall> AudioEngine::recordedCalls() const { return log_.calls(); }

// The null backend keeps calls of its own, so both records are emptied together.
void AudioEngine::clearRecordedCalls() {
    log_.clear();
    if (nullBackend_) {
        nullBackend_->clearCalls();
    }
}

}  // namespace engine

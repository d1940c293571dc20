#pragma once
// An MP3 file's bytes decoded as they are pulled, through libmpg123 (loaded
// at run time), always to the mixing format: libmpg123 itself resamples
// (the music is 22050 Hz) and spreads mono over both channels.
//
// The whole file is kept in memory, compressed, and fed to the decoder a
// block at a time, so pulling from the audio thread never waits for a disk.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/SoundMixer.h"

struct mpg123_handle_struct;

namespace engine {

struct Mpg123Library;

using EncodedSound = std::vector<unsigned char>;

class Mp3Stream : public MusicSource {
public:
    // A stream at its start, or null with the reason in `error` when the
    // decoder library is missing or `bytes` hold no MP3 audio.
    static std::unique_ptr<Mp3Stream> open(std::shared_ptr<const EncodedSound> bytes, std::string& error);
    ~Mp3Stream() override;
    Mp3Stream(const Mp3Stream&) = delete;
    Mp3Stream& operator=(const Mp3Stream&) = delete;

    // A decoding error ends the stream as its end does.
    size_t read(int16_t* interleaved, size_t frames) override;
    void rewind() override;

private:
    Mp3Stream(const Mpg123Library& library, mpg123_handle_struct* handle, std::shared_ptr<const EncodedSound> bytes)
        : library_(library), handle_(handle), bytes_(std::move(bytes)) {}

    const Mpg123Library& library_;
    mpg123_handle_struct* handle_;
    std::shared_ptr<const EncodedSound> bytes_;
    size_t fed_ = 0;
    bool ended_ = false;
};

// The whole of an MP3 file, decoded; false with the reason in `error` when
// it holds no audio.
bool decodeMp3(std::shared_ptr<const EncodedSound> bytes, PcmClip& pcm, std::string& error);

}  // namespace engine

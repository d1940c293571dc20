/*
 * Decodes MP3 bytes held in memory into interleaved 16-bit frames as they are asked for. open
 * fixes the output format and tries a first read, read takes turns between draining the decoder
 * and feeding it, and rewind starts the feed over. fed_ and ended_ carry the position from one
 * read to the next. decodeMp3 drains such a stream into a whole clip.
 */
#include "engine/audio/Mp3Stream.h"

#include <algorithm>

#include "engine/audio/Mpg123Library.h"

namespace engine {
namespace {

constexpr size_t kFeedBytes = 16 * 1024;
constexpr size_t kFrameBytes = kMixChannels * sizeof(int16_t);

}  // namespace

std::unique_ptr<Mp3Stream> Mp3Stream::open(std::shared_ptr<const EncodedSound> bytes, std::string& error) {
    const Mpg123Library* library = Mpg123Library::load(error);
    if (!library) return nullptr;
    int result = MPG123_OK;
    mpg123_handle* handle = library->newHandle(nullptr, &result);
    if (!handle) {
        error = std::string("no MP3 decoder: ") + library->plainError(result);
        return nullptr;
    }
    library->param(handle, MPG123_ADD_FLAGS, MPG123_QUIET, 0.0);
    // Clears the accepted output formats, so the one set next is the only one the decoder may
    // deliver.
    library->formatNone(handle);
    result = library->format(handle, kMixRate, MPG123_STEREO, MPG123_ENC_SIGNED_16);
    // The stream owns the handle from here, before the result is checked, so the early returns
    // below release it through the destructor.
    std::unique_ptr<Mp3Stream> stream(new Mp3Stream(*library, handle, std::move(bytes)));
    if (result != MPG123_OK) {
        error = std::string("the decoder refuses the mixing format: ") + library->plainError(result);
        return nullptr;
    }
    stream->rewind();
    // A file is taken only once a first frame decodes from it.
    int16_t probe[1152 * kMixChannels];
    if (stream->read(probe, 1152) == 0) {
        error = "no MP3 audio in it";
        return nullptr;
    }
    // The probe used up the start of the sound, so go back to it.
    stream->rewind();
    return stream;
}

Mp3Stream::~Mp3Stream() {
    library_.close(handle_);
    library_.deleteHandle(handle_);
}

void Mp3Stream::rewind() {
    library_.close(handle_);
    fed_ = 0;
    // If the feed cannot be opened, the stream counts as ended and read returns 0.
    ended_ = library_.openFeed(handle_) != MPG123_OK;
}

size_t Mp3Stream::read(int16_t* interleaved, size_t frames) {
    auto* out = reinterpret_cast<unsigned char*>(interleaved);
    const size_t wanted = frames * kFrameBytes;
    size_t got = 0;
    while (got < wanted && !ended_) {
        size_t done = 0;
        const int result = library_.read(handle_, out + got, wanted - got, &done);
        // Output can come together with a request for more input, so it is counted before the
        // result is judged.
        got += done;
        if (result == MPG123_NEED_MORE) {
            if (fed_ == bytes_->size()) {
                ended_ = true;
                break;
            }
            // A file of 40000 bytes goes in as blocks of 16384, 16384 and 7232.
            const size_t block = std::min(kFeedBytes, bytes_->size() - fed_);
            ended_ = library_.feed(handle_, bytes_->data() + fed_, block) != MPG123_OK;
            fed_ += block;
        } else if (result != MPG123_NEW_FORMAT && (result != MPG123_OK || done == 0)) {
            // A new format is only an announcement and the loop goes on. Success with no bytes
            // must end it, or it would spin forever.
            ended_ = true;  // the end, or an error nothing more would mend
        }
    }
    return got / kFrameBytes;
}

bool decodeMp3(std::shared_ptr<const EncodedSound> bytes, PcmClip& pcm, std::string& error) {
    std::unique_ptr<Mp3Stream> stream = Mp3Stream::open(std::move(bytes), error);
    if (!stream) return false;
    constexpr size_t kChunkFrames = 4096;
    pcm.clear();
    size_t frames = 0;
    // A short read means the end, so the loop runs while chunks come back full. With 10000 frames
    // the reads give 4096, 4096 and 1808, and the buffer of 12288 frames is then cut to 10000.
    do {
        pcm.resize((frames + kChunkFrames) * kMixChannels);
        frames += stream->read(pcm.data() + frames * kMixChannels, kChunkFrames);
    } while (pcm.size() == frames * kMixChannels);
    pcm.resize(frames * kMixChannels);
    pcm.shrink_to_fit();
    return true;
}

}  // namespace engine

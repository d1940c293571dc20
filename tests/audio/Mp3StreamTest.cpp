// MP3 decoding through libmpg123 on the game's own files: always to the
// mixing format (44100 Hz stereo), whatever the file's rate and channels.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "SoundFixtures.h"
#include "engine/audio/Mp3Stream.h"

using engine::EncodedSound;
using engine::kMixChannels;
using engine::kMixRate;

namespace {

// Takes the bytes by length, so zero bytes inside a sound survive. The result is shared because
// both decoding entry points take the sound that way.
std::shared_ptr<const EncodedSound> bytesOf(const std::string& text) {
    return std::make_shared<EncodedSound>(text.begin(), text.end());
}

// Widened to int before abs(), since the lowest sample, -32768, has no positive counterpart in 16
// bits.
int loudest(const std::vector<int16_t>& samples) {
    int peak = 0;
    for (int16_t s : samples) peak = std::max(peak, std::abs(static_cast<int>(s)));
    return peak;
}

TEST(Mp3Stream, AGameEffectDecodesWholeToStereoAtTheMixingRate) {
    // pang.mp3: 0.08 s, mono at 44100 Hz.
    const std::string file = sound_fixtures::gameSound("pang.mp3");
    ASSERT_FALSE(file.empty());
    engine::PcmClip pcm;
    std::string error;
    ASSERT_TRUE(engine::decodeMp3(bytesOf(file), pcm, error)) << error;
    // The clip's size counts samples of both channels: 0.08 s is 3528 frames or 7056 samples, and
    // 7056 / 2 / 44100 gives 0.08 again.
    const double seconds = static_cast<double>(pcm.size()) / kMixChannels / kMixRate;
    EXPECT_NEAR(seconds, 0.08, 0.03);
    EXPECT_GT(loudest(pcm), 1000) << "not silence";
    for (size_t i = 0; i + 1 < pcm.size(); i += 2) {
        ASSERT_EQ(pcm[i], pcm[i + 1]) << "mono is spread over both channels, frame " << i / 2;
    }
}

TEST(Mp3Stream, TheMusicStreamsResampledAndRewindsToTheSameStart) {
    // 1003.mp3: the music, about 34.3 s of mono at 22050 Hz.
    const std::string file = sound_fixtures::gameSound("1003.mp3");
    ASSERT_FALSE(file.empty());
    std::string error;
    std::unique_ptr<engine::Mp3Stream> stream = engine::Mp3Stream::open(bytesOf(file), error);
    ASSERT_NE(stream, nullptr) << error;
    constexpr size_t kBlock = 1024;  // what one audio callback asks for
    // read() counts in frames, while the buffer needs one sample per channel: 1024 frames take
    // 2048 samples.
    std::vector<int16_t> first(kBlock * kMixChannels);
    ASSERT_EQ(stream->read(first.data(), kBlock), kBlock);
    // Starts at one block because the first one has already been read. If the 22050 Hz frames were
    // passed through unchanged, the total would come to about 17 s instead of 34.3.
    size_t frames = kBlock;
    std::vector<int16_t> block(kBlock * kMixChannels);
    while (size_t got = stream->read(block.data(), kBlock)) frames += got;
    EXPECT_NEAR(static_cast<double>(frames) / kMixRate, 34.3, 0.2) << "22050 Hz came out at 44100 Hz";
    EXPECT_EQ(stream->read(block.data(), kBlock), 0u) << "it stays at its end";

    stream->rewind();
    // A full block overwrites everything the earlier reads left in the buffer, so the comparison
    // sees only the sound after the rewind.
    ASSERT_EQ(stream->read(block.data(), kBlock), kBlock);
    EXPECT_EQ(block, first);
}

TEST(Mp3Stream, BytesWithoutMp3AudioAreRefusedWithAReason) {
    // The WAV header is built with an explicit length of 20, because a plain literal would end at
    // its first zero byte.
    const struct {
        const char* what;
        std::string bytes;
    } cases[] = {
        {"empty", ""},
        {"no frame in it", std::string(3000, '\x5a')},
        {"a real file cut inside its first frame", sound_fixtures::gameSound("readygo.mp3").substr(0, 100)},
        {"a WAV header", std::string("RIFF\x10\0\0\0WAVEjunkjunk", 20)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::string error;
        EXPECT_EQ(engine::Mp3Stream::open(bytesOf(c.bytes), error), nullptr);
        EXPECT_FALSE(error.empty());
        engine::PcmClip pcm;
        // Cleared so that the reason from open() cannot pass for one from decodeMp3().
        error.clear();
        EXPECT_FALSE(engine::decodeMp3(bytesOf(c.bytes), pcm, error));
        EXPECT_FALSE(error.empty());
    }
}

}  // namespace

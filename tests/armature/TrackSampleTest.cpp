/*
 * Samples hand-built tracks at given frames and compares the pose with a table. The helpers derive
 * the other pose values from x and display, so two expected numbers per row check five channels.
 * Numeric channels are interpolated between keys, while display and z jump when the next key is
 * reached.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/armature/MovementData.h"

using engine::BonePose;
using engine::Ease;
using engine::KeyFrame;
using engine::TrackData;

namespace {

// With x 10 and display 1 the key gets rot 20, alpha 245 and z 10. The test repeats these
// formulas, so both places must change together.
KeyFrame key(int frame, float x, int display, bool tween = true, Ease ease = Ease::Linear) {
    KeyFrame k;
    k.frame = frame;
    k.pose.x = x;
    k.pose.rot = x * 2;
    k.pose.alpha = 255 - x;
    k.pose.display = display;
    k.pose.z = display * 10;
    k.tween = tween;
    k.ease = ease;
    return k;
}

TrackData track(std::initializer_list<KeyFrame> keys) {
    TrackData t;
    t.keys = keys;
    return t;
}

}  // namespace

struct SampleCase {
    const char* label;
    TrackData track;
    float frame;
    float expectedX;
    int expectedDisplay;
};

class TrackSample : public ::testing::TestWithParam<SampleCase> {};

TEST_P(TrackSample, GivesThePoseAtThatFrame) {
    const SampleCase& c = GetParam();
    const BonePose pose = c.track.sample(c.frame);
    EXPECT_NEAR(pose.x, c.expectedX, 1e-4f);
    EXPECT_NEAR(pose.rot, c.expectedX * 2, 1e-3f) << "every numeric channel follows the same curve";
    EXPECT_NEAR(pose.alpha, 255 - c.expectedX, 1e-3f);
    EXPECT_EQ(pose.display, c.expectedDisplay);
    EXPECT_EQ(pose.z, c.expectedDisplay * 10) << "z switches with its key";
}

const float kHalfPi = 1.57079632679f;

// In linear_midway frame 6 is halfway from 4 to 8, so x is 10 + 0.5 * 40 = 30, and display stays 1
// until frame 8. At frame 15 the key at 10 has tween off, so 100 is held. In rotation_is_numeric
// rot runs from 350 to 10 and must pass through 180, not take the short way over 0.
INSTANTIATE_TEST_SUITE_P(
    Table, TrackSample,
    ::testing::Values(SampleCase{"before_first_key", track({key(4, 10, 1), key(8, 50, 2)}), 0.0f, 10, 1},
                      SampleCase{"on_first_key", track({key(4, 10, 1), key(8, 50, 2)}), 4.0f, 10, 1},
                      SampleCase{"linear_midway", track({key(4, 10, 1), key(8, 50, 2)}), 6.0f, 30, 1},
                      SampleCase{"linear_fractional", track({key(0, 0, 1), key(10, 100, 2)}), 2.5f, 25, 1},
                      SampleCase{"on_next_key_switches", track({key(4, 10, 1), key(8, 50, 2), key(12, 0, 3)}), 8.0f, 50,
                                 2},
                      SampleCase{"after_last_key", track({key(4, 10, 1), key(8, 50, 2)}), 100.0f, 50, 2},
                      SampleCase{"hold_without_tween", track({key(0, 10, 1, false), key(10, 50, 2)}), 9.9f, 10, 1},
                      SampleCase{"tween_of_the_later_key_decides",
                                 track({key(0, 0, 1), key(10, 100, 2, false), key(20, 0, 3)}), 15.0f, 100, 2},
                      SampleCase{"sine_in", track({key(0, 0, 1, true, Ease::SineIn), key(10, 100, 2)}), 5.0f,
                                 100 * (1 - std::cos(0.5f * kHalfPi)), 1},
                      SampleCase{"sine_out", track({key(0, 0, 1, true, Ease::SineOut), key(10, 100, 2)}), 5.0f,
                                 100 * std::sin(0.5f * kHalfPi), 1},
                      SampleCase{"sine_in_out_quarter", track({key(0, 0, 1, true, Ease::SineInOut), key(10, 100, 2)}),
                                 2.5f, 50 * (1 - std::cos(0.25f * 2 * kHalfPi)), 1},
                      SampleCase{"single_key", track({key(3, 7, 4)}), 50.0f, 7, 4},
                      SampleCase{"rotation_is_numeric", track({key(0, 175, 1), key(10, 5, 2)}), 5.0f, 90, 1}),
    [](const ::testing::TestParamInfo<SampleCase>& info) { return std::string(info.param.label); });

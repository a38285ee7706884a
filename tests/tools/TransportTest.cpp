/*
 * Checks the VstTimeInfo that Transport builds for a given frame from its tempo, sample rate and
 * running state.
 */
#include "Transport.h"

#include <gtest/gtest.h>

namespace {

// Tempo, song position and time signature are reported valid in every case, playing or stopped, so
// the tests mask with this set rather than compare the whole flags word.
constexpr int32_t kAlwaysValid = vst::kVstTempoValid | vst::kVstPpqPosValid | vst::kVstTimeSigValid;

TEST(Transport, PlayingAdvancesSongPositionWithSamples) {
    const Transport transport(120.0, 48000.0, true);
    struct Case {
        int64_t frame;
        double ppq, barStart;
    };
    // At 120 bpm and 48000 Hz one beat is 24000 frames: 12000 gives beat 0.5 in the first bar, and
    // 204000 gives beat 8.5, whose 4/4 bar starts at beat 8.
    const Case cases[] = {{0, 0.0, 0.0}, {12000, 0.5, 0.0}, {96000, 4.0, 4.0}, {204000, 8.5, 8.0}};
    for (const auto& c : cases) {
        const VstTimeInfo info = transport.at(c.frame, false);
        EXPECT_DOUBLE_EQ(info.samplePos, static_cast<double>(c.frame));
        EXPECT_DOUBLE_EQ(info.ppqPos, c.ppq) << c.frame;
        EXPECT_DOUBLE_EQ(info.barStartPos, c.barStart) << c.frame;
        EXPECT_DOUBLE_EQ(info.tempo, 120.0);
        EXPECT_DOUBLE_EQ(info.sampleRate, 48000.0);
        EXPECT_EQ(info.timeSigNumerator, 4);
        EXPECT_EQ(info.timeSigDenominator, 4);
        EXPECT_EQ(info.flags & kAlwaysValid, kAlwaysValid);
        EXPECT_TRUE(info.flags & vst::kVstTransportPlaying);
        EXPECT_FALSE(info.flags & vst::kVstTransportChanged);
    }
}

TEST(Transport, StoppedStaysAtSongPositionZero) {
    const Transport transport(90.0, 44100.0, false);
    for (const int64_t frame : {0, 256, 441000}) {
        // Changed is requested only for frame 0, yet the position stays 0 for every frame while
        // stopped.
        const VstTimeInfo info = transport.at(frame, frame == 0);
        EXPECT_DOUBLE_EQ(info.ppqPos, 0.0);
        EXPECT_DOUBLE_EQ(info.samplePos, 0.0);
        EXPECT_DOUBLE_EQ(info.tempo, 90.0);
        EXPECT_EQ(info.flags & kAlwaysValid, kAlwaysValid);
        EXPECT_FALSE(info.flags & vst::kVstTransportPlaying);
    }
}

TEST(Transport, ChangedIsFlaggedOnlyWhenAsked) {
    const Transport transport(120.0, 48000.0, true);
    EXPECT_TRUE(transport.at(0, true).flags & vst::kVstTransportChanged);
    EXPECT_FALSE(transport.at(256, false).flags & vst::kVstTransportChanged);
}

}  // namespace

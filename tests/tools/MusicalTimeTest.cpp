/*
 * Tests the musical_time conversions between quarter notes, samples, ticks and tempo. A quarter
 * lasts sampleRate × 60 / bpm samples, for example 48000 × 60 / 120 = 24000. Tick-to-sample
 * conversion floors, while sample-to-tick conversion rounds to the nearest tick.
 */
#include "MusicalTime.h"

#include <gtest/gtest.h>

namespace {

using namespace musical_time;

TEST(MusicalTime, QuarterNoteLengthInSamples) {
    struct Case {
        double bpm, sampleRate, samplesPerQuarter;
    };
    // Each row is exact: 44100 × 60 / 140 = 18900 and 48000 × 60 / 90 = 32000.
    const Case cases[] = {{120, 48000, 24000}, {60, 44100, 44100}, {90, 48000, 32000},
                          {140, 44100, 18900}};
    for (const auto& c : cases) {
        EXPECT_DOUBLE_EQ(quartersToSamples(1.0, c.bpm, c.sampleRate), c.samplesPerQuarter);
        EXPECT_DOUBLE_EQ(samplesToQuarters(c.samplesPerQuarter, c.bpm, c.sampleRate), 1.0);
    }
}

TEST(MusicalTime, TicksFloorToSamplesAndSamplesRoundToTicks) {
    // 120 bpm at 48 kHz: one tick at 960 ppqn is 25 samples.
    EXPECT_EQ(ticksToSamples(960, 960, 120, 48000), 24000);
    EXPECT_EQ(ticksToSamples(1, 960, 120, 48000), 25);
    EXPECT_EQ(samplesToTicks(24000, 960, 120, 48000), 960);
    // At 25 samples per tick, 12 samples is 0.48 of a tick and rounds to 0, and 13 is 0.52 and
    // rounds to 1. Likewise 37 gives 1.48 → 1 and 38 gives 1.52 → 2.
    EXPECT_EQ(samplesToTicks(12, 960, 120, 48000), 0);
    EXPECT_EQ(samplesToTicks(13, 960, 120, 48000), 1);
    EXPECT_EQ(samplesToTicks(37, 960, 120, 48000), 1);
    EXPECT_EQ(samplesToTicks(38, 960, 120, 48000), 2);
    // 96 ppqn input at 44.1 kHz, 100 bpm: a tick is 275.625 samples.
    EXPECT_EQ(ticksToSamples(1, 96, 100, 44100), 275);  // 275.625, never late
    // 8 ticks is 8 × 275.625 = 2205 samples exactly, so flooring loses nothing here.
    EXPECT_EQ(ticksToSamples(8, 96, 100, 44100), 2205);
}

TEST(MusicalTime, SampleTickRoundTripIsExactOnTheTickGrid) {
    // At 133 bpm and 44.1 kHz a tick is about 20.72 samples. Flooring loses less than one sample,
    // well under half a tick, so rounding back always recovers the tick.
    for (int64_t tick = 0; tick < 20000; tick += 7) {
        EXPECT_EQ(samplesToTicks(ticksToSamples(tick, 960, 133, 44100), 960, 133, 44100), tick);
    }
}

TEST(MusicalTime, TempoMicroseconds) {
    // 60,000,000 / bpm rounded to the nearest microsecond: for 90 bpm, 666666.67 becomes 666667.
    EXPECT_EQ(microsecondsPerQuarter(120), 500000);
    EXPECT_EQ(microsecondsPerQuarter(90), 666667);
    EXPECT_DOUBLE_EQ(bpmFromMicrosecondsPerQuarter(500000), 120.0);
    EXPECT_DOUBLE_EQ(bpmFromMicrosecondsPerQuarter(1000000), 60.0);
}

}  // namespace

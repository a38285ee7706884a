/*
 * Feeds MIDI events through TestHost at sample offsets, runs one 256-frame block, and compares the
 * calls ProbePlug recorded. run() clears the record first, so each expectation covers only events
 * queued since the previous run. The tests cover note handling, the sustain pedal, channel mode
 * messages, controllers forwarded to the plug-in, and MIDI learn, which maps a controller onto a
 * parameter.
 */
#include <gtest/gtest.h>

#include "ProbePlug.h"
#include "TestHost.h"
#include "plugcore/ControllerKey.h"

using namespace vst;
using Call = ProbePlug::Call;

namespace {

struct MidiInput : ::testing::Test {
    TestHost host{&ProbePlug::entry};
    ProbePlug& probe = *ProbePlug::of(host.effect());

    void SetUp() override {
        host.start(48000.0f, 256);
        probe.calls.clear();
    }
    std::vector<Call> run() {
        probe.calls.clear();
        host.process(256);
        return probe.calls;
    }
};

}  // namespace

TEST_F(MidiInput, NotesReachTheHooksOnAnyChannel) {
    // Status 0x93 is a note-on and 0x85 a note-off on other channels than the first; both still
    // reach the hooks.
    host.midi(0, 0x93, 60, 90);
    host.midi(1, 0x85, 60, 33);
    host.midi(2, 0x90, 62, 0);  // note-on with velocity 0 releases with 100
    host.midi(3, 0xE0, 0, 64);  // pitch bend is consumed
    // Polyphonic aftertouch (0xA0) and timing clock (0xF8) produce no call.
    host.midi(4, 0xA0, 60, 10);
    host.midi(5, 0xF8, 0, 0);
    EXPECT_EQ(run(), (std::vector<Call>{{"noteOn", 60, 90}, {"noteOff", 60, 33}, {"noteOff", 62, 100}}));
}

TEST_F(MidiInput, MalformedDataBytesStayInRange) {
    // Data bytes keep their low 7 bits: 0xC0 & 0x7F = 0x40 and 0xFF & 0x7F = 0x7F.
    host.midi(0, 0x90, 0xC0, 0xFF);
    host.controller(1, 64, 127);
    host.midi(2, 0x80, 0xFF, 0xFF);
    host.controller(3, 64, 0);
    EXPECT_EQ(run(), (std::vector<Call>{{"noteOn", 0x40, 0x7F}, {"noteOff", 0x7F, 0x7F}}));
}

TEST_F(MidiInput, SustainHoldsReleasesUntilThePedalLifts) {
    host.noteOn(0, 60);
    host.noteOn(0, 64);
    // A pedal value of 64 holds releases and 63 lifts the pedal, so the threshold is 64. Held
    // releases come out with velocity 0.
    host.controller(1, 64, 64);
    host.noteOff(2, 60);
    host.midi(3, 0x90, 64, 0);
    host.noteOn(4, 64, 80);  // struck again under the pedal: no longer pending
    EXPECT_EQ(run(), (std::vector<Call>{{"noteOn", 60, 100}, {"noteOn", 64, 100}, {"noteOn", 64, 80}}));
    host.controller(0, 64, 63);
    EXPECT_EQ(run(), (std::vector<Call>{{"noteOff", 60, 0}}));
    host.controller(0, 64, 0);
    EXPECT_TRUE(run().empty()) << "a second pedal-up releases nothing";
}

TEST_F(MidiInput, ChannelModeMessages) {
    host.controller(0, 64, 127);
    host.noteOff(1, 60);
    // Controller 123 releases all 128 notes in order with velocity 100, even under the pedal, and
    // clears both the pedal and the held releases.
    host.controller(2, 123, 0);
    auto calls = run();
    ASSERT_EQ(calls.size(), 128u);
    for (int n = 0; n < 128; ++n) EXPECT_EQ(calls[n], (Call{"noteOff", n, 100}));
    host.controller(0, 64, 0);
    EXPECT_TRUE(run().empty()) << "controller 123 cleared sustain and pending releases";

    // ControllersThatAreNeitherLearnedNorForwarded shows that 121 and 122 produce nothing, so the
    // single reset comes from 120.
    host.controller(0, 120, 0);
    host.controller(0, 121, 0);
    host.controller(0, 122, 0);
    EXPECT_EQ(run(), (std::vector<Call>{{"reset", 0, 0}}));
}

TEST_F(MidiInput, ControllersThatAreNeitherLearnedNorForwarded) {
    probe.startLearning(0);
    // None of these reaches the plug-in or is taken by learning; parameter 0 stays unmapped.
    for (int c : {0, 32, 37, 39, 63, 96, 97, 98, 99, 100, 101, 6, 38, 121, 122}) host.controller(0, c, 5);
    EXPECT_TRUE(run().empty());
    EXPECT_TRUE(probe.isLearning(0)) << "learning continues";
    EXPECT_EQ(probe.mappingOf(0), -1);
}

// Bank select, data entry, increment and decrement, the parameter numbers and
// every low byte (32 to 63) belong to longer messages; every other controller
// below the mode messages, but the sustain pedal, reaches the plug-in.
TEST_F(MidiInput, OnlyControllersOfLongerMessagesAreKeptBack) {
    // The sustain pedal (64) is left out because it holds notes instead of being forwarded.
    for (int c = 0; c < 120; ++c) {
        if (c == 64) continue;
        host.controller(0, c, 5);
        const auto calls = run();
        const bool kept = c == 0 || c == 6 || (c >= 32 && c <= 63) || (c >= 96 && c <= 101);
        ASSERT_EQ(calls.size(), kept ? 0u : 1u) << "controller " << c;
        if (!kept) {
            // The key puts 0xB0 above the controller number, so controller 7 is 0xB007. The value
            // scales by about 1/127, so 127 reaches 1.0.
            EXPECT_EQ(calls[0], (Call{"forward", 0xB000 + c, 5 * 0.007874016f})) << "controller " << c;
        }
    }
}

TEST_F(MidiInput, UnmappedControllersAreForwarded) {
    // Passing the extra argument still gives key 0xB00A, with no channel in it.
    host.controller(0, 10, 127, 9);
    host.controller(0, 1, 0);
    host.controller(0, 119, 64);
    const auto calls = run();
    ASSERT_EQ(calls.size(), 3u);
    EXPECT_EQ(calls[0], (Call{"forward", 0xB00A, 127 * 0.007874016f}));
    EXPECT_FLOAT_EQ(calls[0].b, 1.0f);
    EXPECT_EQ(calls[1], (Call{"forward", 0xB001, 0.0f}));
    EXPECT_EQ(calls[2].a, 0xB077);
}

TEST_F(MidiInput, LearningMapsTheControllerAndSetsTheValue) {
    probe.startLearning(0);
    // Learning takes the first controller that arrives, stops learning, and sets the parameter
    // from that same value: 127 gives 1.0.
    host.controller(0, 7, 127, 4);
    EXPECT_TRUE(run().empty()) << "a learned controller is not forwarded";
    EXPECT_EQ(probe.mappingOf(0), static_cast<int16_t>(0xB007));
    EXPECT_EQ(ControllerKey::channelOf(probe.mappingOf(0)), 0) << "the channel is not kept";
    EXPECT_EQ(probe.learningIndex(), -1);
    EXPECT_EQ(host.param(0), 1.0f);

    host.controller(0, 7, 64, 11);
    run();
    // Parameter 0 follows the linear scale 64/127, quantized; CentredScale shows that parameter 2
    // scales differently.
    EXPECT_EQ(host.param(0), ParamRegistry::quantize(64 * 0.007874016f));
}

TEST_F(MidiInput, AKeyMovesToTheNewLearner) {
    probe.startLearning(0);
    host.controller(0, 7, 10);
    run();
    // Learning the same controller for parameter 2 takes the key away from parameter 0.
    probe.startLearning(2);
    host.controller(0, 7, 10);
    run();
    EXPECT_EQ(probe.mappingOf(0), -1);
    EXPECT_EQ(probe.mappingOf(2), static_cast<int16_t>(0xB007));
    probe.startLearning(1);
    // A second startLearning replaces the first.
    probe.startLearning(0);
    EXPECT_TRUE(probe.isLearning(0));
    probe.cancelLearning();
    EXPECT_EQ(probe.learningIndex(), -1);
    // An index out of range does not start learning.
    probe.startLearning(Plug::kNumParams);
    EXPECT_EQ(probe.learningIndex(), -1);
    probe.startLearning(0);
    // Unlearning also ends the learning started for parameter 0.
    probe.unlearn(2);
    EXPECT_EQ(probe.mappingOf(2), -1);
    EXPECT_EQ(probe.learningIndex(), -1);
    // An index out of range reads as unmapped.
    EXPECT_EQ(probe.mappingOf(500), -1);
}

TEST_F(MidiInput, CentredScale) {
    // The table fits value/126 up to 63 and (value - 1)/126 from 64. So 63 and 64 both give the
    // centre, 0.5, 65 gives 64/126 and 127 gives 1. The tolerance is one quantization step.
    const std::pair<int, float> table[] = {{0, 0.0f}, {63, 0.5f}, {64, 0.5f}, {65, 64 / 126.0f}, {127, 1.0f}};
    probe.startLearning(2);
    for (const auto& [value, expected] : table) {
        host.controller(0, 20, value);
        run();
        EXPECT_NEAR(host.param(2), expected, 1.0f / ParamRegistry::kTopStep) << value;
    }
}

TEST_F(MidiInput, MappedValueReachesTheNextSegment) {
    probe.startLearning(0);
    host.controller(0, 7, 10);
    run();
    probe.segments.clear();
    // The controller at offset 100 and the note at 200 cut the block into 0..100, 100..200 and
    // 200..256. Only the segment that starts with the mapped value is marked as changed.
    host.controller(100, 7, 90);
    host.noteOn(200, 60);
    run();
    ASSERT_EQ(probe.segments.size(), 3u);
    EXPECT_FALSE(probe.segments[0].paramsChanged);
    EXPECT_TRUE(probe.segments[1].paramsChanged) << "a mapped controller syncs again";
    EXPECT_FALSE(probe.segments[2].paramsChanged);
}

TEST_F(MidiInput, ProgramChangeSwitchesAndUpdatesTheDisplay) {
    // A program change to 20 is expected to select program 4 and ask the host once to update its
    // display.
    host.midi(0, 0xC3, 20);
    run();
    EXPECT_EQ(host.dispatch(effGetProgram), 4);
    EXPECT_EQ(host.updateDisplays, 1);
}

/*
 * Checks the host-facing block path against ProbePlug, which records every segment it renders
 * (frames, output pointer, time record, parameter flag) and every event applied to it. The tests
 * cover how a block is cut at event offsets and which events fall between segments, how queued
 * output events get their block offsets, input sanitizing and audio pass-through, building the
 * time record, parameter sync, and how long a host's event list is read. SetUp starts at 48 kHz
 * with 128-frame blocks and clears whatever the probe recorded during start, so each test sees
 * only its own blocks.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <string>

#include "ProbePlug.h"
#include "plugcore/MidiEventQueue.h"
#include "TestHost.h"

using namespace vst;

namespace {

struct BlockPath : ::testing::Test {
    TestHost host{&ProbePlug::entry};
    ProbePlug& probe = *ProbePlug::of(host.effect());

    void SetUp() override {
        host.start(48000.0f, 128);
        probe.segments.clear();
        probe.calls.clear();
    }
    std::vector<int32_t> segmentLengths() const {
        std::vector<int32_t> lengths;
        for (const auto& s : probe.segments) lengths.push_back(s.frames);
        return lengths;
    }
};

}  // namespace

TEST_F(BlockPath, NoEventsIsOneSegment) {
    host.process(128);
    EXPECT_EQ(segmentLengths(), std::vector<int32_t>{128});
    // No output events means processEvents is not called at all.
    EXPECT_EQ(host.processEventsCalls, 0) << "a block with no output events makes no call";
}

TEST_F(BlockPath, CutsAtEventOffsetsAndAppliesGroupsBetween) {
    // The two notes at 0 apply before the first segment; the one at 64 cuts the block into 64 +
    // 64.
    host.noteOn(0, 60);
    host.noteOn(0, 64);
    host.noteOn(64, 67);
    host.process(128);
    EXPECT_EQ(segmentLengths(), (std::vector<int32_t>{64, 64}));
    const std::vector<ProbePlug::Call> expected = {{"noteOn", 60, 100}, {"noteOn", 64, 100}, {"noteOn", 67, 100}};
    EXPECT_EQ(probe.calls, expected);
}

TEST_F(BlockPath, GroupsTakeLaterEventsWithEarlierOffsets) {
    // Out-of-order offsets join the group before them; offsets behind the
    // current segment start run no segment and never move the start back.
    host.noteOn(32, 60);
    host.noteOn(16, 61);
    host.noteOn(-5, 62);
    host.noteOn(80, 63);
    host.noteOn(40, 64);
    host.process(128);
    EXPECT_EQ(segmentLengths(), (std::vector<int32_t>{32, 48, 48}));
    ASSERT_EQ(probe.calls.size(), 5u);
    // Events apply in the order they were sent, not sorted by offset.
    EXPECT_EQ(probe.calls[2].a, 62);
    EXPECT_EQ(probe.calls[4].a, 64);
    // Each segment's output pointer is the block's output advanced by the segment start.
    double* firstOut = probe.segments[0].output;
    EXPECT_EQ(probe.segments[1].output, firstOut + 32);
    EXPECT_EQ(probe.segments[2].output, firstOut + 80);
}

TEST_F(BlockPath, EventsBeyondTheBlockApplyBeforeTheFinalSegment) {
    // The group starts at 200, beyond the block, and takes 50 with it, so all three apply before
    // one segment covering the whole 128 frames.
    host.noteOn(200, 60);
    host.noteOn(std::numeric_limits<int32_t>::max(), 61);
    host.noteOn(50, 62);
    host.process(128);
    EXPECT_EQ(segmentLengths(), std::vector<int32_t>{128});
    EXPECT_EQ(probe.calls.size(), 3u);
}

TEST_F(BlockPath, SkipsEventsThatAreNotMidi) {
    // A sysex-typed event carrying note-on bytes and a null pointer in the list must both be
    // skipped, leaving only note 61.
    VstMidiEvent sysex{};
    sysex.type = kVstSysExType;
    sysex.byteSize = 32;
    sysex.deltaFrames = 10;
    sysex.midiData[0] = char(0x90);
    sysex.midiData[1] = 60;
    sysex.midiData[2] = 100;
    VstMidiEvent note = sysex;
    note.type = kVstMidiType;
    note.midiData[1] = 61;
    struct {
        int32_t numEvents;
        intptr_t reserved;
        VstEvent* events[3];
    } list{3, 0, {reinterpret_cast<VstEvent*>(&sysex), nullptr, reinterpret_cast<VstEvent*>(&note)}};
    host.dispatch(effProcessEvents, 0, 0, &list);
    host.process(128);
    EXPECT_EQ(probe.calls, (std::vector<ProbePlug::Call>{{"noteOn", 61, 100}}));
}

TEST_F(BlockPath, QueuedEventsAreShiftedToBlockOffsets) {
    // The probe emits one output event per segment; the note at 64 makes two segments, whose
    // events come out with deltas 0 and 64 in a single processEvents call.
    probe.eventsPerSegment = 1;
    host.noteOn(64, 60);
    host.process(128);
    ASSERT_EQ(host.sent.size(), 2u);
    EXPECT_EQ(host.sent[0].delta, 0);
    EXPECT_EQ(host.sent[1].delta, 64);
    EXPECT_EQ(host.processEventsCalls, 1);
}

TEST_F(BlockPath, TooManyFramesLeaveEverythingAlone) {
    host.noteOn(0, 60);
    host.output[0].assign(256, 7.0f);
    host.output[1].assign(256, 7.0f);
    host.input[0].assign(256, 1.0f);
    host.input[1].assign(256, 1.0f);
    // 129 frames is above the 128-frame block size set in SetUp, so no segment runs and the output
    // keeps its 7.0.
    host.process(129);
    EXPECT_TRUE(probe.segments.empty());
    EXPECT_EQ(host.output[0][0], 7.0f);
    // The pending list survives until the next block that fits.
    host.process(128);
    EXPECT_EQ(probe.calls.size(), 1u);
}

TEST_F(BlockPath, InputIsSanitizedAndAudioPassesThrough) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    host.input[0][0] = nan;
    host.input[0][1] = inf;
    host.input[0][2] = -inf;
    host.input[0][3] = 0.25f;
    host.input[1][0] = -0.5f;
    host.process(4);
    // NaN becomes 0 and infinities are clamped to ±1e10 before the engine sees the input; finite
    // samples pass through unchanged.
    EXPECT_EQ(probe.segments[0].firstInput, 0.0);
    EXPECT_EQ(host.output[0][0], 0.0f);
    EXPECT_EQ(host.output[0][1], 1e10f);
    EXPECT_EQ(host.output[0][2], -1e10f);
    EXPECT_EQ(host.output[0][3], 0.25f);
    EXPECT_EQ(host.output[1][0], -0.5f);
}

TEST_F(BlockPath, AccumulatingEntryAddsToTheOutput) {
    host.input[0].assign(128, 0.25f);
    host.output[0].assign(128, 1.0f);
    float* in[2] = {host.input[0].data(), host.input[1].data()};
    float* out[2] = {host.output[0].data(), host.output[1].data()};
    // The accumulating entry adds its result: 1.0 + 0.25 = 1.25.
    host.effect()->process(host.effect(), in, out, 128);
    EXPECT_EQ(host.output[0][127], 1.25f);
}

TEST_F(BlockPath, DoubleEntryAndNullBuffers) {
    std::vector<double> in(128, 0.5), out(128, 0.0);
    double* ins[2] = {in.data(), nullptr};
    double* outs[2] = {out.data(), nullptr};
    host.effect()->processDoubleReplacing(host.effect(), ins, outs, 128);
    EXPECT_EQ(out[5], 0.5);
    host.effect()->processDoubleReplacing(host.effect(), nullptr, nullptr, 128);
    host.effect()->processReplacing(host.effect(), nullptr, nullptr, 64);
    host.effect()->processReplacing(host.effect(), nullptr, nullptr, -1);
    // Null buffer arrays still run segments of 128 and 64 frames; -1 frames runs none, so only
    // three lengths appear.
    EXPECT_EQ(segmentLengths(), (std::vector<int32_t>{128, 128, 64}));
}

TEST_F(BlockPath, TimeRecordFollowsThePlayingHost) {
    host.play(140.0, 8.0);
    host.time.samplePos = 4800.0;
    host.process(128);
    const TimeRecord& t = probe.segments[0].time;
    EXPECT_EQ(host.lastTimeFilter, 0x602);
    EXPECT_EQ(t.tempo, 140.0);
    EXPECT_EQ(t.quarterPosition, 8.0);
    // quartersPerSample is tempo / (rate * 60) = 140 / 2,880,000, and seconds is 4800 / 48000 =
    // 0.1.
    EXPECT_DOUBLE_EQ(t.quartersPerSample, 140.0 / (48000.0 * 60.0));
    EXPECT_EQ(t.sampleRate, 48000.0);
    EXPECT_EQ(t.samplePosition, 4800.0);
    EXPECT_DOUBLE_EQ(t.seconds, 0.1);
}

TEST_F(BlockPath, TempoIsHeldInSinglePrecision) {
    host.play(120.123456789);
    host.process(16);
    // The tempo goes through a float, so the expected value is the float-rounded one.
    EXPECT_EQ(probe.segments[0].time.tempo, static_cast<double>(120.123456789f));
}

TEST_F(BlockPath, SegmentsWithinABlockAdvanceTheirOwnPosition) {
    host.play(120.0, 0.0);
    host.noteOn(48, 60);
    host.process(96);
    ASSERT_EQ(probe.segments.size(), 2u);
    // The second segment starts 48 samples in: 48 * 120 / 2,880,000 = 0.002 quarters.
    EXPECT_FLOAT_EQ(probe.segments[1].time.quarterPosition, 48 * 120.0 / (48000.0 * 60.0));
    EXPECT_EQ(probe.segments[1].time.samplePosition, 48.0);
}

TEST_F(BlockPath, StoppedClockRunsOnlyWhileTheEngineAsks) {
    host.stop();
    host.process(100);
    host.process(100);
    // While stopped the clock stays at 0 unless the probe asks to keep it running.
    EXPECT_EQ(probe.segments[1].time.quarterPosition, 0.0);
    probe.keepClock = true;
    host.process(100);
    host.process(100);
    // With keepClock set, the fourth block is 100 samples past the third, which started at 0: 100
    // * 120 / 2,880,000 quarters.
    EXPECT_FLOAT_EQ(probe.segments[3].time.quarterPosition, 100 * 120.0 / (48000.0 * 60.0));
    EXPECT_EQ(probe.segments[3].time.samplePosition, 100.0);
    probe.keepClock = false;
    host.process(100);
    host.process(100);
    // Once keepClock is cleared, the stopped clock falls back to 0.
    EXPECT_EQ(probe.segments[5].time.quarterPosition, 0.0);
}

TEST_F(BlockPath, MissingOrBadTimeRecordMeansStoppedAt120) {
    host.provideTime = false;
    host.process(64);
    EXPECT_EQ(probe.segments[0].time.tempo, 120.0);
    host.provideTime = true;
    // NaN, negative, zero, huge and infinite tempos each fall back to 120.
    for (double tempo : {std::nan(""), -5.0, 0.0, 1e300, std::numeric_limits<double>::infinity()}) {
        host.play(120.0);
        host.time.tempo = tempo;
        host.process(64);
        EXPECT_EQ(probe.segments.back().time.tempo, 120.0) << tempo;
    }
}

TEST_F(BlockPath, RegistrySyncsOncePerBlockAndAfterResume) {
    host.process(64);
    EXPECT_TRUE(probe.segments[0].paramsChanged) << "resume forces a full sync";
    host.noteOn(32, 60);
    host.process(64);
    EXPECT_FALSE(probe.segments[1].paramsChanged);
    // The note at 32 splits the block into two segments, and neither reports a change.
    EXPECT_FALSE(probe.segments[2].paramsChanged);
    host.setParam(0, 0.5f);
    host.noteOn(32, 60);
    host.process(64);
    EXPECT_TRUE(probe.segments[3].paramsChanged);
    // After a parameter write only the first segment of the next block is flagged: sync happens
    // once per block.
    EXPECT_FALSE(probe.segments[4].paramsChanged);
    host.dispatch(effMainsChanged, 0, 0);
    host.dispatch(effMainsChanged, 0, 1);
    host.process(64);
    EXPECT_TRUE(probe.segments[5].paramsChanged);
}

TEST_F(BlockPath, FullOutputQueueDropsTheRest) {
    // Note-ons stop short of the records kept for note-offs.
    probe.eventsPerSegment = 700;
    host.noteOn(64, 60);
    host.process(128);
    // Two segments ask for 1400 events; only capacity minus the note-off reserve reach the host.
    EXPECT_EQ(host.sent.size(), static_cast<size_t>(MidiEventQueue::kCapacity - MidiEventQueue::kNoteOffReserve));
    // The last accepted event comes from the segment starting at 64.
    EXPECT_EQ(host.sent.back().delta, 64);
    host.sent.clear();
    probe.eventsPerSegment = 1;
    host.process(128);
    EXPECT_EQ(host.sent.size(), 1u) << "the queue is emptied at every block";
}

namespace {

// An event list the way a host builds one on its heap, refilled or freed
// after the call that handed it over.
struct HostEventList {
    // Header, one pointer and the note share one heap allocation, so freeing the storage frees the
    // event too.
    struct Storage {
        int32_t numEvents = 1;
        intptr_t reserved = 0;
        VstEvent* events[1];
        VstMidiEvent note{};
    };
    std::unique_ptr<Storage> storage = std::make_unique<Storage>();

    explicit HostEventList(int note) {
        storage->events[0] = reinterpret_cast<VstEvent*>(&storage->note);
        refill(note);
    }
    void refill(int note) {
        storage->note.type = kVstMidiType;
        storage->note.byteSize = sizeof(VstMidiEvent);
        storage->note.midiData[0] = char(0x90);
        storage->note.midiData[1] = static_cast<char>(note);
        storage->note.midiData[2] = 100;
    }
    // Read as an event-list header whose single pointer points at the note.
    VstEvents* list() { return reinterpret_cast<VstEvents*>(storage.get()); }
};

}  // namespace

TEST_F(BlockPath, AnEventListIsReadOnlyWhileItLives) {
    // After a call that processes nothing the copied events wait for the
    // next block; after suspend and resume they are gone. Either way the
    // host's list, refilled meanwhile, is not read again.
    struct Case {
        const char* between;
        std::vector<ProbePlug::Call> applied;
    };
    const Case cases[] = {
        {"rejected process call", {{"noteOn", 60, 100}}},
        {"suspend and resume", {}},
    };
    for (const Case& c : cases) {
        HostEventList hostList(60);
        host.dispatch(effProcessEvents, 0, 0, hostList.list());
        // A refused 129-frame block keeps the copy of note 60 for the next block; suspend and
        // resume drop it. Refilling with 61 afterwards shows the host list is not read again in
        // either case.
        if (std::string(c.between) == "rejected process call") {
            host.process(129);
        } else {
            host.dispatch(effMainsChanged, 0, 0);
            host.dispatch(effMainsChanged, 0, 1);
        }
        hostList.refill(61);
        probe.calls.clear();
        host.process(128);
        std::vector<ProbePlug::Call> notes;
        for (const auto& call : probe.calls)
            if (call.what == "noteOn") notes.push_back(call);
        EXPECT_EQ(notes, c.applied) << c.between;
    }
}

TEST_F(BlockPath, AFreedEventListIsNotRead) {
    for (int round = 0; round < 2; ++round) {
        auto hostList = std::make_unique<HostEventList>(60);
        host.dispatch(effProcessEvents, 0, 0, hostList->list());
        if (round == 0) {
            host.process(129);
        } else {
            host.dispatch(effMainsChanged, 0, 0);
            host.dispatch(effMainsChanged, 0, 1);
        }
        hostList.reset();
        probe.calls.clear();
        // Two blocks after the list is freed: the copy taken at dispatch applies once in round 0,
        // and nothing applies in round 1.
        host.process(128);
        host.process(128);
        const auto applied = std::count_if(probe.calls.begin(), probe.calls.end(),
                                           [](const ProbePlug::Call& call) { return call.what == "noteOn"; });
        EXPECT_EQ(applied, round == 0 ? 1 : 0) << "round " << round;
    }
}

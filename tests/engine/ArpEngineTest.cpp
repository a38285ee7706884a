/*
 * Drives an Arp through the test host and checks the MIDI it sends. The tests cover note timing
 * inside and across blocks, which held notes each pattern row picks, ties, the gate extremes,
 * velocity and channel, the host's position, division changes, the clock of a stopped transport,
 * forwarded controllers, the display record, and bad time or sample-rate input. Most tests use the
 * fixture's 6000-sample step with a 3000-sample gate. An expected event gives the absolute sample,
 * its offset in the block, the status and two data bytes. notes() compares note events with their
 * block offsets zeroed, so lists can be matched across block sizes.
 */
#include <cmath>
#include <limits>

#include "ArpFixture.h"
#include "NoteLedger.h"

using namespace vst;
using Engine = ArpFixture;
using Ev = TestHost::SentEvent;

// One 12000-sample block holds two steps, so each block offset equals the absolute sample. The
// input velocity 30 never reaches the output, which uses the pattern's 96.
TEST_F(Engine, ExactOffsetsWithinOneSegment) {
    startPlaying(12000);
    everySlot(0x01);
    host.noteOn(0, 60, 30);
    host.process(12000);
    // Every event point lands on the first sample at or after it.
    EXPECT_EQ(notes(), (std::vector<Ev>{on(0, 60), off(3000, 60), on(6000, 60), off(9000, 60)}));
    for (const Ev& e : host.sent) EXPECT_EQ(e.delta, e.sample);
}

TEST_F(Engine, OffsetsStartAfreshInEverySegment) {
    startPlaying(256);
    everySlot(0x01);
    host.noteOn(0, 60);
    // 6000 is not a multiple of 256, so every event point falls inside a block. The run stops
    // before sample 24000, where a fifth note would start.
    host.processFor(4 * kStep - 256, 256);
    const auto played = pairNotes(host.notesOnly());
    ASSERT_EQ(played.size(), 4u);
    for (int i = 0; i < 4; ++i) {
        EXPECT_NEAR(played[i].on, i * kStep, 1) << i;
        EXPECT_NEAR(played[i].off, i * kStep + kStep / 2, 1) << i;
        EXPECT_LE(played[i].on, i * kStep) << "never late";
    }
    // Offsets are counted from each block's own start, so they stay inside the 256-sample block.
    for (const Ev& e : host.sent) {
        EXPECT_GE(e.delta, 0);
        EXPECT_LT(e.delta, 256);
    }
}

// Each mask bit picks one held note by its rank in ascending pitch, whatever the press order.
// Worked: 0x05 sets bits 0 and 2, so of 60, 64 and 67 it plays 60 and 67. 0x08 asks for a fourth
// note while three are held, so nothing sounds. 0x80 takes the eighth lowest of ten notes, 75.
TEST(EngineRows, RowsPickHeldNotesByRank) {
    struct Case {
        int mask;
        std::vector<int> held;
        std::vector<int> expected;
    };
    const Case cases[] = {
        {0x05, {67, 60, 64}, {60, 67}},
        {0x08, {60, 64, 67}, {}},
        {0xFF, {59, 58, 57, 56, 55, 54, 53, 52, 51, 50}, {50, 51, 52, 53, 54, 55, 56, 57}},
        {0x80, {70, 71, 72, 73, 74, 75, 76, 77, 40, 41}, {75}},
    };
    for (const Case& c : cases) {
        TestHost host;
        PatternWriter pattern{host};
        pattern.everySlot(c.mask);
        host.start(48000.0f, 1000);
        host.play(120.0);
        for (int note : c.held) host.noteOn(0, note, 1);
        host.process(1000);
        std::vector<Ev> expected;
        // Only note-ons at sample 0 are expected, because the 1000-sample block ends before the
        // 3000-sample gate point. Their velocity is the pattern's 96, not the input's 1.
        for (int note : c.expected) expected.push_back({0, 0, 0x90, uint8_t(note), 96});
        EXPECT_EQ(host.sent, expected) << "mask " << c.mask;
    }
}

// Slot 0 is tied on row 0, so note 48 carries on through slot 1 and ends at slot 1's gate point,
// 6000 + 3000 = 9000. The next cycle starts it again at 12000.
TEST_F(Engine, TiedRowSoundsOneAndAHalfSteps) {
    startPlaying(kStep * 4);
    steps(2);
    seq(0, 0x01);
    seq(1, 0x01);
    tie(0, 0x01);
    host.noteOn(0, 48);
    host.process(kStep * 4);
    const auto played = pairNotes(host.notesOnly());
    ASSERT_EQ(played.size(), 2u);
    EXPECT_EQ(played[0].on, 0);
    EXPECT_NEAR(played[0].off, kStep + kStep / 2, 3);
    EXPECT_NEAR(played[1].on, 2 * kStep, 3);
    EXPECT_EQ(host.notesOnly().size(), 4u) << "no event at the tied gate point or slot 1's start";
}

// Row 0's tie carries 60 to the start of slot 1, which plays row 1 instead. At sample 6000 the
// tied note ends and 64 starts, and 64 then ends at its gate point.
TEST_F(Engine, TieReleasedBeforeTheNextRowStarts) {
    startPlaying(kStep * 2);
    steps(2);
    seq(0, 0x01);
    tie(0, 0x01);
    seq(1, 0x02);
    host.noteOn(0, 60);
    host.noteOn(0, 64);
    host.process(kStep * 2);
    const auto sent = notes();
    ASSERT_EQ(sent.size(), 4u);
    EXPECT_EQ(sent[0], on(0, 60));
    EXPECT_EQ(sent[1].status, 0x80);
    EXPECT_EQ(sent[1].data1, 60);
    EXPECT_EQ(sent[2].status, 0x90);
    EXPECT_EQ(sent[2].data1, 64);
    EXPECT_EQ(sent[1].sample, sent[2].sample) << "same offset, note-off first";
    EXPECT_NEAR(sent[1].sample, kStep, 1);
    EXPECT_EQ(sent[3], off(sent[3].sample, 64));
}

TEST_F(Engine, TieKeepsItsPitchWhenTheHeldNotesChange) {
    // A lower key pressed meanwhile takes row 0 over only once the tie ends.
    startPlaying(1000);
    steps(2);
    seq(0, 0x01);
    tie(0, 0x01);
    seq(1, 0x01);
    host.noteOn(0, 60);
    // These are exactly six blocks, so 55 is pressed at sample 6000, just as slot 1 begins, and it
    // ranks lowest from then on.
    host.processFor(kStep, 1000);
    host.noteOn(0, 55);
    host.processFor(2 * kStep, 1000);
    host.noteOff(0, 60);
    host.noteOff(0, 55);
    // Both keys are released at 18000; the two extra steps let every sounding note reach its end.
    host.processFor(2 * kStep, 1000);
    const auto played = pairNotes(host.notesOnly());
    ASSERT_GE(played.size(), 2u);
    EXPECT_EQ(played[0].note, 60);
    EXPECT_EQ(played[0].off, kStep + kStep / 2) << "held through slot 1 by the tie";
    EXPECT_EQ(played[1].note, 55);
    EXPECT_EQ(played[1].on, 2 * kStep);
    EXPECT_TRUE(everyNoteEnds(host.sent));
}

// With gate 1 a note lasts the whole step, and the same pitch in the next step is not sent again,
// so five steps give a single note-on.
TEST_F(Engine, GateOneSendsOnlyChanges) {
    startPlaying(1024);
    gate(1.0f);
    everySlot(0x01);
    host.noteOn(0, 60);
    host.processFor(kStep * 5, 1024);
    EXPECT_EQ(notes(), (std::vector<Ev>{on(0, 60)}));
    host.sent.clear();
    host.noteOff(0, 60);
    const int64_t releasedAt = host.blockStart;
    host.processFor(kStep * 2, 1024);
    ASSERT_EQ(host.sent.size(), 1u);
    EXPECT_EQ(host.sent[0].status, 0x80);
    // The note-off waits for the step boundary: a release anywhere from 30000 to 35999 ends the
    // note at 36000.
    EXPECT_NEAR(host.sent[0].sample, (releasedAt / kStep + 1) * kStep, 2) << "at the next step start";
}

// Gate 0 gives each step no sounding time, so not even a note-on is sent.
TEST_F(Engine, GateZeroNeverSounds) {
    startPlaying(1024);
    gate(0.0f);
    everySlot(0xFF);
    host.noteOn(0, 60);
    host.noteOn(0, 62);
    host.processFor(kStep * 8, 1024);
    EXPECT_TRUE(host.sent.empty());
}

// The key is released at 1000, yet the note-off comes at the step's gate point, 3000. No key is
// held for the later steps.
TEST_F(Engine, ReleasingAKeyWaitsForTheGatePoint) {
    startPlaying(1000);
    everySlot(0x01);
    host.noteOn(0, 60);
    host.process(1000);
    host.noteOff(0, 60);
    host.processFor(kStep * 2, 1000);
    EXPECT_EQ(notes(), (std::vector<Ev>{on(0, 60), off(3000, 60)}));
}

// Both rows are tied in slot 0 and slot 1 has no row, so both notes end together at 6000 instead
// of at 3000.
TEST_F(Engine, EmptyStepReleasesTiedRows) {
    startPlaying(kStep * 2);
    steps(2);
    seq(0, 0x03);
    tie(0, 0x03);
    host.noteOn(0, 60);
    host.noteOn(0, 64);
    host.process(kStep * 2);
    const auto sent = notes();
    ASSERT_EQ(sent.size(), 4u);
    EXPECT_NEAR(sent[2].sample, kStep, 1);
    EXPECT_EQ(sent[2].status, 0x80);
    EXPECT_EQ(sent[3].sample, sent[2].sample);
}

// vel() maps 0 to velocity 1 and 1 to 127, and slot 2 keeps the default 96. The second key arrives
// on channel 16 (status 0x9F), yet every output is on channel 1 and carries the slot's velocity,
// not the 5 or 120 that came in. Mask 0x01 plays the lowest key, 60, in each slot.
TEST_F(Engine, OutputUsesThePatternVelocityAndChannelOne) {
    startPlaying(kStep * 3);
    steps(3);
    everySlot(0x01);
    vel(0, 0.0f);
    vel(1, 1.0f);
    host.noteOn(0, 60, 5);
    host.midi(0, 0x9F, 61, 120);
    host.process(kStep * 3);
    std::vector<int> velocities;
    for (const Ev& e : host.sent) {
        EXPECT_EQ(e.status & 0x0F, 0);
        if (e.status == 0x90) velocities.push_back(e.data2);
        if (e.status == 0x80) {
            EXPECT_EQ(e.data2, 100);
        }
    }
    EXPECT_EQ(velocities, (std::vector<int>{1, 127, 96}));
}

// With three steps only slot 0 sounds, at steps 0, 3 and 6, which are samples 0, 18000 and 36000.
// Seven steps hold exactly three of them.
TEST_F(Engine, SlotZeroFallsOnMultiplesOfTheLength) {
    startPlaying(1024);
    steps(3);
    seq(0, 0x01);
    host.noteOn(0, 60);
    host.processFor(kStep * 7, 1024);
    const auto played = pairNotes(host.notesOnly());
    ASSERT_EQ(played.size(), 3u);
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(played[i].on, i * 3 * kStep, 3);
}

// The block starts in slot 8, which plays row 0 (note 60), and it ends before slot 9 would play
// 72. Slot 0 is empty, so a note at sample 0 can only come from the host's position.
TEST_F(Engine, PositionFollowsTheHostAtEveryBlock) {
    startPlaying(kStep, 2.0);  // quarter 2 is step 8
    steps(16);
    seq(8, 0x01);
    seq(9, 0x02);
    host.noteOn(0, 60);
    host.noteOn(0, 72);
    host.process(kStep);
    EXPECT_EQ(notes(), (std::vector<Ev>{on(0, 60), off(3000, 60)}));
}

// Gate 0.2 ends each note 1200 samples into the step. Sending position 0 again while still in step
// 0 starts that step over, so a second note-on leaves at offset 0 of the next block.
TEST_F(Engine, RewindToTheSameStepRestartsIt) {
    startPlaying(1800);
    gate(0.2f);
    everySlot(0x01);
    host.noteOn(0, 60);
    host.process(1800);  // up to 0.3 of step 0
    ASSERT_EQ(host.sent.size(), 2u);
    host.play(120.0, 0.0);
    host.process(1800);
    ASSERT_EQ(host.sent.size(), 4u);
    EXPECT_EQ(host.sent[2].status, 0x90);
    EXPECT_EQ(host.sent[2].delta, 0);
}

// Taken as an unsigned number modulo the 32 slots, step -2 is slot 30, which plays 60. Slot 0
// plays row 1, so 64.
TEST_F(Engine, PreRollSlotsComeFromTheUnsignedStepNumber) {
    startPlaying(kStep, -0.5);  // step -2
    seq(30, 0x01);
    seq(0, 0x02);
    host.noteOn(0, 60);
    host.noteOn(0, 64);
    host.process(kStep);
    ASSERT_FALSE(host.sent.empty());
    EXPECT_EQ(host.sent[0], (Ev{0, 0, 0x90, 60, 96})) << "step -2 plays slot 30";
    host.processFor(kStep * 2, kStep);
    // Step numbers truncate toward zero: the gate point of step -2 (position
    // -1.5) already counts as step -1 (slot 31, empty), and positions between
    // -1 and 1 all belong to step 0, so slot 0 begins at position -0.5.
    const auto played = pairNotes(host.notesOnly());
    ASSERT_EQ(played.size(), 2u);
    EXPECT_EQ(played[0].off, 3000);
    EXPECT_EQ(played[1].note, 64);
    // Position -0.5 is 1.5 steps after the start at -2, and 1.5 × 6000 = 9000.
    EXPECT_NEAR(played[1].on, 9000, 1);
}

// At "1/16t" a quarter holds six steps, and 0.2083 × 6 = 1.25 falls in the first half of step 1,
// so a note starts at once. At "1/32" it holds eight steps, and 1.67 falls in the release half.
// The first note then waits for step 2 at quarter 0.25, which is sample 6000, or 1000 into the new
// block.
TEST(EngineDivision, ChangeEntersANewStepAtOnce) {
    // After 5000 samples of "1/16" the song is at quarter 0.2083: step 1.25 of
    // "1/16t" (note part) or step 1.67 of "1/32" (release part).
    struct Case {
        int division;
        int64_t firstNoteOn;
    };
    for (const Case c : {Case{9, 0}, Case{10, 1000}}) {
        TestHost host;
        PatternWriter pattern{host};
        pattern.gate(0.5f);
        pattern.division(8);
        pattern.everySlot(0x01);
        host.start(48000.0f, 5000);
        host.play(120.0);
        host.noteOn(0, 60);
        host.process(5000);
        // Clearing drops the events played under "1/16", so sent[0] is the first event after the
        // change.
        host.sent.clear();
        pattern.division(c.division);
        host.process(3000);
        ASSERT_FALSE(host.sent.empty());
        EXPECT_EQ(host.sent[0].status, 0x90);
        EXPECT_NEAR(host.sent[0].delta, c.firstNoteOn, 1) << "division " << c.division;
    }
}

// With the transport stopped, the engine runs its own clock, which starts slot 0 at the key press.
// The 30 idle blocks (122880 samples) last longer than the 96000 samples of four quarter notes.
TEST_F(Engine, StoppedTransportRunsFromTheKeyPress) {
    host.start(48000.0f, 4096);
    host.stop(120.0);
    steps(2);
    seq(0, 0x01);
    seq(1, 0x02);
    host.processFor(4096 * 30, 4096);  // past the clock's four quarter notes after resume
    host.noteOn(1234, 60);
    host.noteOn(1234, 64);
    host.process(4096);
    ASSERT_FALSE(host.sent.empty());
    EXPECT_EQ(host.sent[0].delta, 1234) << "slot 0 starts at the very sample of the key press";
    EXPECT_EQ(host.sent[0].data1, 60);

    host.noteOff(0, 60);
    host.noteOff(0, 64);
    host.processFor(120000, 4096);  // the clock runs four quarter notes on, then stops
    host.sent.clear();
    host.noteOn(100, 62);
    host.process(4096);
    ASSERT_FALSE(host.sent.empty());
    // process() has moved blockStart past the block just run, so that block began at blockStart -
    // 4096. The key at offset 100 lies 100 samples later.
    EXPECT_EQ(host.sent[0], (Ev{host.blockStart - 4096 + 100, 100, 0x90, 62, 96})) << "slot 0 again";
}

// Each 6000-sample block is one step, so the 16 blocks after the release cover 16 × 6000 = 96000
// samples, four quarter notes at 120 bpm.
TEST_F(Engine, IdleClockKeepsRunningForFourQuarterNotes) {
    host.start(48000.0f, 6000);
    host.stop(120.0);
    everySlot(0x01);
    host.noteOn(0, 60);
    host.process(6000);
    host.noteOff(0, 60);
    // Four quarter notes are 16 steps of "1/16" after the release.
    for (int block = 0; block < 16; ++block) host.process(6000);
    EXPECT_EQ(arp.engine().display().currentStep, 16);
    host.process(6000);
    host.process(6000);
    EXPECT_EQ(arp.engine().display().currentStep, 0) << "fallen back to position 0";
}

// Controllers leave at their own offsets and are all sent on channel 1 (status 0xB0). The one at
// 900 lies past the 512-sample block, so it leaves at 300, the start of the block's last stretch,
// after the controller already there.
TEST_F(Engine, ForwardedControllersLeaveAtTheirArrivalOnChannelOne) {
    startPlaying(512);
    host.controller(100, 10, 127, 5);
    host.controller(200, 11, 0);
    host.controller(300, 1, 64);
    host.controller(900, 2, 1);  // beyond the block: applied before its last stretch
    host.process(512);
    EXPECT_EQ(host.sent, (std::vector<Ev>{{100, 100, 0xB0, 10, 127},
                                          {200, 200, 0xB0, 11, 0},
                                          {300, 300, 0xB0, 1, 64},
                                          {300, 300, 0xB0, 2, 1}}));
}

// Engine notes and forwarded controllers share one block and come out sorted by sample: 0, 3000,
// 3500, 4000.
TEST_F(Engine, EventsOfABlockAreInTimeOrder) {
    startPlaying(4096);
    everySlot(0x01);
    host.noteOn(0, 60);
    host.controller(3500, 10, 5);
    host.controller(4000, 11, 6);
    host.process(4096);
    EXPECT_TRUE(blocksInTimeOrder(host.sent));
    const std::vector<Ev> expected = {on(0, 60), off(3000, 60), {3500, 0, 0xB0, 10, 5}, {4000, 0, 0xB0, 11, 6}};
    EXPECT_EQ(withoutDelta(host.sent), expected) << "a forwarded controller leaves at its arrival offset";
}

// Controller 120 arrives at sample 1000 together with a new press of 60. With gate 1, note 60 is
// still sounding, so at 1000 its note-off must come before the new note-on.
TEST_F(Engine, AllSoundOffEndsSoundingNotes) {
    startPlaying(1000);
    gate(1.0f);
    everySlot(0x01);
    host.noteOn(0, 60);
    host.process(1000);
    host.controller(0, 120, 0);
    host.noteOn(0, 60);
    host.processFor(kStep, 1000);
    host.noteOff(0, 60);
    // Releasing at 7000 lets the note end at the next step start, 12000, within the remaining run.
    host.processFor(2 * kStep, 1000);
    const auto sent = notes();
    ASSERT_GE(sent.size(), 3u);
    EXPECT_EQ(sent[1], off(1000, 60)) << "the note sounding at the reset ends before it starts again";
    EXPECT_EQ(sent[2].status, 0x90);
    EXPECT_EQ(sent[2].sample, 1000);
    EXPECT_TRUE(everyNoteEnds(host.sent));
}

// Mask 0x02 plays the second-lowest key, 64. Five one-step blocks end in slot 0 of the second
// four-step cycle, past the gate point at 27000, so no row is sounding. heldNotes lists keys in
// ascending pitch whatever the press order, and 0xFF marks an unused entry.
TEST_F(Engine, DisplayRecordShowsHeldSoundingAndStep) {
    startPlaying(kStep);
    steps(4);
    everySlot(0x02);
    host.noteOn(0, 64);
    host.noteOn(0, 60);
    host.processFor(kStep * 5, kStep);  // slot 0 of the second cycle
    const DisplayState& d = arp.engine().display();
    EXPECT_EQ(d.heldNotes[0], 60);
    EXPECT_EQ(d.heldNotes[1], 64);
    EXPECT_EQ(d.heldNotes[2], 0xFF);
    EXPECT_EQ(d.rowNotes[0], 0xFF);
    EXPECT_EQ(d.rowNotes[1], 0xFF) << "released at the gate point";
    EXPECT_EQ(d.currentStep, 0);
    EXPECT_EQ(d.valid, 1);
}

// Each bad position (not a number, huge, hugely negative, infinite) and each bad sample rate
// (zero, negative, tiny) yields no events while processing still returns. The last block shows
// that playing resumes once rate and position are valid again.
TEST_F(Engine, GarbageTimeProducesNoEventsAndNoHang) {
    startPlaying(512);
    everySlot(0xFF);
    host.noteOn(0, 60);
    for (double ppq : {std::nan(""), 1e300, -1e300, 6e8, std::numeric_limits<double>::infinity()}) {
        host.play(120.0, ppq);
        host.process(512);
    }
    host.dispatch(effSetSampleRate, 0, 0, nullptr, 0.0f);
    host.play(120.0, 0.0);
    host.process(512);
    host.dispatch(effSetSampleRate, 0, 0, nullptr, -48000.0f);
    host.process(512);
    host.dispatch(effSetSampleRate, 0, 0, nullptr, 1e-30f);
    host.process(512);
    EXPECT_TRUE(host.sent.empty());
    host.dispatch(effSetSampleRate, 0, 0, nullptr, 48000.0f);
    host.play(120.0, 0.0);
    host.process(512);
    EXPECT_FALSE(host.sent.empty()) << "sane time plays again";
}

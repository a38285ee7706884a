// Every note-on the plug-in sends gets its note-off: after resets, ties and a
// full output queue.
#include <algorithm>
#include <functional>
#include <string>

#include "ArpFixture.h"
#include "NoteLedger.h"

using namespace vst;
using NotesEnd = ArpFixture;

// Each case holds key 60 at gate 1 so its note still sounds when the reset arrives. Suspend and
// resume happen between blocks, giving 1000; the controller 120 at offset 400 in the second block
// gives 1400; the one on channel index 4 at offset 0 also ends the note, at 1000.
TEST_F(NotesEnd, ResetsEndSoundingNotesAtTheResetPoint) {
    struct Case {
        const char* reset;
        std::function<void(TestHost&)> apply;
        int64_t expectedOff;  // sample of the note-off
    };
    const Case cases[] = {
        {"suspend and resume",
         [](TestHost& h) {
             h.dispatch(effMainsChanged, 0, 0);
             h.dispatch(effMainsChanged, 0, 1);
         },
         1000},
        {"all sound off", [](TestHost& h) { h.controller(400, 120, 0); }, 1400},
        {"all sound off on channel 5", [](TestHost& h) { h.controller(0, 120, 0, 4); }, 1000},
    };
    for (const Case& c : cases) {
        TestHost h;
        PatternWriter pattern{h};
        pattern.gate(1.0f);
        pattern.everySlot(0x01);
        pattern.division(8);
        h.start(48000.0f, 1000);
        h.play(120.0);
        h.noteOn(0, 60);
        h.process(1000);
        c.apply(h);
        h.processFor(4 * kStep, 1000);
        const auto notes = h.notesOnly();
        // Two events means no new note-on follows the reset within four steps, although the key
        // was never released.
        ASSERT_EQ(notes.size(), 2u) << c.reset;
        // The second field is the offset inside the 1000-frame block, e.g. 1400 % 1000 = 400.
        EXPECT_EQ(notes[1], (Ev{c.expectedOff, static_cast<int32_t>(c.expectedOff % 1000), 0x80, 60, 100}))
            << c.reset;
        EXPECT_TRUE(everyNoteEnds(h.sent)) << c.reset;
    }
}

TEST_F(NotesEnd, ReleasedKeysEndTheirTies) {
    // A tie on every step: the row holds its note while the key is held and
    // lets it go once the key is released.
    struct Case {
        float gate;
        int64_t releaseAt;
        int64_t expectedOff;
    };
    // With gate 0.5, a release before the gate end of step 3 ends the note at that gate end, 3 *
    // kStep + 3000 in the first case. A release after it, as at 3 * kStep + 4000, or any release
    // at gate 1, holds the note to the step boundary 4 * kStep.
    for (const Case c : {Case{0.5f, 3 * kStep + 1000, 3 * kStep + 3000}, Case{0.5f, 3 * kStep + 4000, 4 * kStep},
                         Case{1.0f, 3 * kStep + 1000, 4 * kStep}}) {
        TestHost h;
        PatternWriter pattern{h};
        pattern.gate(c.gate);
        pattern.division(8);
        for (int slot = 0; slot < ArpParams::kSlots; ++slot) {
            pattern.seq(slot, 0x01);
            pattern.tie(slot, 0x01);
        }
        h.start(48000.0f, 1000);
        h.play(120.0);
        h.noteOn(0, 60);
        // Whole 1000-frame blocks run up to the block that holds the release, then the note-off
        // goes in at its offset within that block.
        h.processFor(c.releaseAt - c.releaseAt % 1000, 1000);
        h.noteOff(static_cast<int32_t>(c.releaseAt % 1000), 60);
        h.processFor(8 * kStep, 1000);
        const auto played = pairNotes(h.notesOnly());
        // Since every slot ties into the next, the held key gives a single note-on, not one per
        // step.
        ASSERT_EQ(played.size(), 1u) << "one note-on for the whole tie, gate " << c.gate;
        EXPECT_EQ(played[0].off, c.expectedOff) << "released at " << c.releaseAt << ", gate " << c.gate;
        EXPECT_TRUE(everyNoteEnds(h.sent));
    }
}

TEST_F(NotesEnd, AFullOutputQueueDropsNoteOnsNotNoteOffs) {
    // "1/64" at a very high tempo with eight keys held: more events per block
    // than the queue holds.
    host.start(48000.0f, 4096);
    host.play(6000.0);
    division(12);
    everySlot(0xFF);
    for (int note = 60; note < 68; ++note) host.noteOn(0, note);
    host.processFor(8 * 4096, 4096);
    for (int note = 60; note < 68; ++note) host.noteOff(0, note);
    host.processFor(4 * 4096, 4096);
    // Events of one block share sample - delta, the block start, so counting runs of equal starts
    // gives the largest number of events in any block.
    int64_t busiestBlock = 0, inBlock = 0, blockStart = -1;
    for (const auto& e : host.sent) {
        const int64_t start = e.sample - e.delta;
        inBlock = start == blockStart ? inBlock + 1 : 1;
        blockStart = start;
        busiestBlock = std::max(busiestBlock, inBlock);
    }
    // At least 1000 events in one 4096-frame block shows the queue reached its limit, yet every
    // note still ends.
    EXPECT_GE(busiestBlock, 1000) << "the queue did fill up";
    EXPECT_TRUE(everyNoteEnds(host.sent));
}

TEST_F(NotesEnd, ANoteHeldByATieIsNotStartedTwice) {
    // Row 1 ties 64 into slot 1; with 60 released row 0 wants 64 as well.
    startPlaying(1000);
    steps(2);
    // Rows 0 and 1 sound in slot 0, with row 1 tied into slot 1, which also plays both rows.
    seq(0, 0x03);
    tie(0, 0x02);
    seq(1, 0x03);
    host.noteOn(0, 60);
    host.noteOn(0, 64);
    host.processFor(kStep, 1000);
    host.noteOff(0, 60);
    host.processFor(2 * kStep, 1000);
    host.noteOff(0, 64);
    host.processFor(2 * kStep, 1000);
    const auto sent = notes();
    // Only starts before 2 * kStep count, the span of the two slots in which the tie holds 64.
    const auto startsOf64 = std::count_if(sent.begin(), sent.end(), [](const Ev& e) {
        return e.status == 0x90 && e.data1 == 64 && e.sample < 2 * kStep;
    });
    EXPECT_EQ(startsOf64, 1) << "64 sounds once through both slots";
    EXPECT_TRUE(everyNoteEnds(host.sent));
}

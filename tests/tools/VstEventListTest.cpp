/*
 * Tests that VstEventList packs MidiMessage values into VstMidiEvent records with their delta
 * frames and hands them out as one VstEvents block whose numEvents matches what was added.
 */
#include "VstEventList.h"

#include <gtest/gtest.h>

namespace {

TEST(VstEventList, HoldsAnyNumberOfMidiEventsPastTheDeclaredTwoSlots) {
    VstEventList list;
    for (int i = 0; i < 5; ++i) {
        // Note-ons with pitches 60 to 64, falling velocities and deltas 0, 10, ..., 40 fill more
        // slots than the struct declares.
        list.add(MidiMessage::make(0x90, static_cast<uint8_t>(60 + i), static_cast<uint8_t>(100 - i)), i * 10);
    }
    list.add(MidiMessage::make(0xC3, 7, 0), 255);
    VstEvents* events = list.get();
    ASSERT_EQ(events->numEvents, 6);
    VstEvent* const* slots = events->events;
    for (int i = 0; i < 6; ++i) {
        const auto* midi = reinterpret_cast<const VstMidiEvent*>(slots[i]);
        EXPECT_EQ(midi->type, vst::kVstMidiType);
        EXPECT_EQ(midi->byteSize, static_cast<int32_t>(sizeof(VstMidiEvent)));
        if (i < 5) {
            EXPECT_EQ(midi->deltaFrames, i * 10);
            EXPECT_EQ(static_cast<uint8_t>(midi->midiData[0]), 0x90);
            EXPECT_EQ(midi->midiData[1], 60 + i);
            EXPECT_EQ(midi->midiData[2], 100 - i);
        }
    }
    const auto* program = reinterpret_cast<const VstMidiEvent*>(slots[5]);
    EXPECT_EQ(program->deltaFrames, 255);
    EXPECT_EQ(static_cast<uint8_t>(program->midiData[0]), 0xC3);
    EXPECT_EQ(program->midiData[1], 7);
    EXPECT_EQ(program->midiData[2], 0);
}

TEST(VstEventList, ClearStartsAnEmptyList) {
    VstEventList list;
    list.add(MidiMessage::make(0x90, 60, 100), 0);
    list.clear();
    EXPECT_EQ(list.size(), 0u);
    EXPECT_EQ(list.get()->numEvents, 0);
    // Adding after clear must start again at slot 0, so the single event is the new note-off on
    // 61, not the old note-on.
    list.add(MidiMessage::make(0x80, 61, 0), 3);
    VstEvents* events = list.get();
    ASSERT_EQ(events->numEvents, 1);
    EXPECT_EQ(reinterpret_cast<const VstMidiEvent*>(events->events[0])->midiData[1], 61);
}

}  // namespace

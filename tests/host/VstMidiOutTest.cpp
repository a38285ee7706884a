/*
 * Checks that VstMidiOut::fill turns a MidiEventQueue into a VstEvents list: one VstMidiEvent per
 * queued event, in queue order. Each event carries its delta frames and three MIDI bytes, and
 * every other field is zero.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "host/VstMidiOut.h"

namespace {

struct Expected {
    int32_t delta;
    uint8_t status, data1, data2;
};

// The count is asserted first, so the loop never indexes past the list. The fourth MIDI byte must
// be 0.
void expectEvents(const VstEvents* list, std::initializer_list<Expected> expected) {
    ASSERT_EQ(list->numEvents, static_cast<int32_t>(expected.size()));
    EXPECT_EQ(list->reserved, 0);
    VstEvent* const* events = vst::eventsOf(list);
    int32_t i = 0;
    for (const Expected& e : expected) {
        const auto* m = reinterpret_cast<const VstMidiEvent*>(events[i++]);
        SCOPED_TRACE(i);
        EXPECT_EQ(m->type, vst::kVstMidiType);
        EXPECT_EQ(m->byteSize, static_cast<int32_t>(sizeof(VstMidiEvent)));
        EXPECT_EQ(m->deltaFrames, e.delta);
        EXPECT_EQ(m->flags, 0);
        EXPECT_EQ(m->noteLength, 0);
        EXPECT_EQ(m->noteOffset, 0);
        const char bytes[4] = {static_cast<char>(e.status), static_cast<char>(e.data1), static_cast<char>(e.data2), 0};
        EXPECT_EQ(std::memcmp(m->midiData, bytes, 4), 0);
        EXPECT_EQ(m->detune, 0);
        EXPECT_EQ(m->noteOffVelocity, 0);
    }
}

}  // namespace

// One VstMidiOut is refilled three times, so each fill must replace the previous list: empty, then
// three events, then one.
TEST(VstMidiOut, TheQueueGoesOutAsVstMidiEvents) {
    MidiEventQueue queue;
    VstMidiOut list;
    expectEvents(list.fill(queue), {});
    queue.push(0, 0x90, 60, 100);
    queue.push(17, 0xB3, 7, 127);
    queue.push(255, 0x80, 60, 100);
    expectEvents(list.fill(queue), {{0, 0x90, 60, 100}, {17, 0xB3, 7, 127}, {255, 0x80, 60, 100}});
    queue.clear();
    queue.push(5, 0x81, 64, 0);
    expectEvents(list.fill(queue), {{5, 0x81, 64, 0}});
}

// push returns false once the queue is full, so the loop counts the capacity. The last event's
// delta and its 7-bit note byte show that the whole queue was copied.
TEST(VstMidiOut, AFullQueueFitsWhole) {
    MidiEventQueue queue;
    int32_t pushed = 0;
    while (queue.push(pushed, 0x80, static_cast<uint8_t>(pushed & 0x7F), 0)) ++pushed;
    ASSERT_EQ(pushed, MidiEventQueue::kCapacity);
    VstMidiOut list;
    const VstEvents* out = list.fill(queue);
    ASSERT_EQ(out->numEvents, MidiEventQueue::kCapacity);
    const auto* last = reinterpret_cast<const VstMidiEvent*>(vst::eventsOf(out)[MidiEventQueue::kCapacity - 1]);
    EXPECT_EQ(last->deltaFrames, MidiEventQueue::kCapacity - 1);
    EXPECT_EQ(static_cast<uint8_t>(last->midiData[1]), (MidiEventQueue::kCapacity - 1) & 0x7F);
}

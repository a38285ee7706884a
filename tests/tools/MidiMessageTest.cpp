/*
 * Checks MidiMessage::fromBytes, which accepts only complete channel-voice messages and takes
 * their length from the status byte. Program change and channel pressure are two bytes, and the
 * others are three. Extra input bytes are dropped, so {0xC0, 5, 99} has size 2. Messages that are
 * too short, system messages, a first byte below 0x80 and data bytes with the top bit set are all
 * rejected.
 */
#include "MidiMessage.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

struct Case {
    std::vector<uint8_t> bytes;
    int size;  // 0: rejected
};

TEST(MidiMessage, AcceptsChannelMessagesWithTheirLength) {
    const Case cases[] = {
        {{0x90, 60, 100}, 3}, {{0x80, 60, 0}, 3},     {{0xB3, 7, 127}, 3},
        {{0xC0, 5, 99}, 2},   {{0xD2, 40}, 2},        {{0xE0, 0, 64}, 3},
        {{0xA1, 60, 10}, 3},  {{0x90, 60}, 0},        {{0xC0}, 0},
        {{0xF0, 1, 2}, 0},    {{0xFF, 0x51, 3}, 0},   {{0xF8, 0, 0}, 0},
        {{60, 100, 0}, 0},    {{0x90, 0x80, 100}, 0}, {{0x90, 60, 0xFF}, 0},
    };
    for (const auto& c : cases) {
        const auto message = MidiMessage::fromBytes(c.bytes.data(), c.bytes.size());
        if (c.size == 0) {
            // The first byte is streamed as an int, so a failure shows which case it came from.
            EXPECT_FALSE(message) << int(c.bytes[0]);
            continue;
        }
        ASSERT_TRUE(message) << int(c.bytes[0]);
        EXPECT_EQ(message->size, c.size);
        for (int i = 0; i < c.size; ++i) {
            EXPECT_EQ(message->bytes[i], c.bytes[i]);
        }
    }
}

// Velocity 1 is still a note-on, while a 0x81 note-off counts as off whatever its velocity. A
// controller with value 0 is neither. channel() is the low nibble of the status (0x91 gives 1),
// and status() clears it (0xB1 gives 0xB0).
TEST(MidiMessage, NoteOnWithVelocityZeroIsANoteOff) {
    const auto on = MidiMessage::make(0x91, 60, 1);
    const auto zero = MidiMessage::make(0x91, 60, 0);
    const auto off = MidiMessage::make(0x81, 60, 64);
    const auto cc = MidiMessage::make(0xB1, 64, 0);
    EXPECT_TRUE(on.isNoteOn());
    EXPECT_FALSE(on.isNoteOff());
    EXPECT_FALSE(zero.isNoteOn());
    EXPECT_TRUE(zero.isNoteOff());
    EXPECT_TRUE(off.isNoteOff());
    EXPECT_FALSE(cc.isNoteOn() || cc.isNoteOff());
    EXPECT_EQ(on.channel(), 1);
    EXPECT_EQ(cc.status(), 0xB0);
}

}  // namespace

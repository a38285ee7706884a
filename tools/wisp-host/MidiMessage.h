#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>

// One MIDI channel message (note, controller, program change, ...).
struct MidiMessage {
    std::array<uint8_t, 3> bytes{};
    uint8_t size = 0;

    uint8_t status() const { return bytes[0] & 0xF0; }
    int channel() const { return bytes[0] & 0x0F; }
    bool isNoteOn() const { return status() == 0x90 && bytes[2] > 0; }
    bool isNoteOff() const { return status() == 0x80 || (status() == 0x90 && bytes[2] == 0); }

    // Accepts channel messages only (status 0x80..0xEF with 7-bit data bytes).
    static std::optional<MidiMessage> fromBytes(const uint8_t* data, size_t length);
    static MidiMessage make(uint8_t status, uint8_t data1, uint8_t data2);
};

// A message at a time in ticks or samples, depending on where it is used.
struct TimedMessage {
    int64_t time = 0;
    MidiMessage message;
};

/*
 * Checks raw bytes and copies them into a fixed three-byte MidiMessage; make goes through the same
 * check.
 */
#include "MidiMessage.h"

namespace {

int channelMessageSize(uint8_t status) {
    const uint8_t kind = status & 0xF0;
    // Program change and channel pressure carry one data byte; all other channel statuses carry
    // two.
    return (kind == 0xC0 || kind == 0xD0) ? 2 : 3;
}

}  // namespace

std::optional<MidiMessage> MidiMessage::fromBytes(const uint8_t* data, size_t length) {
    // Refuses running-status data bytes below 0x80 and system messages from 0xF0 up.
    if (length == 0 || data[0] < 0x80 || data[0] >= 0xF0) {
        return std::nullopt;
    }
    const int size = channelMessageSize(data[0]);
    if (length < static_cast<size_t>(size)) {
        return std::nullopt;
    }
    MidiMessage message;
    message.size = static_cast<uint8_t>(size);
    for (int i = 0; i < size; ++i) {
        if (i > 0 && data[i] > 0x7F) {
            return std::nullopt;
        }
        message.bytes[i] = data[i];
    }
    return message;
}

MidiMessage MidiMessage::make(uint8_t status, uint8_t data1, uint8_t data2) {
    const uint8_t bytes[3] = {status, data1, data2};
    // Dereferenced unchecked, so callers must pass a channel status and 7-bit data; for 0xC0 or
    // 0xD0, data2 is dropped.
    return *fromBytes(bytes, 3);
}

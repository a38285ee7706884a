/*
 * Bounded push that keeps the last records for note-offs, and an offset shift for queued events.
 */
#include "plugcore/MidiEventQueue.h"

bool MidiEventQueue::push(int32_t offset, uint8_t status, uint8_t data1, uint8_t data2) {
    const bool noteOff = (status & 0xF0) == 0x80 || ((status & 0xF0) == 0x90 && data2 == 0);
    // Note-offs, including note-ons with velocity 0, may fill all 1024 records; other events stop
    // at 1008.
    if (count >= (noteOff ? kCapacity : kCapacity - kNoteOffReserve)) return false;
    events[static_cast<std::size_t>(count++)] = {offset, {status, data1, data2}};
    return true;
}

void MidiEventQueue::shiftFrom(int32_t first, int32_t frames) {
    for (int32_t i = first < 0 ? 0 : first; i < count; ++i) events[static_cast<std::size_t>(i)].offset += frames;
}

#pragma once
#include <array>
#include <cstdint>

// The plug-in's own copy of the events a host hands over before a process
// call. A host's list lives only until its next process call, so nothing in
// it is read later. Fixed storage: a list longer than kCapacity keeps its
// first kCapacity events and the rest are dropped.
class PendingEvents {
public:
    static constexpr int32_t kCapacity = 4096;

    struct Event {
        int32_t deltaFrames;
        bool midi;  // only MIDI events are interpreted; others still cut the block
        uint8_t status, data1, data2;
    };

    // False, with the event dropped, when the storage is full.
    bool push(int32_t deltaFrames, bool midi, uint8_t status, uint8_t data1, uint8_t data2) {
        if (count >= kCapacity) return false;
        events[static_cast<size_t>(count++)] = {deltaFrames, midi, status, data1, data2};
        return true;
    }
    void clear() { count = 0; }
    int32_t size() const { return count; }
    const Event& operator[](int32_t i) const { return events[static_cast<size_t>(i)]; }

private:
    std::array<Event, kCapacity> events{};
    int32_t count = 0;
};

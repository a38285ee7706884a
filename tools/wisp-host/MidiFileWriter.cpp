/*
 * Buffers tempo, time-signature and channel events as raw bytes with their ticks, and only save
 * touches libsmf. save builds a format 0 file with a single track and adds the events stably
 * ordered by tick at absolute pulse times. It ends the track at the later of the last event and
 * setEnd's tick, then writes the file. SmfLog gathers libsmf's messages for each error.
 */
#include "MidiFileWriter.h"

#include "HostError.h"
#include "MusicalTime.h"
#include "SmfFile.h"
#include "SmfLog.h"

#include <algorithm>

void MidiFileWriter::addTempo(int64_t tick, double bpm) {
    const int microseconds = musical_time::microsecondsPerQuarter(bpm);
    events_.push_back({tick,
                       {0xFF, 0x51, 0x03, static_cast<uint8_t>(microseconds >> 16),
                        static_cast<uint8_t>(microseconds >> 8), static_cast<uint8_t>(microseconds)}});
}

void MidiFileWriter::addTimeSignature(int64_t tick, int numerator, int denominator) {
    uint8_t power = 0;
    // The denominator is stored as a power of two: 4 gives 2 and 8 gives 3, while a non-power such
    // as 6 rounds up to 3.
    while ((1 << power) < denominator) {
        ++power;
    }
    // The trailing 24 and 8 are MIDI clocks per metronome click and thirty-second notes per
    // quarter.
    events_.push_back(
        {tick, {0xFF, 0x58, 0x04, static_cast<uint8_t>(numerator), power, 24, 8}});
}

void MidiFileWriter::add(int64_t tick, const MidiMessage& message) {
    events_.push_back({tick, {message.bytes.begin(), message.bytes.begin() + message.size}});
}

void MidiFileWriter::save(const std::string& path) const {
    SmfLog log;
    SmfFile smf(smf_new());
    if (!smf || smf_set_ppqn(smf.get(), ppqn_) != 0 || smf_set_format(smf.get(), 0) != 0) {
        throw HostError("cannot create MIDI data: " + log.text("libsmf failed"));
    }
    smf_track_t* track = smf_track_new();
    if (!track) {
        throw HostError("cannot create MIDI track: " + log.text("libsmf failed"));
    }
    smf_add_track(smf.get(), track);

    std::vector<const Event*> ordered;
    for (const Event& event : events_) {
        ordered.push_back(&event);
    }
    // Sorting pointers leaves events_ untouched so save stays const; stable_sort keeps a tempo
    // added before a note at the same tick ahead of it.
    std::stable_sort(ordered.begin(), ordered.end(),
                     [](const Event* a, const Event* b) { return a->tick < b->tick; });
    int64_t lastTick = 0;
    for (const Event* event : ordered) {
        smf_event_t* smfEvent = smf_event_new_from_pointer(
            const_cast<uint8_t*>(event->bytes.data()), static_cast<int>(event->bytes.size()));
        if (!smfEvent) {
            throw HostError("cannot create MIDI event: " + log.text("libsmf failed"));
        }
        smf_track_add_event_pulses(track, smfEvent, static_cast<int>(event->tick));
        lastTick = event->tick;
    }
    // Ticks are narrowed to int here and above, so ticks beyond INT_MAX do not survive.
    if (smf_track_add_eot_pulses(track, static_cast<int>(std::max(lastTick, endTick_))) != 0) {
        throw HostError("cannot end the MIDI track: " + log.text("libsmf failed"));
    }
    if (smf_save(smf.get(), path.c_str()) != 0) {
        throw HostError("cannot write MIDI file " + path + ": " + log.text("libsmf failed"));
    }
}

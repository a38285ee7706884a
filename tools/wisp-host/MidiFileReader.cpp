/*
 * Loads a Standard MIDI File through libsmf into a MidiSong. smf_get_next_event yields events from
 * all tracks in time order. Every event advances lastEventTick, meta events only supply the first
 * tempo, and bytes that MidiMessage::fromBytes rejects are dropped.
 */
#include "MidiFileReader.h"

#include "HostError.h"
#include "MusicalTime.h"
#include "SmfFile.h"
#include "SmfLog.h"

#include <algorithm>

namespace {

constexpr uint8_t kMetaEvent = 0xFF;
constexpr uint8_t kMetaTempo = 0x51;

std::optional<double> tempoOf(const smf_event_t& event) {
    const unsigned char* data = event.midi_buffer;
    // A tempo event is FF 51 03 plus three bytes of microseconds per quarter; 500000 gives 120
    // bpm.
    if (event.midi_buffer_length < 6 || data[0] != kMetaEvent || data[1] != kMetaTempo) {
        return std::nullopt;
    }
    const int microseconds = (data[3] << 16) | (data[4] << 8) | data[5];
    if (microseconds <= 0) {
        return std::nullopt;
    }
    return musical_time::bpmFromMicrosecondsPerQuarter(microseconds);
}

}  // namespace

MidiSong MidiFileReader::read(const std::string& path) {
    SmfLog log;
    SmfFile smf(smf_load(path.c_str()));
    if (!smf) {
        throw HostError("cannot read MIDI file " + path + ": " +
                        log.text("not a readable Standard MIDI File"));
    }
    // A nonpositive ppqn means SMPTE timing, which has no ticks per quarter to convert from.
    if (smf->ppqn <= 0) {
        throw HostError("MIDI file " + path + " uses SMPTE time, which is not supported");
    }
    MidiSong song;
    song.ppqn = smf->ppqn;
    while (smf_event_t* event = smf_get_next_event(smf.get())) {
        song.lastEventTick = std::max<int64_t>(song.lastEventTick, event->time_pulses);
        if (smf_event_is_metadata(event)) {
            // A malformed first tempo leaves the slot empty, so the next tempo event can still
            // fill it; later tempo changes are ignored.
            if (!song.firstTempoBpm) {
                song.firstTempoBpm = tempoOf(*event);
            }
            continue;
        }
        const auto message = MidiMessage::fromBytes(event->midi_buffer,
                                                    static_cast<size_t>(event->midi_buffer_length));
        if (message) {
            song.events.push_back({event->time_pulses, *message});
        }
    }
    return song;
}

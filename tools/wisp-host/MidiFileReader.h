#pragma once

#include "MidiSong.h"

#include <string>

// Reads a Standard MIDI File through libsmf. Meta and system exclusive events
// are left out; the first tempo event sets firstTempoBpm.
class MidiFileReader {
public:
    // Throws HostError when the file cannot be read.
    static MidiSong read(const std::string& path);
};

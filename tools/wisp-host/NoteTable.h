#pragma once

#include "MidiSong.h"

#include <cstdint>
#include <string>
#include <vector>

// A readable listing of a song: notes paired on/off per key and channel,
// plus controller and program changes, sorted by time then pitch.
class NoteTable {
public:
    struct Row {
        enum class Kind { Controller, Program, Note };
        int64_t tick = 0;
        int channel = 0;  // 0-based
        Kind kind = Kind::Note;
        int number = 0;   // note, controller or program number
        int value = 0;    // velocity or controller value
        int64_t length = 0;  // ticks, notes only
        bool ended = true;   // false when the note had no note-off
    };

    explicit NoteTable(const MidiSong& song);

    const std::vector<Row>& rows() const { return rows_; }
    std::string format() const;

    // 1-based bar and beat in 4/4, then the tick inside the beat.
    static std::string barBeatTick(int64_t tick, int ppqn);

private:
    int ppqn_;
    std::vector<Row> rows_;
};

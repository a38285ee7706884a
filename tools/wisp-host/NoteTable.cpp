/*
 * Builds the rows of a note listing from a MidiSong in one pass. Note-ons open a row and queue its
 * index under (channel, key). Note-offs close the oldest open row for that pair, and controller
 * and program changes become rows of their own. Notes still open at the end run to the song's end,
 * then the rows are sorted; format prints each one with a bar.beat.tick position and its length in
 * beats.
 */
#include "NoteTable.h"

#include "NoteName.h"

#include <algorithm>
#include <cstdio>
#include <deque>
#include <map>
#include <tuple>
#include <utility>

NoteTable::NoteTable(const MidiSong& song) : ppqn_(song.ppqn) {
    // Sounding notes per (channel, key), matched first in, first out.
    std::map<std::pair<int, int>, std::deque<size_t>> sounding;
    for (const TimedMessage& event : song.events) {
        const MidiMessage& message = event.message;
        const int channel = message.channel();
        if (message.isNoteOn()) {
            // The index is queued before the push, so it is the new row's position; overlapping
            // notes on one key end in the order they began.
            sounding[{channel, message.bytes[1]}].push_back(rows_.size());
            rows_.push_back({event.time, channel, Row::Kind::Note, message.bytes[1],
                             message.bytes[2], 0, false});
        } else if (message.isNoteOff()) {
            auto& queue = sounding[{channel, message.bytes[1]}];
            // A note-off with no open note on that channel and key is ignored.
            if (!queue.empty()) {
                Row& row = rows_[queue.front()];
                queue.pop_front();
                row.length = event.time - row.tick;
                row.ended = true;
            }
        } else if (message.status() == 0xB0) {
            rows_.push_back({event.time, channel, Row::Kind::Controller, message.bytes[1],
                             message.bytes[2], 0, true});
        } else if (message.status() == 0xC0) {
            rows_.push_back(
                {event.time, channel, Row::Kind::Program, message.bytes[1], 0, 0, true});
        }
    }
    // Hanging notes last until the later of the last event of any kind and the last channel
    // message.
    const int64_t end = std::max(song.lastEventTick, song.events.empty() ? 0 : song.events.back().time);
    for (Row& row : rows_) {
        if (!row.ended) {
            row.length = end - row.tick;
        }
    }
    // Kind compares in declaration order, so at one tick controllers come before programs and
    // programs before notes; stable_sort keeps fully equal rows in input order.
    std::stable_sort(rows_.begin(), rows_.end(), [](const Row& a, const Row& b) {
        return std::tie(a.tick, a.kind, a.number) < std::tie(b.tick, b.kind, b.number);
    });
}

std::string NoteTable::barBeatTick(int64_t tick, int ppqn) {
    // Assumes 4/4: with ppqn 960, tick 5280 is beat 5, giving "2.2.480".
    const int64_t beats = tick / ppqn;
    char text[64];
    std::snprintf(text, sizeof text, "%lld.%lld.%03lld", static_cast<long long>(beats / 4 + 1),
                  static_cast<long long>(beats % 4 + 1), static_cast<long long>(tick % ppqn));
    return text;
}

std::string NoteTable::format() const {
    std::string out = "time        ch  note  num  vel   beats\n";
    char line[128];
    for (const Row& row : rows_) {
        const std::string time = barBeatTick(row.tick, ppqn_);
        switch (row.kind) {
            case Row::Kind::Note:
                std::snprintf(line, sizeof line, "%-10s  %2d  %-4s  %3d  %3d  %6.3f%s\n",
                              time.c_str(), row.channel + 1,
                              note_name::tracker(row.number).c_str(), row.number, row.value,
                              static_cast<double>(row.length) / ppqn_,
                              row.ended ? "" : "  (no note-off)");
                break;
            case Row::Kind::Controller:
                std::snprintf(line, sizeof line, "%-10s  %2d  CC %d = %d\n", time.c_str(),
                              row.channel + 1, row.number, row.value);
                break;
            case Row::Kind::Program:
                std::snprintf(line, sizeof line, "%-10s  %2d  Program %d\n", time.c_str(),
                              row.channel + 1, row.number);
                break;
        }
        out += line;
    }
    return out;
}

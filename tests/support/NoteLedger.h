#pragma once
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "TestHost.h"

// Checks that the notes a plug-in sent pair up: per note number and channel,
// never a second note-on before the note-off, never a note-off without a
// note-on, and nothing still sounding at the end.
inline ::testing::AssertionResult everyNoteEnds(const std::vector<TestHost::SentEvent>& events) {
    std::map<std::pair<int, int>, int64_t> sounding;  // (channel, note) -> sample of its note-on
    for (const auto& e : events) {
        const int kind = e.status & 0xF0;
        const bool on = kind == 0x90 && e.data2 != 0;
        const bool off = kind == 0x80 || (kind == 0x90 && e.data2 == 0);
        if (!on && !off) continue;
        const std::pair<int, int> key{e.status & 0x0F, e.data1};
        const auto found = sounding.find(key);
        if (on && found != sounding.end())
            return ::testing::AssertionFailure() << "note " << int(e.data1) << " on again at " << e.sample
                                                 << " while sounding since " << found->second;
        if (off && found == sounding.end())
            return ::testing::AssertionFailure() << "note-off " << int(e.data1) << " at " << e.sample
                                                 << " for a note not sounding";
        if (on)
            sounding[key] = e.sample;
        else
            sounding.erase(found);
    }
    if (!sounding.empty())
        return ::testing::AssertionFailure() << sounding.size() << " notes never end, the first "
                                             << sounding.begin()->first.second << " from "
                                             << sounding.begin()->second;
    return ::testing::AssertionSuccess();
}

// Every block's events in time order.
inline ::testing::AssertionResult blocksInTimeOrder(const std::vector<TestHost::SentEvent>& events) {
    for (size_t i = 1; i < events.size(); ++i) {
        const auto& a = events[i - 1];
        const auto& b = events[i];
        const bool sameBlock = a.sample - a.delta == b.sample - b.delta;
        if (sameBlock && b.delta < a.delta)
            return ::testing::AssertionFailure() << "offset " << b.delta << " sent after offset " << a.delta
                                                 << " in the block at " << (a.sample - a.delta);
    }
    return ::testing::AssertionSuccess();
}

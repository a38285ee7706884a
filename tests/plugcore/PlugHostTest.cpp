// The plug base driven as any format's adapter drives it: through its own
// calls and IPlugHost, with no VST type in sight.
#include <gtest/gtest.h>

#include <array>
#include <optional>
#include <utility>
#include <vector>

#include "ProbePlug.h"
#include "plugcore/IPlugHost.h"
#include "plugcore/MidiEventQueue.h"

namespace {

// Implements IPlugHost by recording every call. answer is returned by beginEdit and endEdit, and
// time, when set, is what transport reports. sendMidi stores each queued event's offset and three
// data bytes.
struct RecordingHost : IPlugHost {
    struct Sent {
        int32_t offset;
        uint8_t status, data1, data2;
        bool operator==(const Sent&) const = default;
    };

    void automate(int32_t index, float value) override { automated.emplace_back(index, value); }
    bool beginEdit(int32_t index) override {
        begun.push_back(index);
        return answer;
    }
    bool endEdit(int32_t index) override {
        ended.push_back(index);
        return answer;
    }
    void updateDisplay() override { ++displayUpdates; }
    bool transport(HostTransport& out) override {
        if (!time) return false;
        out = *time;
        return true;
    }
    void sendMidi(const MidiEventQueue& events) override {
        ++sendCalls;
        for (int32_t i = 0; i < events.size(); ++i) {
            const MidiEventQueue::Event& e = events.at(i);
            sent.push_back({e.offset, e.data[0], e.data[1], e.data[2]});
        }
    }

    std::optional<HostTransport> time;
    bool answer = true;
    std::vector<std::pair<int32_t, float>> automated;
    std::vector<int32_t> begun, ended;
    int displayUpdates = 0;
    int sendCalls = 0;
    std::vector<Sent> sent;
};

struct FormatFreePlug : ::testing::Test {
    static constexpr int32_t kBlock = 256;

    RecordingHost host;
    ProbePlug probe;
    std::array<std::vector<float>, 2> input{std::vector<float>(kBlock, 0.25f), std::vector<float>(kBlock, 0.5f)};
    std::array<std::vector<float>, 2> output{std::vector<float>(kBlock), std::vector<float>(kBlock)};

    void SetUp() override {
        probe.setHost(&host);
        probe.setSampleRate(48000.0f);
        probe.setBlockSize(kBlock);
        probe.resume();
        probe.calls.clear();
    }
    void run(int32_t frames = kBlock) {
        float* in[2] = {input[0].data(), input[1].data()};
        float* out[2] = {output[0].data(), output[1].data()};
        probe.processReplacing(in, out, frames);
    }
    std::vector<int32_t> segmentLengths() const {
        std::vector<int32_t> lengths;
        for (const auto& s : probe.segments) lengths.push_back(s.frames);
        return lengths;
    }
};

}  // namespace

TEST_F(FormatFreePlug, TheHostsTransportPlacesTheBlock) {
    struct Case {
        const char* name;
        std::optional<HostTransport> time;
        double tempo, quarterPosition, samplePosition;
    };
    // HostTransport fields read as playing, tempo valid, tempo, position valid, quarter position
    // and sample position. Positions count only when playing with a valid position. A tempo that
    // is invalid, negative or far too high falls back to 120, while the positions are still taken.
    const Case cases[] = {
        {"no time told", std::nullopt, 120.0, 0.0, 0.0},
        {"playing at a position", HostTransport{true, true, 90.0, true, 8.0, 1000.0}, 90.0, 8.0, 1000.0},
        {"stopped: the position is not taken", HostTransport{false, true, 90.0, true, 8.0, 1000.0}, 90.0, 0.0, 0.0},
        {"playing, no position", HostTransport{true, true, 140.0, false, 8.0, 1000.0}, 140.0, 0.0, 0.0},
        {"tempo not valid", HostTransport{true, false, 90.0, true, 4.0, 500.0}, 120.0, 4.0, 500.0},
        {"tempo not plausible", HostTransport{true, true, -5.0, true, 4.0, 500.0}, 120.0, 4.0, 500.0},
        {"tempo far too high", HostTransport{true, true, 2e6, true, 4.0, 500.0}, 120.0, 4.0, 500.0},
    };
    for (const Case& c : cases) {
        // Resuming before each case keeps one case's transport from carrying into the next.
        probe.resume();
        probe.segments.clear();
        host.time = c.time;
        run();
        ASSERT_EQ(probe.segments.size(), 1u) << c.name;
        const TimeRecord& t = probe.segments[0].time;
        EXPECT_EQ(t.tempo, c.tempo) << c.name;
        EXPECT_EQ(t.quarterPosition, c.quarterPosition) << c.name;
        EXPECT_EQ(t.samplePosition, c.samplePosition) << c.name;
        EXPECT_EQ(t.sampleRate, 48000.0) << c.name;
    }
}

TEST_F(FormatFreePlug, AddedEventsCutTheBlockAndItsMidiGoesOutAtBlockOffsets) {
    // With one event per segment, the probe sends one note-on of velocity 1 at each segment's
    // start offset, as host.sent shows.
    probe.eventsPerSegment = 1;
    probe.clearEvents();
    ASSERT_TRUE(probe.addEvent(0, true, 0x90, 60, 100));
    ASSERT_TRUE(probe.addEvent(64, true, 0x80, 60, 0));
    ASSERT_TRUE(probe.addEvent(100, false, 0, 0, 0));  // not MIDI: cuts the block, plays nothing
    run();
    // Events at 64 and 100 cut the block; the one at 0 does not. That gives 64 + 36 + 156 = 256
    // frames.
    EXPECT_EQ(segmentLengths(), (std::vector<int32_t>{64, 36, 156}));
    EXPECT_EQ(probe.calls, (std::vector<ProbePlug::Call>{{"noteOn", 60, 100}, {"noteOff", 60, 0}}));
    EXPECT_EQ(host.sendCalls, 1) << "the block's MIDI goes out in one call";
    EXPECT_EQ(host.sent, (std::vector<RecordingHost::Sent>{{0, 0x90, 60, 1}, {64, 0x90, 60, 1}, {100, 0x90, 60, 1}}));
    EXPECT_EQ(output[1][0], 0.5f) << "audio passes";

    probe.calls.clear();
    probe.segments.clear();
    probe.eventsPerSegment = 0;
    run();
    // The events added before the first run do not cut the second block.
    EXPECT_EQ(segmentLengths(), std::vector<int32_t>{kBlock}) << "events belong to one block";
    EXPECT_TRUE(probe.calls.empty());
    EXPECT_EQ(host.sendCalls, 1) << "a block with nothing to send makes no call";
}

TEST_F(FormatFreePlug, AddedEventsStopAtTheStorage) {
    probe.clearEvents();
    // Filling the storage to kCapacity succeeds, and one more event is refused until clearEvents
    // empties it.
    for (int32_t i = 0; i < PendingEvents::kCapacity; ++i) ASSERT_TRUE(probe.addEvent(0, true, 0x90, 60, 1));
    EXPECT_FALSE(probe.addEvent(0, true, 0x90, 61, 1));
    probe.clearEvents();
    EXPECT_TRUE(probe.addEvent(0, true, 0x90, 61, 1)) << "cleared, the storage takes events again";
}

TEST_F(FormatFreePlug, HostServicesGoThroughTheInterface) {
    // The host hears the raw 0.25, while getParameter returns the stored quantized value.
    probe.setParameterAutomated(0, 0.25f);
    const float stored = probe.getParameter(0);
    EXPECT_GT(stored, 0.0f);
    EXPECT_EQ(host.automated, (std::vector<std::pair<int32_t, float>>{{0, 0.25f}}));

    host.answer = false;
    EXPECT_FALSE(probe.beginEdit(7));
    host.answer = true;
    EXPECT_TRUE(probe.endEdit(7));
    EXPECT_EQ(host.begun, std::vector<int32_t>{7});
    EXPECT_EQ(host.ended, std::vector<int32_t>{7});

    host.automated.clear();
    // Program 1 still holds parameter 0 at its construction value, so the switch automates 0 and
    // updates the display once.
    probe.setProgram(1);
    EXPECT_EQ(host.displayUpdates, 1);
    EXPECT_EQ(host.automated, (std::vector<std::pair<int32_t, float>>{{0, 0.0f}})) << "the value the switch changed";
    probe.setProgram(0);
    EXPECT_EQ(probe.getParameter(0), stored);
}

TEST_F(FormatFreePlug, WithoutAHostNothingIsAskedAndBlocksStillRun) {
    // With no host, host calls are skipped: beginEdit returns false and the recording host stays
    // empty. The block still runs as a single segment because no events were added.
    probe.setHost(nullptr);
    probe.eventsPerSegment = 1;
    probe.setParameterAutomated(0, 0.5f);
    EXPECT_FALSE(probe.beginEdit(0));
    probe.setProgram(2);
    run();
    EXPECT_EQ(segmentLengths(), std::vector<int32_t>{kBlock});
    EXPECT_TRUE(host.automated.empty());
    EXPECT_TRUE(host.begun.empty());
    EXPECT_EQ(host.displayUpdates, 0);
    EXPECT_EQ(host.sendCalls, 0);
}

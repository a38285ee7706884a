// What the plug-in plays does not depend on how the host cuts time into
// blocks, and the stopped transport's clock starts at the first key.
#include <string>
#include <utility>

#include "ArpFixture.h"
#include "NoteLedger.h"

using namespace vst;

namespace {

struct Timed {
    int64_t sample;
    uint8_t status, data1, data2;
};

// Plays `events` at their absolute sample positions in blocks of
// `blockSize`, 48 kHz, "1/16", gate 0.5, up to `length` samples.
std::vector<TestHost::SentEvent> playSession(int32_t blockSize, bool transportPlaying, const std::vector<Timed>& events,
                                             int64_t length) {
    TestHost host;
    PatternWriter pattern{host};
    pattern.gate(0.5f);
    pattern.division(8);
    pattern.steps(3);
    pattern.seq(0, 0x01);
    pattern.seq(1, 0x03);
    pattern.seq(2, 0x02);
    pattern.tie(1, 0x01);
    host.start(48000.0f, blockSize);
    if (transportPlaying)
        host.play(120.0, 0.37);
    else
        host.stop(120.0);
    size_t next = 0;
    while (host.blockStart < length) {
        const int64_t end = host.blockStart + blockSize;
        for (; next < events.size() && events[next].sample < end; ++next) {
            const Timed& e = events[next];
            host.midi(static_cast<int32_t>(e.sample - host.blockStart), e.status, e.data1, e.data2);
        }
        host.process(blockSize);
    }
    for (auto& e : host.sent) e.delta = 0;
    return host.notesOnly();
}

}  // namespace

TEST(BlockSize, TheSameSessionPlaysTheSameAtEveryBlockSize) {
    // Keys pressed and released mid-step, a pause long enough for the
    // stopped clock to fall back, and a second phrase.
    const std::vector<Timed> session = {
        {1000, 0x90, 60, 90},   {9000, 0x90, 64, 90},   {20500, 0x80, 60, 0},  {31111, 0x80, 64, 0},
        {40000, 0x90, 62, 90},  {47001, 0x80, 62, 0},   {150017, 0x90, 67, 90}, {152000, 0x90, 55, 90},
        {170003, 0x80, 67, 0},  {171234, 0x80, 55, 0},
    };
    for (const bool playing : {false, true}) {
        const auto reference = playSession(256, playing, session, 300000);
        ASSERT_GT(reference.size(), 10u);
        EXPECT_TRUE(everyNoteEnds(reference));
        for (const int32_t blockSize : {441, 480, 512, 1000}) {
            EXPECT_EQ(playSession(blockSize, playing, session, 300000), reference)
                << "block " << blockSize << (playing ? ", playing" : ", stopped");
        }
    }
}

TEST(BlockSize, FirstKeyAfterResumeSoundsAtThePress) {
    struct Case {
        int division;
        int32_t blockSize;
        int64_t press;
    };
    for (const Case c : {Case{0, 1000, 2500}, Case{0, 256, 700}, Case{4, 480, 1234}, Case{8, 512, 40000},
                         Case{12, 441, 90}}) {
        TestHost host;
        PatternWriter pattern{host};
        pattern.gate(0.5f);
        pattern.division(c.division);
        pattern.everySlot(0x01);
        host.start(48000.0f, c.blockSize);
        host.stop(120.0);
        host.processFor(c.press - c.press % c.blockSize, c.blockSize);
        host.noteOn(static_cast<int32_t>(c.press % c.blockSize), 60);
        host.process(c.blockSize);
        host.processFor(48000, c.blockSize);
        const auto played = pairNotes(host.notesOnly());
        ASSERT_FALSE(played.empty()) << "division " << c.division;
        EXPECT_EQ(played[0].on, c.press) << "division " << c.division << ", block " << c.blockSize;
    }
}

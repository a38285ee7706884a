// Seeded random sessions of everything a host and a player do, then every key
// and the pedal released and the clock run on: every note-on the plug-in sent
// must have exactly one note-off.
#include <algorithm>
#include <cstring>
#include <random>
#include <set>
#include <vector>

#include "ArpFixture.h"
#include "NoteLedger.h"

using namespace vst;

namespace {

// Drives one TestHost with a seeded generator, so a failing seed replays the same session. run
// sets up every program's pattern, then pairs each random action with one block of random length.
// held mirrors the keys the session has pressed, so every release it sends matches an earlier
// press.
class RandomSession {
public:
    explicit RandomSession(uint32_t seed) : random(seed), pattern{host} {}

    void run(int actions) {
        host.start(48000.0f, 4096);
        host.stop(120.0);
        // Every program gets a pattern of its own.
        for (int program = Plug::kNumPrograms - 1; program >= 0; --program) {
            host.dispatch(effSetProgram, 0, program);
            for (int slot = 0; slot < ArpParams::kSlots; ++slot) {
                pattern.seq(slot, pick(0, 255));
                pattern.tie(slot, pick(0, 2) == 0 ? pick(0, 255) : 0);
            }
            pattern.steps(pick(1, 32));
        }
        // offset() reaches 200 while a block can be as short as one frame, so events past a
        // block's end occur as well.
        for (int i = 0; i < actions; ++i) {
            act();
            host.process(blockFrames());
        }
        // The player lets go of everything; the clock runs on.
        for (const int note : held) host.noteOff(0, note);
        held.clear();
        host.controller(0, 64, 0);
        host.processFor(48000 * 10, 4096);
    }

    TestHost host;

private:
    // Both ends are inclusive.
    int pick(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); }
    float unit() { return std::uniform_real_distribution<float>(0.0f, 1.0f)(random); }
    int32_t blockFrames() {
        // Block lengths: one time in ten 1 to 16 frames, one in ten 4096, otherwise 17 to 2048.
        const int kind = pick(0, 9);
        if (kind == 0) return pick(1, 16);
        if (kind == 1) return 4096;
        return pick(17, 2048);
    }
    // One offset in sixteen is 0, the rest 0 to 200.
    int32_t offset() { return pick(0, 15) == 0 ? 0 : pick(0, 200); }

    void act() {
        switch (pick(0, 19)) {
            case 0: case 1: case 2: case 3: {
                const int note = pick(48, 72);
                // insert returns false when the key is already held, so the same pick toggles the
                // key.
                if (held.insert(note).second) {
                    host.noteOn(offset(), note, pick(1, 127));
                } else {
                    host.noteOn(offset(), note, 0);  // a release as a note-on of velocity 0
                    held.erase(note);
                }
                break;
            }
            case 4: case 5: case 6: {
                if (held.empty()) break;
                auto it = held.begin();
                std::advance(it, pick(0, static_cast<int>(held.size()) - 1));
                host.noteOff(offset(), *it);
                held.erase(it);
                break;
            }
            case 7:
                host.controller(offset(), 64, pick(0, 1) ? 127 : 0);
                break;
            case 8:
                // One time in four, all sound off (120) or all notes off (123).
                if (pick(0, 3) == 0) host.controller(offset(), pick(0, 1) ? 120 : 123, 0);
                break;
            case 9:
                host.setParam(ArpParams::kPatternSelect, unit());
                break;
            case 10: {
                const int slot = pick(0, ArpParams::kSlots - 1);
                pattern.seq(slot, pick(0, 255));
                // One rewrite in four ties every row of the slot (255).
                pattern.tie(slot, pick(0, 3) == 0 ? 255 : pick(0, 255));
                break;
            }
            case 11:
                pattern.division(pick(0, 12));
                break;
            case 12:
                pattern.steps(pick(1, 32));
                if (pick(0, 1)) pattern.gate(pick(0, 3) == 0 ? 1.0f : unit());
                break;
            case 13:
                // Suspend and resume, now and then with a block-size message while suspended.
                host.dispatch(effMainsChanged, 0, 0);
                if (pick(0, 1)) host.dispatch(effSetBlockSize, 0, 4096);
                host.dispatch(effMainsChanged, 0, 1);
                break;
            case 14: {
                void* data = nullptr;
                // The last bank returned is kept, and half the time it is loaded back, so an older
                // state can replace the current one while notes sound.
                const intptr_t size = host.dispatch(effGetChunk, 0, 0, &data);
                if (size > 0 && data) {
                    const auto* bytes = static_cast<const uint8_t*>(data);
                    savedBank.assign(bytes, bytes + size);
                }
                if (!savedBank.empty() && pick(0, 1))
                    host.dispatch(effSetChunk, 0, static_cast<intptr_t>(savedBank.size()), savedBank.data());
                break;
            }
            case 15:
                // One start in four uses position -1.0; the rest 0 to 64 quarters.
                host.play(pick(40, 240), pick(0, 3) == 0 ? -1.0 : unit() * 64.0);
                break;
            case 16:
                host.stop(pick(40, 240));
                break;
            case 17: {
                // A tempo change, now and then a very high one.
                const double bpm = pick(0, 4) == 0 ? pick(1000, 6000) : pick(40, 300);
                // The transport keeps its state and, while playing, its position; only the tempo
                // changes.
                if (host.time.flags & kVstTransportPlaying)
                    host.play(bpm, host.time.ppqPos);
                else
                    host.stop(bpm);
                break;
            }
            default:
                break;
        }
    }

    std::mt19937 random;
    PatternWriter pattern;
    std::set<int> held;
    std::vector<uint8_t> savedBank;
};

}  // namespace

TEST(StuckNotes, EveryNoteOnGetsExactlyOneNoteOff) {
    for (const uint32_t seed : {1u, 7u, 42u, 1234u, 99991u, 271828u}) {
        RandomSession session(seed);
        session.run(3000);
        const auto& sent = session.host.sent;
        EXPECT_GT(sent.size(), 1000u) << "seed " << seed << ": the session played";
        EXPECT_TRUE(everyNoteEnds(sent)) << "seed " << seed;
        // Besides the note pairing, the blocks must reach the host in time order.
        EXPECT_TRUE(blocksInTimeOrder(sent)) << "seed " << seed;
    }
}

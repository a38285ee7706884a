// The grid's pattern commands through the frame's parameter interface: what
// each does to the pattern the host sees, the clipboard between instances,
// and the shape of the random generators.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <thread>
#include <vector>

#include "EditorFixture.h"
#include "arp/ArpParams.h"
#include "arp/PatternAccess.h"
#include "arp/PatternCommands.h"
#include "arp/PatternEdit.h"
#include "arp/Random15.h"

using namespace PatternCommands;

namespace {

struct Grid {
    OpenEditor e;
    PatternEdit& edit = *dynamic_cast<PatternEdit*>(e.frame->children.at(0).get());
    PatternAccess pattern{*e.frame, ArpParams::kSteps};

    void run(int32_t id) { edit.menuCommand(id); }
    // Note and tie masks of a slot as the host holds them.
    uint32_t hostNote(int32_t slot) { return maskOf(ArpParams::kSeq + slot); }
    uint32_t hostTie(int32_t slot) { return maskOf(ArpParams::kTie + slot); }
    uint32_t maskOf(int32_t param) {
        return static_cast<uint32_t>(std::fmin(std::floor(e.host.param(param) * 256.0f), 255.0f));
    }
    void fill(uint32_t note, uint32_t tie, float velocity) {
        for (int32_t i = 0; i < 32; ++i) {
            pattern.setTieMask(i, tie);
            pattern.setNoteMask(i, note);
            pattern.setVelocity(i, velocity);
        }
    }
};

// The generator starts from state 1, so the shapes below are checked on the
// same numbers every run.
struct PatternCommandsTest : ::testing::Test, Grid {
    PatternCommandsTest() { Random15::forThisThread().seed(1); }
};

}  // namespace

TEST_F(PatternCommandsTest, ClearingCommandsLeaveTheLengthAndTheRestAlone) {
    struct Case {
        int32_t id;
        uint32_t note, tie;
        float velocity;
    };
    // Expected results per command: kClear empties both masks and sets velocity 0.75, kClearTies
    // empties only the ties, and kResetVelocities leaves both masks and sets velocity 0.75.
    for (const Case& c : {Case{kClear, 0, 0, 0.75f}, Case{kClearTies, 0x5A, 0, 0.3f},
                          Case{kResetVelocities, 0x5A, 0x18, 0.75f}}) {
        SCOPED_TRACE(c.id);
        pattern.setLength(5);
        fill(0x5A, 0x18, 0.3f);
        // Only the command's own edits stay in the logs; equal begin and end lists mean every
        // gesture the command opened was closed.
        e.host.beginEdits.clear();
        e.host.endEdits.clear();
        run(c.id);
        EXPECT_EQ(pattern.length(), 5u);
        // Slots 0, 7 and 31 are the first slot, one past the length of 5, and the last slot.
        for (int32_t i : {0, 7, 31}) {
            EXPECT_EQ(hostNote(i), c.note);
            EXPECT_EQ(hostTie(i), c.tie);
            EXPECT_FLOAT_EQ(e.host.param(ArpParams::kVel + i), c.velocity);
        }
        EXPECT_FALSE(e.host.beginEdits.empty()) << "changes reach the host as edits";
        EXPECT_EQ(e.host.beginEdits, e.host.endEdits);
    }
}

TEST_F(PatternCommandsTest, RowRotationsWrapAroundTheEightRows) {
    struct Case {
        int32_t id;
        uint32_t before, after;
    };
    // Rotating up moves each row one higher, and row 7 wraps to row 0: 0x81 (rows 0 and 7) becomes
    // 0x03 (rows 0 and 1), and 0x40 becomes 0x80; rotating down goes the other way, so 0x01
    // becomes 0x80 and 0x06 becomes 0x03.
    for (const Case& c : {Case{kRotateUp, 0x81, 0x03}, Case{kRotateUp, 0x40, 0x80}, Case{kRotateDown, 0x01, 0x80},
                          Case{kRotateDown, 0x06, 0x03}}) {
        SCOPED_TRACE(c.id);
        // Notes and ties get the same mask, so both are checked to rotate alike.
        fill(c.before, c.before, 0.5f);
        run(c.id);
        for (int32_t i : {0, 31}) {
            EXPECT_EQ(hostNote(i), c.after);
            EXPECT_EQ(hostTie(i), c.after);
        }
    }
}

TEST_F(PatternCommandsTest, SlotRotationsMoveAllThirtyTwoSlotsWhateverTheLength) {
    // A length far below 32 shows the rotation covers all 32 slots and not only the played ones.
    pattern.setLength(3);
    for (int32_t i = 0; i < 32; ++i) {
        // Each slot's note mask is its index plus one, so a mask read back names the slot it came
        // from; ties keep the low four bits of that number.
        pattern.setNoteMask(i, static_cast<uint32_t>(i + 1));
        pattern.setTieMask(i, static_cast<uint32_t>(i + 1) & 0x0F);
        pattern.setVelocity(i, static_cast<float>(i) / 31.0f);
    }
    // Rotating left moves slot k+1 into slot k and slot 0 into slot 31, so slot 3 reads 5, the
    // mask of slot 4, and slot 14 holds slot 15's tie, 16 & 0x0F = 0.
    run(kRotateLeft);
    EXPECT_EQ(hostNote(3), 5u);  // slot 4's content
    EXPECT_EQ(hostNote(31), 1u);  // slot 0's content
    EXPECT_EQ(hostTie(31), 1u);
    EXPECT_EQ(hostTie(14), 16u & 0x0F);
    EXPECT_NEAR(e.host.param(ArpParams::kVel + 3), 3.0f / 31.0f, 1e-4f) << "velocities stay";
    EXPECT_EQ(pattern.length(), 3u);

    // One rotation right undoes the left one; a second moves slot 31's mask, 32, into slot 0 and
    // slot 0's mask, 1, into slot 1.
    run(kRotateRight);
    for (int32_t i = 0; i < 32; ++i) EXPECT_EQ(hostNote(i), static_cast<uint32_t>(i + 1)) << i;
    run(kRotateRight);
    EXPECT_EQ(hostNote(0), 32u);
    EXPECT_EQ(hostNote(1), 1u);
}

TEST_F(PatternCommandsTest, CopyInOneInstancePastesIntoAnother) {
    pattern.setLength(6);
    for (int32_t i = 0; i < 32; ++i) {
        pattern.setNoteMask(i, static_cast<uint32_t>(3 * i + 1));
        pattern.setTieMask(i, static_cast<uint32_t>(i));
        pattern.setVelocity(i, 0.25f + static_cast<float>(i) / 64.0f);
    }
    run(kCopy);

    // A second Grid is a separate editor instance, so a paste there shows the clipboard is shared
    // between instances, length and velocities included.
    Grid other;
    // The target starts with empty masks and velocity 0.75, so any slot the paste missed would
    // show.
    other.fill(0, 0, 0.75f);
    other.run(kPaste);
    EXPECT_EQ(other.pattern.length(), 6u);
    for (int32_t i = 0; i < 32; ++i) {
        EXPECT_EQ(other.hostNote(i), static_cast<uint32_t>(3 * i + 1)) << i;
        EXPECT_EQ(other.hostTie(i), static_cast<uint32_t>(i)) << i;
        EXPECT_FLOAT_EQ(other.e.host.param(ArpParams::kVel + i), e.host.param(ArpParams::kVel + i)) << i;
    }
}

TEST_F(PatternCommandsTest, UnknownIdentifiersDoNothing) {
    fill(0x11, 0x01, 0.4f);
    e.host.beginEdits.clear();
    // -1, 16 and 1000 are ids no command handles; none of them may start an edit.
    for (int32_t id : {-1, 16, 1000}) run(id);
    EXPECT_TRUE(e.host.beginEdits.empty());
}

// The classic 15-bit generator: seeded with 1, it gives the sequence the
// runtime's rand() gives, on any thread and again after every seeding.
TEST(Random15Test, SeededWithOneGivesTheClassicSequenceOnAnyThread) {
    const std::vector<int32_t> expected{41, 18467, 6334, 26500, 19169};
    for (int round = 0; round < 2; ++round) {
        std::vector<int32_t> seen;
        // The generator is drawn on a new thread each round and reseeded there, so the check holds
        // on a thread other than the test's and after a second seeding.
        std::thread([&] {
            Random15::forThisThread().seed(1);
            for (int i = 0; i < 5; ++i) seen.push_back(Random15::forThisThread().next());
        }).join();
        EXPECT_EQ(seen, expected);
    }
}

// Unseeded, each thread's generator starts from a state of its own.
TEST(Random15Test, EveryNewThreadStartsFromAFreshState) {
    std::vector<std::vector<int32_t>> runs(4);
    // Each thread is joined before the next starts, so the runs never overlap and can differ only
    // by their starting state.
    for (std::vector<int32_t>& seen : runs)
        std::thread([&] {
            for (int i = 0; i < 4; ++i) seen.push_back(Random15::forThisThread().next());
        }).join();
    for (size_t a = 0; a < runs.size(); ++a)
        for (size_t b = a + 1; b < runs.size(); ++b) EXPECT_NE(runs[a], runs[b]) << a << " and " << b;
    // These are the first four values of the state-1 sequence, so an unseeded thread does not
    // start from state 1.
    EXPECT_NE(runs[0], (std::vector<int32_t>{41, 18467, 6334, 26500})) << "not the fixed state 1";
}

namespace {

// Masks of every slot after running `id` `rounds` times on a full pattern.
struct Sample {
    std::vector<uint32_t> notes, ties;
    std::vector<float> velocities;
};

// Every slot starts with all rows set, so a slot a command leaves alone shows.
Sample sample(Grid& grid, int32_t id, int rounds) {
    // Each round refills all slots, runs the command once and appends all 32 slots, so each vector
    // holds rounds × 32 entries in round order.
    Sample s;
    for (int round = 0; round < rounds; ++round) {
        grid.fill(0xFF, 0, 0.75f);
        grid.run(id);
        for (int32_t i = 0; i < 32; ++i) {
            s.notes.push_back(grid.pattern.noteMask(i));
            s.ties.push_back(grid.pattern.tieMask(i));
            s.velocities.push_back(grid.pattern.velocity(i));
        }
    }
    return s;
}

// The number of rows a slot plays.
int rowsIn(uint32_t mask) { return __builtin_popcount(mask); }

}  // namespace

TEST_F(PatternCommandsTest, RandomBassChoosesLowRowsHalfAsOftenPerRowUp) {
    const Sample s = sample(*this, kRandomBass, 100);
    std::array<int, 8> perRow{};
    int unchanged = 0;
    for (size_t k = 0; k < s.notes.size(); ++k) {
        // A slot still at 0xFF is one the command left alone.
        if (s.notes[k] == 0xFF) {
            ++unchanged;
            continue;
        }
        ASSERT_EQ(rowsIn(s.notes[k]), 1);
        EXPECT_EQ(s.ties[k] & ~s.notes[k], 0u);
        // For a one-bit mask, the count of trailing zeros is that bit's row.
        ++perRow[static_cast<size_t>(__builtin_ctz(s.notes[k]))];
    }
    const double total = static_cast<double>(s.notes.size());
    for (int r = 0; r < 4; ++r)
        EXPECT_NEAR(perRow[static_cast<size_t>(r)] / total, 1.0 / (2 << r), 0.03) << "row " << r;
    // Fewer than 2% of the 3200 slots may be left untouched.
    EXPECT_LT(unchanged / total, 0.02);
}

TEST_F(PatternCommandsTest, RandomMonoSetsExactlyOneRowUniformly) {
    const Sample s = sample(*this, kRandomMono, 50);
    std::array<int, 8> perRow{};
    int tied = 0;
    for (size_t k = 0; k < s.notes.size(); ++k) {
        ASSERT_EQ(rowsIn(s.notes[k]), 1);
        // A tie is either absent or on the slot's one row.
        EXPECT_TRUE(s.ties[k] == 0 || s.ties[k] == s.notes[k]);
        tied += s.ties[k] != 0;
        ++perRow[static_cast<size_t>(__builtin_ctz(s.notes[k]))];
    }
    const double total = static_cast<double>(s.notes.size());
    // Each of the eight rows should hold about 1/8 of the 1600 slots, and about a quarter of the
    // slots should be tied.
    for (int count : perRow) EXPECT_NEAR(count / total, 1.0 / 8, 0.03);
    EXPECT_NEAR(tied / total, 0.25, 0.04);
}

TEST_F(PatternCommandsTest, RandomSparseDenseAndGatesHaveTheirShapes) {
    // 50 rounds of 32 slots give 1600 slots for each generator.
    const double slots = 50 * 32;
    {
        const Sample s = sample(*this, kRandomSparse, 50);
        int lowRows = 0, highRows = 0, maxRows = 0;
        for (size_t k = 0; k < s.notes.size(); ++k) {
            EXPECT_EQ(s.ties[k] & ~s.notes[k], 0u);
            // Rows 0 to 3 are counted against rows 4 to 7: sparse slots play at most four rows,
            // with more than four times as many low rows as high ones.
            lowRows += rowsIn(s.notes[k] & 0x0F);
            highRows += rowsIn(s.notes[k] & 0xF0);
            maxRows = std::max(maxRows, rowsIn(s.notes[k]));
        }
        EXPECT_LE(maxRows, 4);
        EXPECT_GT(lowRows, 4 * highRows) << "notes cluster in the low rows";
    }
    {
        const Sample s = sample(*this, kRandomDense, 50);
        int rests = 0, rows = 0;
        for (size_t k = 0; k < s.notes.size(); ++k) {
            EXPECT_EQ(s.ties[k] & ~s.notes[k], 0u);
            // Dense slots play about four rows on average, yet at least one of the 1600 slots is a
            // rest.
            rests += s.notes[k] == 0;
            rows += rowsIn(s.notes[k]);
        }
        EXPECT_GT(rests, 0) << "a dense slot may be a rest";
        EXPECT_NEAR(rows / slots, 4.0, 0.2);
    }
    {
        const Sample s = sample(*this, kRandomGates, 50);
        int playing = 0, tied = 0;
        for (size_t k = 0; k < s.notes.size(); ++k) {
            // Gates play all eight rows or none; about half the slots play, and about half of
            // those are tied on every row they play.
            ASSERT_TRUE(s.notes[k] == 0 || s.notes[k] == 0xFF);
            ASSERT_TRUE(s.ties[k] == 0 || s.ties[k] == s.notes[k]);
            playing += s.notes[k] != 0;
            tied += s.ties[k] != 0;
        }
        EXPECT_NEAR(playing / slots, 0.5, 0.05);
        EXPECT_NEAR(static_cast<double>(tied) / playing, 0.5, 0.06);
    }
}

TEST_F(PatternCommandsTest, RandomizingTiesKeepsThemUnderTheNotesAndVelocitiesInRange) {
    pattern.setNoteMask(3, 0);
    for (int round = 0; round < 20; ++round) {
        fill(0x3C, 0, 0.75f);
        // Slot 3 is emptied after the fill, so an empty slot can be seen to get no ties; the other
        // slots play rows 2 to 5 (0x3C) and may gain ties only there.
        pattern.setNoteMask(3, 0);
        run(kRandomizeTies);
        EXPECT_EQ(pattern.tieMask(3), 0u) << "an empty slot keeps no ties";
        for (int32_t i = 0; i < 32; ++i) EXPECT_EQ(pattern.tieMask(i) & ~0x3Cu, 0u);
        EXPECT_EQ(pattern.noteMask(0), 0x3Cu);
    }
    for (int round = 0; round < 20; ++round) {
        run(kRandomizeVelocities);
        for (int32_t i = 0; i < 32; ++i) {
            const float v = e.host.param(ArpParams::kVel + i);
            // Velocities lie in 0.2 to 1.0; the small margin below 0.2 allows for float rounding.
            EXPECT_GE(v, 0.2f - 1e-5f);
            EXPECT_LE(v, 1.0f);
            // One of the 256 levels 0.2 + 0.8 k / 255.
            const float k = (v - 0.2f) / 0.8f * 255.0f;
            // For example k = 127 gives 0.2 + 0.8 × 127 / 255 ≈ 0.598, and mapping that value back
            // must land within 0.02 of a whole k.
            EXPECT_NEAR(k, std::round(k), 0.02f);
        }
    }
}

TEST_F(PatternCommandsTest, TheSameSeedDrawsTheSamePatternAndAnotherSeedAnother) {
    // Reseeds before drawing one round, so two draws with seed 7 start from the same state and
    // must agree in notes and ties, while seed 8 must give other notes.
    auto drawn = [this](int32_t id, uint32_t seed) {
        Random15::forThisThread().seed(seed);
        return sample(*this, id, 1);
    };
    for (const int32_t id : {kRandomBass, kRandomMono, kRandomSparse, kRandomDense, kRandomGates}) {
        SCOPED_TRACE(id);
        const Sample first = drawn(id, 7), again = drawn(id, 7), other = drawn(id, 8);
        EXPECT_EQ(first.notes, again.notes);
        EXPECT_EQ(first.ties, again.ties);
        EXPECT_NE(first.notes, other.notes);
    }
}

/*
 * Test helpers. PatternWriter turns pattern values into the normalised numbers the host sets, each
 * at the centre of its bucket. ArpFixture owns a TestHost with an Arp loaded into it, sets gate
 * 0.5 and division "1/16" before each test, and builds the expected events that tests compare
 * against.
 */
#pragma once
#include <gtest/gtest.h>

#include "LoadedPlug.h"
#include "TestHost.h"
#include "arp/Arp.h"
#include "arp/ArpParams.h"

// Writes pattern values into an Arp the way the editor does (bucket centres).
struct PatternWriter {
    TestHost& host;

    // A mask from 0 to 255 becomes (mask + 0.5) / 256. For example, 0x05 gives 5.5 / 256, the
    // middle of bucket 5.
    void seq(int slot, int mask) { host.setParam(ArpParams::kSeq + slot, (mask + 0.5f) / 256.0f); }
    void tie(int slot, int mask) { host.setParam(ArpParams::kTie + slot, (mask + 0.5f) / 256.0f); }
    void vel(int slot, float value) { host.setParam(ArpParams::kVel + slot, value); }
    void everySlot(int mask) {
        for (int s = 0; s < ArpParams::kSlots; ++s) seq(s, mask);
    }
    // A length of 2 becomes 1.5 / 32, the middle of bucket 1, which shows as "2".
    void steps(int length) { host.setParam(ArpParams::kSteps, (length - 0.5f) / 32.0f); }
    void gate(float value) { host.setParam(ArpParams::kGate, value); }
    // There are 13 choices. Index 8 gives 8.5 / 13 ≈ 0.654, the default "1/16".
    void division(int index) { host.setParam(ArpParams::kStepDivision, (index + 0.5f) / 13.0f); }
};

// An Arp in a test host; 120 bpm, "1/16" and gate 0.5 make a 6000-sample step
// at 48 kHz whose notes sound for 3000 samples.
struct ArpFixture : ::testing::Test, PatternWriter {
    static constexpr int64_t kStep = 6000;
    using Ev = TestHost::SentEvent;

    TestHost ownHost;
    // ownHost must stay declared before arp, because this initializer calls ownHost.effect().
    Arp& arp = loadedPlug<Arp>(ownHost.effect());

    ArpFixture() : PatternWriter{ownHost} {}
    void SetUp() override {
        gate(0.5f);
        division(8);
    }
    void startPlaying(int32_t blockSize, double ppq = 0.0) {
        host.start(48000.0f, blockSize);
        host.play(120.0, ppq);
    }
    std::vector<Ev> notes() const { return withoutDelta(host.notesOnly()); }

    static Ev on(int64_t sample, int note, int velocity = 96) {
        return {sample, 0, 0x90, static_cast<uint8_t>(note), static_cast<uint8_t>(velocity)};
    }
    // Note-offs always carry velocity 100, whatever the pattern says.
    static Ev off(int64_t sample, int note) { return {sample, 0, 0x80, static_cast<uint8_t>(note), 100}; }
    static std::vector<Ev> withoutDelta(std::vector<Ev> list) {
        for (auto& e : list) e.delta = 0;
        return list;
    }
};
